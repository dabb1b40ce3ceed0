# Where `cmake --install` puts the game, and the packages CPack makes of it. The data lies in
# share/tenring beside bin/, where the game looks for it (src/platform/DataFolder.h).
include(GNUInstallDirs)

install(TARGETS tenring RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The layout pack, the sounds, the fonts and the window's icon, as the build laid them out.
install(DIRECTORY ${TENRING_DATA_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tenring)
find_file(TENRING_DEJAVU_LICENCE copyright PATHS /usr/share/doc/fonts-dejavu-core NO_DEFAULT_PATH)
if(TENRING_DEJAVU_LICENCE)
  install(FILES ${TENRING_DEJAVU_LICENCE} DESTINATION ${CMAKE_INSTALL_DATADIR}/tenring/fonts
    RENAME LICENSE-DejaVu)
endif()

foreach(size ${TENRING_ICON_SIZES})
  install(FILES ${TENRING_ICON_THEME}/${size}x${size}/apps/tenring.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES packaging/org.tenring.Tenring.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(packaging/org.tenring.Tenring.metainfo.xml
  ${CMAKE_BINARY_DIR}/packaging/org.tenring.Tenring.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/org.tenring.Tenring.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog, compressed as Debian wants them (-n: no name or time inside,
# so the package is the same from build to build).
configure_file(packaging/tenring.6 ${CMAKE_BINARY_DIR}/packaging/tenring.6 @ONLY)
find_program(GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/tenring.6.gz
  COMMAND ${GZIP} -9nkf ${CMAKE_BINARY_DIR}/packaging/tenring.6
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/tenring.6
  VERBATIM)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${GZIP} -9nc ${PROJECT_SOURCE_DIR}/packaging/changelog > ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
add_custom_target(tenring_docs ALL
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/tenring.6.gz ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${CMAKE_BINARY_DIR}/packaging/tenring.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md ${CMAKE_BINARY_DIR}/packaging/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
# The game lives in bin/ in every install (the .deb, the .tar.gz, a prefix), so one desktop entry
# and one data lookup serve them all; Debian's games/ folder is not used.
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
  RENAME tenring)

# Packages: `cpack --config CPackConfig.cmake` in a build folder, after building it.
set(CPACK_GENERATOR "DEB;TGZ")
set(CPACK_PACKAGE_NAME tenring)
set(CPACK_PACKAGE_VENDOR "The Tenring developers")
set(CPACK_PACKAGE_CONTACT "The Tenring developers <developers@tenring.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "target-shooting game with paper targets and plate drills")
set(CPACK_PACKAGE_DESCRIPTION "Look down the range through your weapon's sight, move the aim and fire:
paper targets score 1 to 10 points by ring, steel-plate drills run against
the clock, and medals, coins and nine weapons in the armory keep you coming
back.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL_image is opened at run time, not linked, so dpkg-shlibdeps cannot see it: it is named here
# (Debian's name of the library the build found).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-image-2.0-0")
include(CPack)
