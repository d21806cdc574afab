/*
 * Helpers for the shell tests that run a program as a child process and inspect its output.
 * RunCommand gives a command line to the shell through popen with the simulated display switched
 * off, splits the output into lines and keeps the exit status. RunProgram adds "env -u _" in front
 * of the command built by ProgramCommand. The other functions search or filter the captured lines.
 */
#include "shell/handheld/program_run.h"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>

#include "support/child_programs.h"

ProgramRun RunCommand(const std::string& commandLine) {
  ProgramRun run;
  // The variable assignment is placed in front so that the shell sets it for this command alone.
  const std::string command = "SKARNFELD_SIM_DISPLAY=none " + commandLine;
  FILE* output = popen(command.c_str(), "r");
  // If the shell cannot be started, lines stay empty and exitStatus stays -1.
  if (output == nullptr) return run;
  std::string line;
  // Reads byte by byte and closes a line only at '\n', so a carriage return stays part of the
  // line.
  for (int c = std::fgetc(output); c != EOF; c = std::fgetc(output)) {
    if (c == '\n') {
      run.lines.push_back(line);
      line.clear();
    } else {
      line += static_cast<char>(c);
    }
  }
  // Keeps a last line that had no newline, such as output that was cut short.
  if (!line.empty()) run.lines.push_back(line);
  const int status = pclose(output);
  // exitStatus is set only for a normal exit; a child killed by a signal leaves -1.
  if (status != -1 && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
  return run;
}

ProgramRun RunProgram(const std::string& program, const std::string& arguments) {
  // With "_" removed, the program has to find itself through /proc/self/exe.
  return RunCommand("env -u _ " + ProgramCommand(program) + " " + arguments);
}

std::string DirectoryOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

int FindLine(const std::vector<std::string>& lines, const std::string& text, int from) {
  // A `from` at or past the end gives -1 without looking at any line.
  for (int i = from; i < static_cast<int>(lines.size()); ++i) {
    if (lines[i] == text) return i;
  }
  return -1;
}

std::vector<std::string> TraceLines(const ProgramRun& run) {
  const std::string marker = "[trace] ";
  std::vector<std::string> calls;
  for (const std::string& line : run.lines) {
    // The marker may follow device text on the same line, so it is searched anywhere in the line:
    // "abc[trace] Open" gives "Open".
    const size_t at = line.find(marker);
    if (at != std::string::npos) calls.push_back(line.substr(at + marker.size()));
  }
  return calls;
}

std::vector<std::string> LinesBeginningWith(const std::vector<std::string>& lines,
                                            const std::vector<std::string>& prefixes) {
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    for (const std::string& prefix : prefixes) {
      // For a line shorter than the prefix, the comparison simply fails. The break keeps a line
      // that matches two prefixes from being added twice.
      if (line.compare(0, prefix.size(), prefix) == 0) {
        kept.push_back(line);
        break;
      }
    }
  }
  return kept;
}

bool ContainsInOrder(const std::vector<std::string>& actual,
                     const std::vector<std::string>& expected, std::string* missing) {
  auto next = actual.begin();
  for (const std::string& entry : expected) {
    // Each search starts just past the previous match. With actual {a, b, a}, expected {b, a} is
    // found, but {b, b} fails with missing set to b.
    next = std::find(next, actual.end(), entry);
    if (next == actual.end()) {
      *missing = entry;
      return false;
    }
    ++next;
  }
  return true;
}
