# SPDX-License-Identifier: GPL-2.0-or-later
# cmake --install (make install PREFIX=...) and make package (a Debian
# package through CPack).
set(VANTORIX_APP_ID "org.vantorix.Vantorix")
# make package and the package test install what is built; the build itself
# comes first (make build), not as a side effect of every install.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(VANTORIX_MAINTAINER "Vantorix maintainers <maintainers@vantorix.invalid>")
# Where the metainfo's screenshots are published (made by the screenshots
# target and shipped in the package's doc folder too); the default host is a
# placeholder until the project has a site of its own.
set(VANTORIX_SCREENSHOT_URL "https://vantorix.invalid/screenshots" CACHE STRING
    "Web folder the AppStream screenshots are published in")
string(SUBSTRING "${VANTORIX_RELEASE_DATE}" 0 4 VANTORIX_COPYRIGHT_YEARS)

# The files made for installing, in <build>/dist: the metainfo and the
# package's changelog carry the version and its date; the copyright file
# carries the font's licence text from LICENSES/; the changelog and the
# manual page are compressed as Debian wants (gzip -9n: the same bytes every
# build).
set(VANTORIX_DIST_DIR ${CMAKE_BINARY_DIR}/dist)
execute_process(COMMAND date -u -R -d "${VANTORIX_RELEASE_DATE}" OUTPUT_VARIABLE VANTORIX_RELEASE_DATE_RFC2822
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
file(READ ${CMAKE_SOURCE_DIR}/LICENSES/OFL-1.1.txt ofl)
string(FIND "${ofl}" "SIL OPEN FONT LICENSE" ofl_start)
string(SUBSTRING "${ofl}" ${ofl_start} -1 ofl)
string(STRIP "${ofl}" ofl)
string(REGEX REPLACE "\n\n" "\n.\n" ofl "${ofl}")
string(REGEX REPLACE "\n" "\n " VANTORIX_OFL_TEXT " ${ofl}")
configure_file(${CMAKE_SOURCE_DIR}/dist/copyright.in ${VANTORIX_DIST_DIR}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/${VANTORIX_APP_ID}.metainfo.xml.in ${VANTORIX_DIST_DIR}/${VANTORIX_APP_ID}.metainfo.xml @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/dist/changelog.in ${VANTORIX_DIST_DIR}/changelog @ONLY)
# The manual page's options are the options table's rows, as --help's.
configure_file(${CMAKE_SOURCE_DIR}/dist/vantorix.6.in ${VANTORIX_DIST_DIR}/vantorix.6.in @ONLY)
add_custom_command(
  OUTPUT ${VANTORIX_DIST_DIR}/vantorix.6
  COMMAND vantorix_manual ${VANTORIX_DIST_DIR}/vantorix.6.in ${VANTORIX_DIST_DIR}/vantorix.6
  DEPENDS vantorix_manual ${VANTORIX_DIST_DIR}/vantorix.6.in
  COMMENT "Writing the manual page"
  VERBATIM)
foreach(file changelog vantorix.6)
  add_custom_command(OUTPUT ${VANTORIX_DIST_DIR}/${file}.gz
                     COMMAND gzip -9nc ${file} > ${file}.gz
                     DEPENDS ${VANTORIX_DIST_DIR}/${file}
                     WORKING_DIRECTORY ${VANTORIX_DIST_DIR}
                     VERBATIM)
endforeach()
add_custom_target(vantorix_dist_files ALL DEPENDS ${VANTORIX_DIST_DIR}/changelog.gz ${VANTORIX_DIST_DIR}/vantorix.6.gz)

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
install(FILES ${VANTORIX_DIST_DIR}/${VANTORIX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
install(FILES ${VANTORIX_DIST_DIR}/vantorix.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# What Debian wants beside every package's files, and the notes a player may
# need: how to record a session for a fault report.
install(FILES ${VANTORIX_DIST_DIR}/copyright ${VANTORIX_DIST_DIR}/changelog.gz ${CMAKE_SOURCE_DIR}/NOTICES
              ${CMAKE_SOURCE_DIR}/docs/recording.md
        DESTINATION ${VANTORIX_INSTALL_DOCDIR})
# The icons are drawn from the game's art into <build>/icons by the default build.
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_BINARY_DIR}/icons/vantorix-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps RENAME vantorix.png)
endforeach()

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "vantorix")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${VANTORIX_MAINTAINER}")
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
# The program goes stripped (about 0.7 MB instead of 11); its debug info goes
# into vantorix-dbgsym_*.ddeb, found by the program's build id.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# Lintian asks that the package's files belong to root.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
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
