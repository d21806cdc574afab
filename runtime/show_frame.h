#pragma once

// The frame step, the shell's own (runtime/shell.h): records the frame times, reads the input,
// ends the program when the quit keys are held (while that is allowed), presents the frame at
// the frame rate and resets the 2D drawing state for the next frame. The desktop's also keeps
// the window's messages flowing and waits while the window is inactive.
void CmdShowFrame();
