# cmake --install (make install PREFIX=...) and make package (a Debian
# package through CPack).
set(VANTORIX_APP_ID "org.vantorix.Vantorix")
# make package and the package test install what is built; the build itself
# comes first (make build), not as a side effect of every install.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

install(TARGETS vantorix RUNTIME DESTINATION ${VANTORIX_INSTALL_BINDIR})
# The nine data files and the order form, read-only for every player.
install(DIRECTORY ${VANTORIX_GAME_DIR}/ DESTINATION ${VANTORIX_INSTALL_DATADIR}
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
        FILES_MATCHING PATTERN "VTX*.DAT" PATTERN "ORDER.FRM")

# The desktop entry starts the installed program by its full path (a
# desktop session's PATH need not hold the games folder), so it is written at
# install time, when the prefix is known: --prefix and CPack's /usr alike.
install(CODE "
  set(VANTORIX_INSTALLED_PROGRAM \"\${CMAKE_INSTALL_PREFIX}/${VANTORIX_INSTALL_BINDIR}/vantorix\")
  set(desktop \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/applications/${VANTORIX_APP_ID}.desktop\")
  message(STATUS \"Installing: \${desktop}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/dist/${VANTORIX_APP_ID}.desktop.in\" \"\${desktop}\" @ONLY)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${desktop}\")")
install(FILES ${CMAKE_SOURCE_DIR}/dist/${VANTORIX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/dist/vantorix.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The icons are drawn from the game's art into <build>/icons by the default build.
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/icons/vantorix-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps RENAME vantorix.png)
endforeach()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "vantorix")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Vantorix maintainers <maintainers@vantorix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Arcade game of the 1991 Gulf War: Combat and Scud missions")
set(CPACK_PACKAGE_DESCRIPTION
    "Twenty missions make a campaign: in Combat missions you guard a squad running\n"
    "across a battlefield, in Scud missions you launch Patriot missiles at incoming\n"
    "Scuds, bombs, choppers and jets. Made as for a 1991 PC with a VGA card and an\n"
    "AdLib or Sound Blaster card, played in a window with FM music.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
# Runtime libraries only, as dpkg-shlibdeps finds them in the program; the
# fallback names are Debian 12's.
find_program(VANTORIX_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(VANTORIX_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "libc6, libgcc-s1, libstdc++6, libsdl2-2.0-0, libadplug-2.3.3-0, libbinio1v5, zlib1g")
endif()
include(CPack)
