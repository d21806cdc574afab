#pragma once
// A folder of the desktop game for a test: the program next to the game's data files.
#include <string>

// Makes the folder (a Windows path) and copies into it the pictures, sounds and music of the
// data folder and the program as "skarnfeld-win32.exe" (both given as paths of this machine).
void MakeGameFolder(const std::string& folder, const std::string& dataDirectory,
                    const std::string& program);
