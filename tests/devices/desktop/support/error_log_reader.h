#pragma once
// The lines of the desktop's error log, as the tests read it back.
#include <fstream>
#include <string>
#include <vector>

#include "devices/desktop/error_log.h"

inline std::vector<std::string> ErrorLogLines() {
  std::ifstream log(ErrorLogPath(), std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(log, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}
