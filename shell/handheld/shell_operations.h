#pragma once
// The handheld's start-up, frame step and end, which it hands to the engine (runtime/shell.h).
namespace handheld_shell {

int InitEngine(void* instance, void* reserved, const char* commandLine, int reserved2,
               const char* title);
void ShowFrame();
[[noreturn]] void EndProgram();

}  // namespace handheld_shell
