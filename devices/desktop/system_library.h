#pragma once
// A library of the system, loaded while the program runs rather than bound at link time, so
// that a system without it still starts and runs on a fallback. Only the system folder is
// searched: a library of the same name beside the program or in the current directory is
// never taken for it.

// What Find gives: cast it to the function's own type.
using SystemFunction = void (*)();

class SystemLibrary {
 public:
  SystemLibrary() = default;
  // Frees the library when it was loaded.
  ~SystemLibrary() { Free(); }
  SystemLibrary(const SystemLibrary&) = delete;
  SystemLibrary& operator=(const SystemLibrary&) = delete;

  // Loads the file (e.g. "dinput.dll") from the system folder, freeing one loaded before.
  // true when it loaded.
  bool Load(const char* fileName);
  void Free();
  bool IsLoaded() const { return module_ != nullptr; }
  // The library's function of that name, or null (also when nothing is loaded).
  SystemFunction Find(const char* functionName) const;

 private:
  void* module_ = nullptr;
};
