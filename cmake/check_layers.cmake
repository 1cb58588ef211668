# Fails the build when a source folder includes a header of a folder it may not use: each
# folder links only the ones below it, so an upward (or sideways) include is a design fault
# even where the linker would let it through.
#   cmake -DSOURCE_ROOT=<src> -P check_layers.cmake
cmake_minimum_required(VERSION 3.25)
set(allowed_model   model)
set(allowed_session model session)
set(allowed_canvas  model session canvas)
set(allowed_online  model session online)
set(allowed_globe   model session canvas online globe)
set(allowed_maps    model session canvas maps)
set(allowed_charts  model session canvas charts)
set(allowed_app     model session canvas online globe maps charts app)

set(faults "")
foreach(folder model session canvas online globe maps charts app)
    file(GLOB sources ${SOURCE_ROOT}/${folder}/*.h ${SOURCE_ROOT}/${folder}/*.cpp)
    foreach(source ${sources})
        file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
        foreach(line ${includes})
            string(REGEX REPLACE ".*\"([a-z_]+)/.*" "\\1" used "${line}")
            if(NOT used IN_LIST allowed_${folder})
                file(RELATIVE_PATH where ${SOURCE_ROOT} ${source})
                string(APPEND faults "  ${where}: ${line}\n")
            endif()
        endforeach()
    endforeach()
endforeach()
if(faults)
    message(FATAL_ERROR "Includes across the layers (model <- session <- canvas <- "
                        "online/globe/maps/charts <- app):\n${faults}")
endif()
