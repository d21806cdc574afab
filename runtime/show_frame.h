#pragma once

// The frame step: records the frame times, reads the buttons, ends the program when the two
// quit buttons are held (while that is allowed), presents the frame at the frame rate and
// resets the 2D drawing state for the next frame.
void CmdShowFrame();
