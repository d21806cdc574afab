// exit_code_child <code> [<file> <milliseconds>]: waits the milliseconds, writes the file (so
// that a test can tell the child ran to its end) and exits with the code.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (argc >= 4) {
    Sleep(static_cast<DWORD>(std::atoi(argv[3])));
    if (std::FILE* file = std::fopen(argv[2], "wb")) {
      std::fputs("done", file);
      std::fclose(file);
    }
  }
  ExitProcess(static_cast<UINT>(std::strtoul(argv[1], nullptr, 10)));
}
