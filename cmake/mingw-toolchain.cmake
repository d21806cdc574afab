# Shared by the two Windows toolchain files, which set SKARNFELD_MINGW_CROSS (the mingw-w64
# triplet), SKARNFELD_MINGW_PROCESSOR, SKARNFELD_MINGW_DEPS_DIR (the folder of the cross-built
# libraries in the cache) and SKARNFELD_WINE_LOADER (win32 or win64) before including it.
# mingw-w64's posix-thread compilers are used: the win32-thread variant has no std::thread or
# std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${SKARNFELD_MINGW_PROCESSOR})
set(CMAKE_C_COMPILER ${SKARNFELD_MINGW_CROSS}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SKARNFELD_MINGW_CROSS}-g++-posix)
set(CMAKE_RC_COMPILER ${SKARNFELD_MINGW_CROSS}-windres)

# Libraries without a mingw package are cross-built into this cache by scripts/setup-machine.sh.
include(${CMAKE_CURRENT_LIST_DIR}/deps-cache.cmake)
set(CMAKE_FIND_ROOT_PATH /usr/${SKARNFELD_MINGW_CROSS} ${SKARNFELD_DEPS}/${SKARNFELD_MINGW_DEPS_DIR})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${SKARNFELD_WINE_LOADER})
