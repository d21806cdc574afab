// Binding functions of shared libraries on the desktop (CmdBindLibraryFunction,
// runtime/system_commands.h).
#include <windows.h>

#include <string>

#include "runtime/library_table.h"
#include "runtime/string_commands.h"
#include "runtime/system_commands.h"

namespace {

constexpr DWORD kPathBytes = 1024;

int FindLibrary(const BasicString& name) {
  for (int i = 0; i < gLibraryTable.names.Count(); ++i) {
    if (gLibraryTable.names[i].Equals(name)) return i;
  }
  return -1;
}

std::string ProgramFolder() {
  char path[kPathBytes] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, kPathBytes);
  if (length == 0 || length >= kPathBytes) return std::string();
  const std::string module(path, length);
  const size_t cut = module.find_last_of("\\/");
  return cut == std::string::npos ? std::string() : module.substr(0, cut);
}

std::string SystemFolder() {
  char path[kPathBytes] = {};
  const UINT length = GetSystemDirectoryA(path, kPathBytes);
  return length > 0 && length < kPathBytes ? std::string(path, length) : std::string();
}

// The file the system would load for the name: ".dll" is added when the name has no
// extension, as the system does.
std::string LibraryFileName(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name + ".dll" : name;
}

// Loads the library from the program's folder, else from the system folder, and from no other
// place: not the current directory, not the folders of the search path, not a path that the
// name itself spells out. Libraries it needs in turn are looked for beside it first.
HMODULE LoadFromTrustedFolders(const char* name) {
  const std::string file(name);
  if (file.empty() || file.find_first_of("\\/:") != std::string::npos) return nullptr;
  for (const std::string& folder : {ProgramFolder(), SystemFolder()}) {
    if (folder.empty()) continue;
    const std::string path = folder + "\\" + LibraryFileName(file);
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) continue;
    if (HMODULE library = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) {
      return library;
    }
  }
  return nullptr;
}

void ReportLoadFailure(const BasicString& library) {
  BasicString message("Failed to load: ");
  message.Append(library);
  CmdDebugOutput(message);
}

}  // namespace

void CmdBindLibraryFunction(BasicString& library, const BasicString& function, void*& address) {
  address = nullptr;
  library = CmdLowerCase(library);
  int index = FindLibrary(library);
  if (index < 0) {
    HMODULE loaded = LoadFromTrustedFolders(library.CStr());
    if (loaded == nullptr) {
      ReportLoadFailure(library);
      return;
    }
    gLibraryTable.names.Append(library);
    gLibraryTable.handles.Append(loaded);
    index = gLibraryTable.names.Count() - 1;
  }
  const auto handle = static_cast<HMODULE>(gLibraryTable.handles[index]);
  address = reinterpret_cast<void*>(GetProcAddress(handle, function.CStr()));
}
