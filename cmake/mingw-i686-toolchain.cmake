# The desktop deliverable: 32-bit Windows, its tests run under 32-bit Wine.
set(SKARNFELD_MINGW_CROSS i686-w64-mingw32)
set(SKARNFELD_MINGW_PROCESSOR i686)
set(SKARNFELD_MINGW_DEPS_DIR mingw32)
set(SKARNFELD_WINE_LOADER win32)
# Numbers are IEEE doubles in every build. The x87 unit would keep 80-bit intermediates, so a
# product such as (-1 / 255) x 255 would truncate and print differently from the other builds;
# SSE2 arithmetic rounds every step to a double (a 32-bit Windows machine without SSE2 is not a
# target). mingw-w64 realigns the stack where SSE needs it, as Windows callbacks give only 4
# bytes; runtime/number_convert.h refuses to compile without this.
set(SKARNFELD_PROCESSOR_OPTIONS -msse2 -mfpmath=sse)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-toolchain.cmake)
