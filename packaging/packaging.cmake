# Installation and the Debian package (./kasmon.sh package): the three programs, the desktop entry, the icon,
# the manual pages, the AppStream metadata, the copyright and changelog, and the udev rule that lets members of
# plugdev and dialout use the registrar without root.
include(GNUInstallDirs)
# Installing (and so cpack) takes the programs as built, without building every test and benchmark first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The version and its release date come from the programs' own header; a change there configures anew.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/shell/version.h)
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/shell/version.h KASMON_VERSION_LINE REGEX "kVersion = ")
string(REGEX MATCH "\"([0-9.]+)\"" _ "${KASMON_VERSION_LINE}")
set(KASMON_VERSION ${CMAKE_MATCH_1})
file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/shell/version.h KASMON_VERSION_DATE_LINE REGEX "kVersionDate = ")
string(REGEX MATCH "\"([0-9][0-9])\\.([0-9][0-9])\\.([0-9][0-9][0-9][0-9])\"" _ "${KASMON_VERSION_DATE_LINE}")
set(KASMON_VERSION_DATE ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3})
set(KASMON_RELEASE_DATE ${CMAKE_MATCH_3}-${CMAKE_MATCH_2}-${CMAKE_MATCH_1})

# The package's maintainer, in the Maintainer field and the changelog. The project has no mail domain of its
# own: the default names one under .invalid, which can never be delivered to, and a packager sets theirs.
set(KASMON_MAINTAINER "The Kasmon developers <maintainers@kasmon.invalid>" CACHE STRING
    "Maintainer of the Debian package, as \"Name <address>\"")
# The project's web page: the package's Homepage and AppStream's homepage link when set.
set(KASMON_HOMEPAGE "" CACHE STRING "Web page of Kasmon (none by default)")
# Software centres fetch the main window's picture (docs/main_window.png) from the web page; without one the
# address stays under kasmon.invalid.
if(KASMON_HOMEPAGE)
  set(KASMON_SCREENSHOT_URL ${KASMON_HOMEPAGE}/main_window.png)
  set(KASMON_METAINFO_HOMEPAGE "<url type=\"homepage\">${KASMON_HOMEPAGE}</url>")
else()
  set(KASMON_SCREENSHOT_URL https://kasmon.invalid/main_window.png)
endif()
# The application's identity for desktops and software centres, in reverse-DNS form under the domain the
# project would own: kasmon.invalid, a name reserved never to belong to anyone. The desktop entry and the
# AppStream metadata are named after it.
set(KASMON_APPSTREAM_ID invalid.kasmon.kasmon)
# The application names its desktop entry by it, so that the desktop shows the entry's icon and name for its
# windows.
target_compile_definitions(kasmon PRIVATE KASMON_DESKTOP_ID="${KASMON_APPSTREAM_ID}")

set(KASMON_PACKAGING ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(KASMON_MAN_DIR ${CMAKE_CURRENT_BINARY_DIR}/man)
# Manual pages are installed compressed with gzip -9n (no name, no time stamp: the same page gives the same
# bytes), as Debian's policy asks. kasmon_man_pages writes the three programs' pages from the templates in
# TEMPLATES into OUTPUT and installs them into DESTINATION; with a LANGUAGE, the options and subcommands a page
# takes from its program are those the program prints with --language LANGUAGE.
function(kasmon_man_pages templates output destination)
  set(language ${ARGN})
  foreach(page kasmon kasmon-cli kasmon-sim)
    add_custom_command(OUTPUT ${output}/${page}.1 ${output}/${page}.1.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${output}
      COMMAND sh ${KASMON_PACKAGING}/make_man.sh $<TARGET_FILE:${page}> ${templates}/${page}.1.in
              ${output}/${page}.1 ${KASMON_VERSION} ${language}
      COMMAND gzip -9n -f -k ${output}/${page}.1
      DEPENDS ${page} ${templates}/${page}.1.in ${KASMON_PACKAGING}/make_man.sh
      COMMENT "Writing the manual page of ${page} ${language}")
    list(APPEND pages ${output}/${page}.1.gz)
  endforeach()
  install(FILES ${pages} DESTINATION ${destination})
  set(KASMON_MAN_PAGES ${KASMON_MAN_PAGES} ${pages} PARENT_SCOPE)
endfunction()
# The English pages, and beside them the Ukrainian ones (packaging/uk/), which man shows in a Ukrainian locale
# or with man -L uk. The English pages carry the programs' documented Russian help whatever the locale of the
# machine that builds the package.
kasmon_man_pages(${KASMON_PACKAGING} ${KASMON_MAN_DIR} ${CMAKE_INSTALL_MANDIR}/man1 ru)
kasmon_man_pages(${KASMON_PACKAGING}/uk ${KASMON_MAN_DIR}/uk ${CMAKE_INSTALL_MANDIR}/uk/man1 uk)

add_custom_target(kasmon_man ALL DEPENDS ${KASMON_MAN_PAGES})

# The changelog and the AppStream metadata follow the version and the maintainer: written when configuring.
set(KASMON_DOC_DIR ${CMAKE_CURRENT_BINARY_DIR}/doc)
file(MAKE_DIRECTORY ${KASMON_DOC_DIR})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KASMON_PACKAGING}/make_changelog.sh)
execute_process(
  COMMAND sh ${KASMON_PACKAGING}/make_changelog.sh ${KASMON_VERSION} ${KASMON_VERSION_DATE} ${KASMON_MAINTAINER}
          ${KASMON_DOC_DIR}/changelog.gz
  RESULT_VARIABLE _changelog_result)
