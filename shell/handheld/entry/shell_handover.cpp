#include "runtime/shell.h"
#include "shell/handheld/shell_operations.h"

// Hands the handheld's operations to the engine as the process starts: the process entry and every
// test program that runs on the whole engine link this in.
namespace {
const bool gShellHandedOver = (UseShell({handheld_shell::InitEngine, handheld_shell::ShowFrame,
                                          handheld_shell::EndProgram}),
                               true);
}  // namespace
