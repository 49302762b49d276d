# SPDX-License-Identifier: GPL-2.0-or-later
# Builds AdPlug (the CMF player and the OPL cores the game offers), libbinio
# and zlib from Debian's source packages for targets with no Debian binary
# packages of them (the Windows and browser builds). The sources come from
# tools/third-party-sources.sh, which unpacks them once into a cache folder.
#
# After include(ThirdParty): vantorix_third_party_sources(<var> <name>...)
# sets <var>_<name>_DIR; vantorix_add_third_party_sound() defines the static
# targets third_party::zlib, third_party::binio and third_party::adplug, whose
# headers are reachable as <zlib.h>, <binio.h> and <adplug/...>, as with
# Debian's -dev packages.

set(VANTORIX_THIRD_PARTY_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)

function(vantorix_third_party_sources prefix)
  execute_process(
    COMMAND ${VANTORIX_THIRD_PARTY_ROOT}/tools/third-party-sources.sh ${ARGN}
    OUTPUT_VARIABLE listing
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "tools/third-party-sources.sh ${ARGN} failed")
  endif()
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([a-z0-9]+) (.+)$")
      set(${prefix}_${CMAKE_MATCH_1}_DIR "${CMAKE_MATCH_2}" PARENT_SCOPE)
    endif()
  endforeach()
endfunction()

function(vantorix_add_third_party_sound)
  if(TARGET third_party::adplug)
    return()
  endif()
  vantorix_third_party_sources(tp adplug binio zlib)
  set(include_root ${CMAKE_BINARY_DIR}/third-party/include)

  # zlib: the library sources of its top folder.
  set(zlib_sources adler32 compress crc32 deflate gzclose gzlib gzread gzwrite
      infback inffast inflate inftrees trees uncompr zutil)
  list(TRANSFORM zlib_sources PREPEND ${tp_zlib_DIR}/)
  list(TRANSFORM zlib_sources APPEND .c)
  add_library(third_party_zlib STATIC ${zlib_sources})
  target_include_directories(third_party_zlib SYSTEM PUBLIC ${tp_zlib_DIR})
  target_compile_options(third_party_zlib PRIVATE -w)
  add_library(third_party::zlib ALIAS third_party_zlib)

  # libbinio: binio.h is made from binio.h.in as its configure script does,
  # with strings, iostreams, long long and long double.
  set(ENABLE_STRING 1)
  set(ENABLE_IOSTREAM 1)
  set(ISO_STDLIB 1)
  set(WITH_MATH 1)
  set(TYPE_INT "long long")
  set(TYPE_FLOAT "long double")
  configure_file(${tp_binio_DIR}/src/binio.h.in ${include_root}/binio.h @ONLY)
  foreach(header binfile.h binstr.h binwrap.h)
    configure_file(${tp_binio_DIR}/src/${header} ${include_root}/${header} COPYONLY)
  endforeach()
  add_library(third_party_binio STATIC
    ${tp_binio_DIR}/src/binio.cpp ${tp_binio_DIR}/src/binfile.cpp
    ${tp_binio_DIR}/src/binstr.cpp ${tp_binio_DIR}/src/binwrap.cpp)
  target_include_directories(third_party_binio SYSTEM PUBLIC ${include_root})
  # libbinio still declares variables `register`, which C++17 removed.
  set_target_properties(third_party_binio PROPERTIES CXX_STANDARD 14 CXX_EXTENSIONS OFF)
  target_compile_options(third_party_binio PRIVATE -w)
  add_library(third_party::binio ALIAS third_party_binio)

  # AdPlug: the CMF player, the player base and the OPL cores the game offers.
  # player.cpp reads CAdPlug::database, which adplug.cpp defines along with
  # every other player; third_party_adplug_database.cpp defines it alone.
  file(GLOB adplug_headers ${tp_adplug_DIR}/src/*.h)
  file(COPY ${adplug_headers} DESTINATION ${include_root}/adplug)
  set(adplug_sources cmf.cpp player.cpp fprovide.cpp database.cpp debug.c
      nemuopl.cpp nukedopl.c emuopl.cpp fmopl.c temuopl.cpp woodyopl.cpp adlibemu.c)
  list(TRANSFORM adplug_sources PREPEND ${tp_adplug_DIR}/src/)
  add_library(third_party_adplug STATIC ${adplug_sources}
    ${VANTORIX_THIRD_PARTY_ROOT}/cmake/third_party_adplug_database.cpp)
  target_include_directories(third_party_adplug SYSTEM PUBLIC ${include_root})
  target_include_directories(third_party_adplug PRIVATE ${include_root}/adplug)
  set_target_properties(third_party_adplug PROPERTIES CXX_STANDARD 14 CXX_EXTENSIONS OFF)
  target_compile_options(third_party_adplug PRIVATE -w)
  if(NOT WIN32)
    target_compile_definitions(third_party_adplug PRIVATE stricmp=strcasecmp)
  endif()
  target_link_libraries(third_party_adplug PUBLIC third_party_binio)
  add_library(third_party::adplug ALIAS third_party_adplug)
endfunction()

# The native build's FM chip: the Nuked OPL3 core of AdPlug's source, with
# our own schedule around its steps (src/platform/sound/opl_core.c). Defines
# vantorix_opl_core; the rest of AdPlug still comes from Debian's library.
function(vantorix_add_opl_core)
  if(TARGET vantorix_opl_core)
    return()
  endif()
  vantorix_third_party_sources(tp adplug)
  add_library(vantorix_opl_core STATIC ${VANTORIX_THIRD_PARTY_ROOT}/src/platform/sound/opl_core.c)
  target_include_directories(vantorix_opl_core SYSTEM PRIVATE ${tp_adplug_DIR}/src)
  target_include_directories(vantorix_opl_core PUBLIC ${VANTORIX_THIRD_PARTY_ROOT}/src)
  set_target_properties(vantorix_opl_core PROPERTIES C_STANDARD 11 C_EXTENSIONS OFF)
endfunction()
