#pragma once
// Hooks of the desktop device for whole-program tests, read from the environment on first use:
//   SKARNFELD_DESKTOP_CLOCK        milliseconds: the device clock becomes virtual. It starts
//                                  there and advances exactly one frame period (rounded up to
//                                  whole microseconds) per presented frame, and creeps on by
//                                  1 ms a read once it has been read many times without a
//                                  present (a program that waits longer than a frame). Frames
//                                  are still paced on the real clock, so input from outside
//                                  meets the program at its usual speed.
//   SKARNFELD_DESKTOP_DUMP_FRAMES  frames to save, e.g. "1,5,10-12"; the first frame presented
//                                  is frame 0.
//   SKARNFELD_DESKTOP_DUMP_DIR     where they go (default the current directory), as
//                                  frame_000010.bmp: the back buffer as the GL reads it back,
//                                  just before the frame is shown.
// Without them the device runs as always.
#include <cstdint>
#include <functional>
#include <string>

// Whether the clock is virtual, and its time in milliseconds.
bool VirtualClockInUse();
double ReadVirtualClock();

// The frame about to be presented (the back buffer complete, width x height): saved when it is
// asked for.
void DumpFrameIfAsked(int32_t width, int32_t height);

// After a frame was presented: the frame count moves on; with the virtual clock the clock
// advances one frame period and the program then waits for the period on the real clock,
// calling pump while it waits.
void FramePresented(double framePeriod, const std::function<void()>& pump);

// The dump file of a frame in the folder: "frame_000010.bmp" for frame 10.
std::string FrameDumpFileName(const std::string& folder, int frame);
