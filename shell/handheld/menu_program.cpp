/*
 * Replaces the process with the handheld's menu program. It tries each candidate name in the
 * program's directory, then the system menu under its one name; each failed attempt returns and
 * the next one is tried.
 */
#include "shell/handheld/menu_program.h"

#include <unistd.h>

#include <cstdio>

#include "runtime/basic_string.h"
#include "shell/handheld/program_directory.h"

namespace {

constexpr const char* kMenuName = "gp2xmenu";
constexpr const char* kSystemMenuDirectory = "/usr/gp2x";
// The menu may also come as a handheld executable of its own; each is started under its own
// name.
constexpr const char* kMenuCandidates[] = {"gp2xmenu.gpe", "gp2xmenu.gpu", kMenuName};

// An empty directory gives the bare name, which exec resolves against the current directory;
// "/usr/gp2x" with "gp2xmenu" gives "/usr/gp2x/gp2xmenu".
BasicString PathIn(const BasicString& directory, const char* name) {
  if (directory.Length() == 0) return BasicString(name);
  BasicString path(directory);
  path.Append("/");
  path.Append(name);
  return path;
}

}  // namespace

void ReplaceProcess(const char* path, const char* argument) {
  // Output is flushed only for a runnable file; execl returns only when it fails.
  if (access(path, X_OK) != 0) return;
  std::fflush(stdout);
  std::fflush(stderr);
  execl(path, argument, static_cast<char*>(nullptr));
}

void StartMenuProgram() {
  BasicString directory;
  FindProgramDirectory(&directory);
  ChangeDirectoryReported(directory.CStr());
  for (const char* name : kMenuCandidates) ReplaceProcess(PathIn(directory, name).CStr(), name);
  ChangeDirectoryReported(kSystemMenuDirectory);
  ReplaceProcess(PathIn(kSystemMenuDirectory, kMenuName).CStr(), kMenuName);
}
