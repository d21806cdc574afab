#pragma once
// What a shell provides: each deliverable's edge to its platform (shell/handheld/,
// shell/desktop/). A new target's shell provides, a line each:
//   - the process entry, which runs the program's start routine (RunProgram);
//   - the three operations of Shell below, handed over with UseShell as the process starts;
//   - the platform and system commands of runtime/system_commands.h (which says where each
//     build has them: the desktop's debug output comes with its devices);
//   - ShutdownEngine and EndAndRunProgram of runtime/engine_lifecycle.h;
//   - ReleaseLibraryTableAtExit of runtime/library_table.h;
//   - its own parts of the start-up and screen-mode steps both shells share, as
//     shell/shell_steps.h lists them (shell/<build>/shell_steps.cpp).
// The engine below the shell reaches the three operations only through what was handed
// over, never by linking to the shell, so the libraries form a chain.

struct Shell {
  // Creates and opens every device (see InitEngine in runtime/engine_lifecycle.h).
  int (*initEngine)(void* instance, void* reserved, const char* commandLine, int reserved2,
                    const char* title);
  // The frame step (see CmdShowFrame in runtime/show_frame.h).
  void (*showFrame)();
  // Ends the program and leaves the process (see EndProgram in runtime/runtime_error.h); it
  // never returns.
  void (*endProgram)();
};

// Makes shell the engine's; a process hands over its shell once, before anything runs.
void UseShell(const Shell& shell);