if(NOT _changelog_result EQUAL 0)
  message(FATAL_ERROR "The package's changelog could not be written")
endif()
configure_file(${KASMON_PACKAGING}/kasmon.metainfo.xml.in ${KASMON_DOC_DIR}/${KASMON_APPSTREAM_ID}.metainfo.xml @ONLY)

install(TARGETS kasmon kasmon-cli kasmon-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KASMON_PACKAGING}/kasmon.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        RENAME ${KASMON_APPSTREAM_ID}.desktop)
install(FILES ${KASMON_DOC_DIR}/${KASMON_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${KASMON_PACKAGING}/copyright ${KASMON_DOC_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/kasmon)
# Lintian warnings the package keeps, each with its reason in a comment line above it (none at present).
if(EXISTS ${KASMON_PACKAGING}/lintian-overrides)
  install(FILES ${KASMON_PACKAGING}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
          RENAME kasmon)
endif()
install(FILES ${KASMON_PACKAGING}/kasmon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${KASMON_PACKAGING}/kasmon-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME kasmon.png)
endforeach()
install(FILES ${KASMON_PACKAGING}/60-kasmon.rules DESTINATION lib/udev/rules.d)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kasmon)
set(CPACK_PACKAGE_VERSION ${KASMON_VERSION})
set(CPACK_PACKAGE_CONTACT "${KASMON_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KASMON_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Service tool for Voltra fiscal registrars")
# Lines of the long description stay within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION [[
Kasmon connects to a Voltra fiscal registrar over a serial port, the
registrar's USB virtual port, raw USB or a serial-to-network bridge. It
identifies and configures the registrar, prints receipts and reports and
reads its fiscal memory and firmware into files.

The package holds kasmon (the desktop application), kasmon-cli (the same
operations from a terminal or a script) and kasmon-sim (a simulated
registrar for trying everything without a device).]])
if(KASMON_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${KASMON_HOMEPAGE})
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's own dialogs (file dialogs, question boxes, the calendar) speak Russian from this package.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# USB is optional at run time: the library is loaded with dlopen when present.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libusb-0.1-4")
set(CPACK_STRIP_FILES ON)
include(CPack)

# The package's check: built, unpacked with dpkg-deb -x and tried from there (labelled "package", so
# that ctest -L package runs it alone and ctest -LE package leaves it out).
add_test(NAME PackageContents
  COMMAND bash ${KASMON_PACKAGING}/check_package.sh ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(PackageContents PROPERTIES LABELS package TIMEOUT 600)
