# The installed layout, the desktop integration, the Debian package and their checks.
#
#   <prefix>/bin/soffiora
#   <prefix>/share/soffiora/                    the shipped data files and fonts (read-only)
#   <prefix>/share/applications/APP_ID.desktop
#   <prefix>/share/icons/hicolor/*/apps/APP_ID.{svg,png}
#   <prefix>/share/metainfo/APP_ID.metainfo.xml
#   <prefix>/share/doc/soffiora/               the READMEs and the data sources and licences
#
# The program finds its data at ../share/soffiora from its own folder (src/app/installation.h)
# and writes only to the user's standard folders.
#
# Expects from the including file: the executable target `soffiora`, DATA_FILES and
# FONT_FILES, and SOFFIORA_TESTS.

set(SOFFIORA_APP_ID it.orlume.Soffiora)

target_compile_definitions(soffiora PRIVATE SOFFIORA_VERSION="${PROJECT_VERSION}")

install(TARGETS soffiora RUNTIME DESTINATION bin)
install(FILES ${DATA_FILES} DESTINATION share/soffiora)
install(FILES ${FONT_FILES} DESTINATION share/soffiora/fonts)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${SOFFIORA_APP_ID}.desktop
        DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${SOFFIORA_APP_ID}.metainfo.xml
        DESTINATION share/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/assets/logo.svg
        DESTINATION share/icons/hicolor/scalable/apps RENAME ${SOFFIORA_APP_ID}.svg)
# Where the shipped data come from and their licences, which travel with the data.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/data/sources/SOURCES.md
        DESTINATION share/doc/soffiora)
install(FILES ${PROJECT_SOURCE_DIR}/data/README.md DESTINATION share/doc/soffiora
        RENAME data-README.md)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/sources/licences DESTINATION share/doc/soffiora)
# Rendered from logo.svg by tools/make_icons.sh and committed.
foreach(size 16 24 32 48 64 128 256 512)
    install(FILES ${PROJECT_SOURCE_DIR}/assets/icons/soffiora-${size}.png
            DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${SOFFIORA_APP_ID}.png)
endforeach()

# --- The Debian package: cpack -G DEB in a Release build folder. ---
set(CPACK_PACKAGE_NAME soffiora)
set(CPACK_PACKAGE_VENDOR "Orlume")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Quick yearly energy estimate for small wind turbines and solar plants")
set(CPACK_PACKAGE_DESCRIPTION
    "Soffiora gives a quick, visual first estimate of the yearly energy of small wind turbines
(1, 2 or 3 kW) and small photovoltaic plants (1, 2 or 3 kWp): offline for every municipality
of Italy, San Marino and Vatican City from a table shipped with the program, online for any
place in the world from the modelled climate of a weather website. Its interface is in
Italian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_NAME soffiora)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # soffiora_<version>_<arch>.deb
# No contact address is published: set the real one with -DSOFFIORA_PACKAGE_MAINTAINER=...
set(SOFFIORA_PACKAGE_MAINTAINER "Orlume" CACHE STRING
    "The Debian package's Maintainer field, \"name <address>\"")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SOFFIORA_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found by dpkg-shlibdeps: Qt and the C++ runtime. Not linked, so named here: the certificates
# the online features' HTTPS needs. Recommended: Qt's own Italian texts for the standard
# dialogs (without them they read in English, and nothing else changes).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ca-certificates")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
include(CPack)

# --- Checks of the installed program (the test command's build has the tests on). ---
if(SOFFIORA_TESTS)
    add_test(NAME install.InstalledProgram
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/installed_program_test.sh
                     ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR} ${PROJECT_VERSION} ${SOFFIORA_APP_ID})
    set_tests_properties(install.InstalledProgram PROPERTIES TIMEOUT 300 RUN_SERIAL ON)
endif()
