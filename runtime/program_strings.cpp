/*
 * Defines the stored command line and caption and joins argv into one line; argc 0 gives an empty
 * text.
 */
#include "runtime/program_strings.h"

BasicString gCommandLine;
BasicString gWindowCaption;

BasicString BuildCommandLine(int argc, const char* const* argv) {
  BasicString line;
  for (int i = 0; i < argc; ++i) {
    line.Append(argv[i]);
    line.Append(" ");
  }
  return line;
}
