#pragma once
// Lists of frame numbers as the run hooks of both builds read them from their environment.
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>

// Parses "1,5,10-12" into the frames 1, 5, 10, 11 and 12; false (and frames unchanged) for
// malformed text, an empty list, negative numbers or a range of more than a million frames.
inline bool ParseFrameList(const std::string& text, std::set<int>* frames) {
  std::set<int> result;
  std::stringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    char* end = nullptr;
    long first = std::strtol(item.c_str(), &end, 10);
    long last = first;
    if (end == item.c_str() || first < 0) return false;
    if (*end == '-') {
      const char* second = end + 1;
      last = std::strtol(second, &end, 10);
      if (end == second || last < first) return false;
    }
    if (*end != '\0' || last - first > 1000000) return false;
    for (long frame = first; frame <= last; ++frame) result.insert(int(frame));
  }
  if (result.empty()) return false;
  *frames = result;
  return true;
}
