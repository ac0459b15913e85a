# Installation and the Debian package (./kasmon.sh package): the three programs, the desktop entry, the icon,
# the manual pages and the udev rule that lets members of plugdev and dialout use the registrar without root.
include(GNUInstallDirs)
# Installing (and so cpack) takes the programs as built, without building every test and benchmark first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/shell/version.h KASMON_VERSION_LINE REGEX "kVersion = ")
string(REGEX MATCH "\"([0-9.]+)\"" _ "${KASMON_VERSION_LINE}")
set(KASMON_VERSION ${CMAKE_MATCH_1})

set(KASMON_PACKAGING ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(KASMON_MAN_DIR ${CMAKE_CURRENT_BINARY_DIR}/man)
foreach(page kasmon-cli kasmon-sim)
  add_custom_command(OUTPUT ${KASMON_MAN_DIR}/${page}.1
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KASMON_MAN_DIR}
    COMMAND sh ${KASMON_PACKAGING}/make_man.sh $<TARGET_FILE:${page}> ${KASMON_PACKAGING}/${page}.1.in
            ${KASMON_MAN_DIR}/${page}.1 ${KASMON_VERSION}
    DEPENDS ${page} ${KASMON_PACKAGING}/${page}.1.in ${KASMON_PACKAGING}/make_man.sh
    COMMENT "Writing the manual page of ${page}")
  list(APPEND KASMON_MAN_PAGES ${KASMON_MAN_DIR}/${page}.1)
endforeach()
add_custom_target(kasmon_man ALL DEPENDS ${KASMON_MAN_PAGES})

install(TARGETS kasmon kasmon-cli kasmon-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${KASMON_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${KASMON_PACKAGING}/kasmon.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${KASMON_PACKAGING}/kasmon.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${KASMON_PACKAGING}/kasmon-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME kasmon.png)
endforeach()
install(FILES ${KASMON_PACKAGING}/60-kasmon.rules DESTINATION lib/udev/rules.d)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kasmon)
set(CPACK_PACKAGE_VERSION ${KASMON_VERSION})
set(CPACK_PACKAGE_CONTACT "Kasmon developers <kasmon@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Service tool for Voltra fiscal registrars")
set(CPACK_PACKAGE_DESCRIPTION "Kasmon connects to Voltra fiscal registrars over a serial port or USB, identifies,\nconfigures them, prints receipts and reports and reads their memories. It ships\nkasmon (Qt desktop application), kasmon-cli and kasmon-sim (a simulated registrar).")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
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
