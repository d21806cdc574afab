#include "support/child_programs.h"

#include <gtest/gtest.h>

#include <vector>

#include "child_program_emulator.h"

namespace {

const std::vector<std::string>& EmulatorWords() {
  static const std::vector<std::string> words = {CHILD_PROGRAM_EMULATOR_WORDS};
  return words;
}

std::string Quoted(const std::string& word) { return "'" + word + "'"; }

}  // namespace

std::string ProgramCommand(const std::string& program) {
  std::string command;
  for (const std::string& word : EmulatorWords()) command += Quoted(word) + " ";
  return command + Quoted(program);
}

void UseThreadsafeDeathTests() {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  if (EmulatorWords().empty()) return;
  // The style starts the program from its own arguments with execv, which searches no path
  // and knows no emulator: the arguments it starts from get the emulator in front.
  std::vector<std::string> arguments = EmulatorWords();
  for (const std::string& argument : testing::internal::GetArgvs()) arguments.push_back(argument);
  testing::internal::SetInjectableArgvs(arguments);
}
