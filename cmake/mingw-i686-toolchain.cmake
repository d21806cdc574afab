# The desktop build: 32-bit Windows, cross-compiled with mingw-w64's posix-thread compilers
# (the win32-thread variant has no std::thread or std::mutex), its tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CROSS i686-w64-mingw32)
set(CMAKE_C_COMPILER ${CROSS}-gcc-posix)
set(CMAKE_CXX_COMPILER ${CROSS}-g++-posix)
set(CMAKE_RC_COMPILER ${CROSS}-windres)

# Libraries without a mingw package are cross-built into this cache by scripts/setup-machine.sh.
if(NOT DEFINED SKARNFELD_DEPS)
  if(DEFINED ENV{SKARNFELD_DEPS})
    set(SKARNFELD_DEPS $ENV{SKARNFELD_DEPS})
  else()
    set(SKARNFELD_DEPS $ENV{HOME}/.cache/skarnfeld-deps)
  endif()
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${CROSS} ${SKARNFELD_DEPS}/mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh)
