# SPDX-License-Identifier: GPL-2.0-or-later
# The hardening Debian builds its packages with (dpkg-buildflags with
# hardening=+all): position-independent program, stack protector, checked
# string and memory functions, read-only relocations bound at start.
# _FORTIFY_SOURCE needs the optimiser, so a Debug build goes without it; the
# sanitizer builds bring their own checks. The browser's WebAssembly has no
# stack to smash nor relocations to protect, and its linker knows no -z.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(VANTORIX_HARDENED OFF)
if(NOT VANTORIX_SANITIZE AND NOT VANTORIX_FUZZ AND NOT EMSCRIPTEN)
  set(VANTORIX_HARDENED ON)
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security
                      $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE> $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()
