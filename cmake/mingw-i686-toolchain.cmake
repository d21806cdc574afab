# The desktop deliverable: 32-bit Windows, its tests run under 32-bit Wine.
set(SKARNFELD_MINGW_CROSS i686-w64-mingw32)
set(SKARNFELD_MINGW_PROCESSOR i686)
set(SKARNFELD_MINGW_DEPS_DIR mingw32)
set(SKARNFELD_WINE_LOADER win32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
