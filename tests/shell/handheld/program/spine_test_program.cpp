// A handheld program for the tests of start-up and program end. Its first argument picks the
// main routine; "debug" among the arguments turns the debug setting on:
//   plain                the main routine returns at once
//   trace                prints every device call as "[trace] <call>"
//   error9               a subscript error, as generated code raises it
//   end                  the end command
//   endrun <path>        ends and runs the program at path
//   exit                 leaves through exit(3) without the end command
//   error-at-exit        a runtime error raised by a later exit handler
//   seed                 prints the first random word after start-up
//   state                prints what start-up leaves: frame times, font, pointer, errors
//   frames               shows 300 frames, then prints "[frames] all shown"; with "noquit"
//                        among the arguments quitting by buttons is switched off first
//   packtemp             prints where pack entries are unpacked
// "saves=<directory>" among the arguments first leaves work for the end's saves there: an INI
// value in "end.ini", line 1 of "lines.txt" in the line cache, and a line written to
// "channel.txt" through a channel that stays open.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "devices/commands/draw_commands.h"
#include "devices/input_device.h"
#include "files/channel_commands.h"
#include "files/ini_commands.h"
#include "files/line_file_commands.h"
#include "files/pack_temp_file.h"
#include "runtime/call_trace.h"
#include "runtime/engine_lifecycle.h"
#include "runtime/frame_times.h"
#include "runtime/isaac.h"
#include "runtime/program_strings.h"
#include "runtime/runtime_error.h"
#include "runtime/runtime_flags.h"
#include "runtime/show_frame.h"
#include "tests/support/program_words.h"

namespace {

ProgramWords gArguments;

const std::string& Argument(size_t index) { return gArguments[index]; }

void LeaveWorkForTheSaves(const std::string& directory) {
  const std::string ini = directory + "/end.ini";
  CmdIniSelectFile(BasicString(ini.c_str()));
  CmdIniWriteValue("end", "saved", "yes");
  const std::string lines = directory + "/lines.txt";
  CmdWriteFileLine(BasicString(lines.c_str()), 1, "saved");
  const std::string channel = directory + "/channel.txt";
  CmdChannelOpen(2, BasicString(channel.c_str()), 0);
  CmdChannelWriteLine(2, "saved");
}

void PrintTrace(const char* call) { std::printf("[trace] %s\n", call); }

void RaiseErrorAtExit() { RaiseRuntimeError(kErrorBadChannelOrMemory); }

double TestMain() {
  std::puts("[main routine]");
  const std::string savesDirectory = gArguments.Value("saves");
  if (!savesDirectory.empty()) LeaveWorkForTheSaves(savesDirectory);
  const std::string& mode = Argument(1);
  if (mode == "error9") {
    SetRuntimeError(kErrorSubscript);
    EndProgram();
  }
  if (mode == "end") CmdEndProgram();
  if (mode == "endrun") EndAndRunProgram(BasicString(Argument(2).c_str()));
  if (mode == "exit") std::exit(3);
  if (mode == "seed") std::printf("[random] %u\n", gIsaacState.results[0]);
  if (mode == "packtemp") std::printf("[pack temp] %s\n", PackTempDirectory().c_str());
  if (mode == "state") {
    const bool timesEqual = gFrameTimes.now == gFrameTimes.previous &&
                            gFrameTimes.previous == gFrameTimes.start && gFrameTimes.start > 0;
    std::printf("[frame times equal] %d\n", timesEqual ? 1 : 0);
    std::printf("[font] %d\n", gCurrentFont);
    std::printf("[pointer visible] %d\n", gInput->pointerVisible);
    std::printf("[auto pause] %d\n", gAutoPause);
    std::printf("[error] %g %g %g\n", gRuntimeError.errorCode, gRuntimeError.errorLine,
                gRuntimeError.currentLine);
  }
  if (mode == "frames") {
    if (gArguments.Has("noquit")) CmdSetEscEnds(0);
    for (int frame = 0; frame < 300; ++frame) CmdShowFrame();
    std::puts("[frames] all shown");
  }
  return 0;
}

}  // namespace

int RunProgram(void* instance, void* reserved, const char* commandLine, int reserved2) {
  gArguments = ProgramWords(commandLine);
  if (Argument(1) == "trace") SetCallTraceRecorder(PrintTrace);
  if (Argument(1) == "error-at-exit") std::atexit(RaiseErrorAtExit);
  ProgramDescription program = {ProjectSettings{320, 240, 60, 0, 0, 0, 0}, "Spine test",
                                TestMain};
  program.settings.debug = gArguments.Has("debug") ? 1 : 0;
  RunProgramWith(program, instance, reserved, commandLine, reserved2);
}
