/*
 * Gives 1 only when stat reads the path and reports a directory.
 */
#include "files/handheld/directory_test_command.h"

#include <sys/stat.h>

double CmdIsDirectory(const BasicString& path) {
  struct stat status;
  return stat(path.CStr(), &status) == 0 && S_ISDIR(status.st_mode) ? 1 : 0;
}
