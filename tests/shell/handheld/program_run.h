#pragma once

#include <string>
#include <vector>

// Whole runs of handheld programs: the lines a program printed and how it ended.
struct ProgramRun {
  std::vector<std::string> lines;
  int exitStatus = -1;  // -1 when it did not exit normally
};

// Runs the command line through the shell with the simulated display switched off.
ProgramRun RunCommand(const std::string& commandLine);

// Runs the program with "_" removed from its environment, so it finds itself by /proc.
ProgramRun RunProgram(const std::string& program, const std::string& arguments = "");

// The directory part of a path.
std::string DirectoryOf(const std::string& path);

// Index of the first line equal to text at or after `from`; -1 when there is none.
int FindLine(const std::vector<std::string>& lines, const std::string& text, int from = 0);

// The calls that the run traced: what follows "[trace] " in each line that holds it (a device
// may have printed text without a line end just before).
std::vector<std::string> TraceLines(const ProgramRun& run);

// The lines that begin with one of the prefixes, in order.
std::vector<std::string> LinesBeginningWith(const std::vector<std::string>& lines,
                                            const std::vector<std::string>& prefixes);

// Whether `expected` occurs in `actual` in order, other entries allowed in between. On
// failure `missing` is the first expected entry not found in order.
bool ContainsInOrder(const std::vector<std::string>& actual,
                     const std::vector<std::string>& expected, std::string* missing);
