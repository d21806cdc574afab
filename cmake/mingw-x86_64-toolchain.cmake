# The same desktop code for 64-bit Windows, so that its tests run under Wine's 64-bit loader on
# machines that cannot execute 32-bit programs.
set(SKARNFELD_MINGW_CROSS x86_64-w64-mingw32)
set(SKARNFELD_MINGW_PROCESSOR x86_64)
set(SKARNFELD_MINGW_DEPS_DIR mingw64)
set(SKARNFELD_WINE_LOADER win64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
