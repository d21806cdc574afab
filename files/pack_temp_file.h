#pragma once

#include <cstdint>
#include <string>

// Where the pack resolver writes an unpacked entry, and under which name.

// The build's own temporary directory, ending in its separator: the handheld's memory card
// ("/mnt/sd/"), the desktop's system temporary directory.
std::string DefaultPackTempDirectory();

// The directory in use: the one last set, else the build's own.
std::string PackTempDirectory();

// Start-up names the directory where it differs from the build's own (the handheld's memory
// card is simulated on a workstation); an empty text goes back to the build's own. A directory
// without a final '/' or '\\' gets a '/'.
void SetPackTempDirectory(const char* directory);

// The temporary directory, "sbx", 'A' + dataOffset % 26, 'A' + storedSize % 26, then the
// entry name. A byte of the entry name that could leave the directory or is not allowed in a
// file name ('/', '\\', ':', '*', '?', '"', '<', '>', '|', control bytes) is written as '_'.
std::string PackTempFileName(const std::string& directory, uint32_t dataOffset,
                             uint32_t storedSize, const std::string& entryName);
