// Stands in for the handheld's menu program: tells how it was started.
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  char directory[4096] = "";
  if (getcwd(directory, sizeof directory) == nullptr) directory[0] = '\0';
  std::printf("menu started: argv0=%s argc=%d cwd=%s\n", argv[0], argc, directory);
  return 0;
}
