# The installed layout, the desktop integration, the Debian package and their checks.
#
#   <prefix>/bin/soffiora
#   <prefix>/share/soffiora/                    the shipped data files and fonts (read-only)
#   <prefix>/share/applications/APP_ID.desktop
#   <prefix>/share/icons/hicolor/*/apps/APP_ID.{svg,png}
#   <prefix>/share/metainfo/APP_ID.metainfo.xml
#   <prefix>/share/doc/soffiora/               the READMEs, the data sources and licences, the
#                                               copyright file and the changelog
#   <prefix>/share/man/man1/soffiora.1.gz
#
# The program finds its data at ../share/soffiora from its own folder (src/commands/installation.h)
# and writes only to the user's standard folders.
#
# Expects from the including file: the executable target `soffiora`, DATA_FILES and
# FONT_FILES, and SOFFIORA_TESTS.

set(SOFFIORA_APP_ID it.orlume.Soffiora)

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
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION share/doc/soffiora)

# The manual page and the changelog, compressed as Debian wants them: gzip -9, and -n so that
# neither the file's name nor its time goes into the archive (the same source, the same bytes).
set(SOFFIORA_DOCS_DIR ${PROJECT_BINARY_DIR}/packaging)
set(SOFFIORA_GZIPPED)
foreach(doc soffiora.1 changelog)
    add_custom_command(OUTPUT ${SOFFIORA_DOCS_DIR}/${doc}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/${doc} ${SOFFIORA_DOCS_DIR}/${doc}
        COMMAND gzip -9nf ${SOFFIORA_DOCS_DIR}/${doc}
        DEPENDS ${PROJECT_SOURCE_DIR}/packaging/${doc}
        COMMENT "Compressing ${doc}" VERBATIM)
    list(APPEND SOFFIORA_GZIPPED ${SOFFIORA_DOCS_DIR}/${doc}.gz)
endforeach()
add_custom_target(soffiora_docs ALL DEPENDS ${SOFFIORA_GZIPPED})
install(FILES ${SOFFIORA_DOCS_DIR}/soffiora.1.gz DESTINATION share/man/man1)
install(FILES ${SOFFIORA_DOCS_DIR}/changelog.gz DESTINATION share/doc/soffiora)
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
# The extended description: lines of at most 79 characters, as Debian's tools read them.
set(CPACK_PACKAGE_DESCRIPTION
    "Soffiora gives a quick, visual first estimate of the yearly energy of small
wind turbines (1, 2 or 3 kW) and small photovoltaic plants (1, 2 or 3 kWp):
offline for every municipality of Italy, San Marino and Vatican City from a
table shipped with the program, online for any place in the world from the
modelled climate of a weather website. It also answers from the command line,
without a display. Its interface is in Italian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_NAME soffiora)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # soffiora_<version>_<arch>.deb
# No contact address is published yet: a placeholder, the same as in packaging/changelog. Set
# the real one with -DSOFFIORA_DEB_MAINTAINER=... (and in the changelog).
set(SOFFIORA_DEB_MAINTAINER "Orlume <soffiora@example.org>" CACHE STRING
    "The Debian package's Maintainer field, \"name <address>\"")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SOFFIORA_DEB_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found by dpkg-shlibdeps: Qt and the C++ runtime. Not linked, so named here: the certificates
# the online features' HTTPS needs, and Debian's Open Sans, which the package links to instead
# of carrying its own copies (cmake/deb_fonts.cmake). Recommended: Qt's own Italian texts for
# the standard dialogs (without them they read in English, and nothing else changes).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "ca-certificates, fonts-open-sans")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb_fonts.cmake)
include(CPack)

# --- Checks of the installed program (the test command's build has the tests on). ---
if(SOFFIORA_TESTS)
    add_test(NAME install.InstalledProgram
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/installed_program_test.sh
                     ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR} ${PROJECT_VERSION} ${SOFFIORA_APP_ID})
    set_tests_properties(install.InstalledProgram PROPERTIES TIMEOUT 300 RUN_SERIAL ON)
    # Every option that --help lists has its place in the manual page.
    add_test(NAME install.ManualPage
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/manual_page_test.sh
                     $<TARGET_FILE:soffiora> ${PROJECT_SOURCE_DIR}/packaging/soffiora.1)
    # The Debian package of this build folder, and lintian on it where lintian is installed.
    add_test(NAME install.DebianPackage
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/debian_package_test.sh
                     ${CMAKE_CPACK_COMMAND} ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})
    set_tests_properties(install.DebianPackage PROPERTIES TIMEOUT 600 SKIP_RETURN_CODE 77)
endif()
