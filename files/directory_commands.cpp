/*
 * Implements the directory commands over the file-system layer. The current directory is read and
 * reported with '/' separators. Listings come from ReadCurrentDirectory and are filtered through
 * MatchWildcard, which matches with a single backtracking point rather than recursion.
 */
#include "files/directory_commands.h"

#include <cctype>
#include <string>
#include <vector>

#include "files/file_stream.h"
#include "files/file_system.h"

namespace {

bool SameLetter(char a, char b) {
  return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

bool MatchesOne(char patternChar, char textChar) {
  // '?' never matches '.', so "?.txt" does not match ".txt".
  return patternChar == '?' ? textChar != '.' : SameLetter(patternChar, textChar);
}

}  // namespace

int MatchWildcard(const char* pattern, const char* text) {
  const char* afterStar = nullptr;   // the pattern behind the most recent '*'
  const char* starResume = nullptr;  // where the text resumes after the next mismatch
  while (*text != '\0') {
    if (*pattern == '*') {
      while (*pattern == '*') ++pattern;
      // A pattern ending in stars matches whatever text is left.
      if (*pattern == '\0') return 1;
      afterStar = pattern;
      starResume = text;
    } else if (*pattern != '\0' && MatchesOne(*pattern, *text)) {
      ++pattern;
      ++text;
    } else if (afterStar != nullptr) {
      pattern = afterStar;
      text = ++starResume;
    } else {
      return 0;
    }
  }
  while (*pattern == '*') ++pattern;
  // Once the text is used up, only stars may remain: "a*" matches "a", but "a?" does not.
  return *pattern == '\0' ? 1 : 0;
}

double CmdChangeDirectory(const BasicString& path) {
  const int changed = ChangeCurrentDirectory(path.CStr()) ? 1 : 0;
  PrintFileDiagnostic("chdir(\"%s\") = %d\n", path.CStr(), changed);
  return changed;
}

BasicString CmdCurrentDirectory() {
  std::string text = CurrentDirectoryText();
  for (char& c : text) {
    if (c == '\\') c = '/';
  }
  if (text.empty() || text.back() != '/') text += '/';
  return BasicString(text.c_str());
}

double CmdListDirectoryEntries(const BasicString& pattern, BasicArray<BasicString>& entries) {
  std::vector<DirectoryEntry> found;
  if (!ReadCurrentDirectory(&found)) {
    entries.Dim(0);
    return 0;
  }
  std::vector<const std::string*> directories;
  std::vector<const std::string*> files;
  for (const DirectoryEntry& entry : found) {
    if (entry.isDirectory) {
      directories.push_back(&entry.name);
    } else if (MatchWildcard(pattern.CStr(), entry.name.c_str())) {
      files.push_back(&entry.name);
    }
  }
  entries.Dim(static_cast<double>(directories.size() + files.size()));
  int index = 0;
  for (const auto* list : {&directories, &files}) {
    // The name pointers point into found, which is not changed after they are taken, so they stay
    // valid here.
    for (const std::string* name : *list) entries.At(index++) = name->c_str();
  }
  // Three directories and five files give 5 + 65536 x 3 = 196613.
  return static_cast<double>(files.size()) + 65536.0 * static_cast<double>(directories.size());
}
