# Run by CPack on its staging folder before it makes a package. In the Debian package the
# shipped Open Sans files become links to the same files of Debian's fonts-open-sans (the
# copies are those files, byte for byte), on which the package depends: the system keeps one
# copy and Debian's updates reach the program. The program opens the links as it opens the
# copies. Every other install (the build folder, cmake --install under any prefix) keeps them.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
    return()
endif()
set(fonts "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}/share/soffiora/fonts")
file(GLOB open_sans "${fonts}/OpenSans-*.ttf")
if(NOT open_sans)
    message(FATAL_ERROR "No Open Sans files staged in ${fonts}")
endif()
foreach(file IN LISTS open_sans)
    get_filename_component(name "${file}" NAME)
    file(REMOVE "${file}")
    # Relative, from share/soffiora/fonts to share/fonts/truetype/open-sans of the same prefix.
    file(CREATE_LINK "../../fonts/truetype/open-sans/${name}" "${file}" SYMBOLIC)
endforeach()
