# SPDX-License-Identifier: GPL-2.0-or-later
# Where an installed game lives, Debian's games layout: the program in
# games/, its data in share/games/vantorix. The program finds its data from
# its own folder first (so a staged or relocated tree works), then at the
# configured prefix.
include(GNUInstallDirs)
set(VANTORIX_INSTALL_BINDIR "games" CACHE STRING "Program folder below the prefix")
set(VANTORIX_INSTALL_DATADIR "${CMAKE_INSTALL_DATAROOTDIR}/games/vantorix" CACHE STRING
    "Data folder below the prefix (the nine data files and ORDER.FRM)")
file(RELATIVE_PATH VANTORIX_DATA_FROM_PROGRAM
     "${CMAKE_INSTALL_PREFIX}/${VANTORIX_INSTALL_BINDIR}" "${CMAKE_INSTALL_PREFIX}/${VANTORIX_INSTALL_DATADIR}")
set(VANTORIX_INSTALLED_DATA_DIR "${CMAKE_INSTALL_PREFIX}/${VANTORIX_INSTALL_DATADIR}")
set(VANTORIX_INSTALL_DOCDIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/vantorix" CACHE STRING
    "Documentation folder below the prefix (copyright, changelog, notes for players)")
