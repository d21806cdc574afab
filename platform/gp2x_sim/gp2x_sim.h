#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "runtime/frame_list.h"

// Hooks of the simulated handheld, for tests and for whole-program runs.
//
// A whole program reads these environment variables when the simulated hardware is first used:
//   SKARNFELD_SIM_DISPLAY      "window" (default): the picture in an SDL window, 2x scaled; SDL's
//                              dummy driver when there is no DISPLAY. "none": no SDL at all.
//   SKARNFELD_SIM_CLOCK        seconds since the Unix epoch: the clock becomes virtual, starts
//                              there and advances exactly one frame period per presented frame
//                              (and creeps on by 1 ms a read in a wait that outlasts a frame).
//   SKARNFELD_SIM_FPS          frames per second of the virtual clock (default 60).
//   SKARNFELD_SIM_DUMP_FRAMES  frames to save as PNG, e.g. "1,5,10-12".
//   SKARNFELD_SIM_DUMP_DIR     where they go (default the current directory), as
//                              frame_000010.png.
//   SKARNFELD_SIM_BUTTONS      a script file of button words, one "frame word" a line (the word
//                              in decimal or 0x hex, '#' starts a comment); a word holds from its
//                              frame until the next line's frame.
//   SKARNFELD_SIM_TOUCH        a script file of touch samples, "frame pressure x y" a line (raw
//                              touchscreen units), holding like the button words.
//   SKARNFELD_SIM_POINTERCAL   a file served as "/etc/pointercal", or "none" for no file. The
//                              default text is the identity calibration, so raw touch units are
//                              screen pixels.
//   SKARNFELD_SIM_SD_DIR       the directory that stands for "/mnt/sd/" (default: a private
//                              directory made under $TMPDIR or /tmp, removed at exit when empty).
//
// Frames: every time the display is given a new frame address is a presented frame. The one that
// opening the display shows is frame 0, the first page flip shows frame 1, and so on. Input
// scripts are indexed by the frame being drawn (the number of frames presented so far).
namespace gp2x::sim {

inline constexpr uint32_t kMemoryBase = 0x2000000;
inline constexpr uint32_t kMemoryBytes = 0x2000000;

enum class DisplayMode { None, Window };

struct TouchSample {
  uint16_t pressure = 0;
  uint16_t x = 0;
  uint16_t y = 0;
};

// What the stand-ins were asked to do.
struct Record {
  int memoryDeviceOpens = 0;
  int memoryDeviceCloses = 0;
  int mmuModuleLoads = 0;       // insmod runs
  int dataCacheCleans = 0;
  // Reads of memory by the blitter (operations that take a source) and by the display (frames
  // presented), and how many of them came with no clean of the data cache since the read
  // before: on the real handheld those may see stale pixels that the processor wrote.
  int memoryReads = 0;
  int readsWithoutClean = 0;
  int blitterRuns = 0;          // operations started
  int blitterFaults = 0;        // operations refused: addresses outside memory
  // The 64 blitter registers as the last operation that changes its destination started with
  // (the dummy operations that keep the destination are left out).
  std::array<uint32_t, 64> lastDrawingBlit{};
  std::vector<uint16_t> cpuPllWrites;  // every value written to the CPU clock register
  int buttonReads = 0;  // reads of the button port, failed ones included
  int touchReads = 0;   // reads of the touchscreen, failed ones included
  int hardDiskOpens = 0;   // successful opens of the hard disk
  int hardDiskCloses = 0;
};

// One read of the button port or the touchscreen served ahead of the scripts: what it gives
// and the byte count it reports (fewer than a whole word or event is a short read, which
// delivers only that many bytes; -1 delivers nothing).
struct ButtonRead {
  uint32_t word = 0;
  int bytes = 4;
};
struct TouchRead {
  TouchSample sample;
  int bytes = 16;
};

// Back to the state at power on, with no environment hooks: memory zeroed, registers at their
// reset values, the MMU module not loaded but loadable, wall clock, no display, no scripts,
// identity calibration, counters 0. Closes the window if one is open.
void Reset();
// Applies the environment variables above (Reset does not read them).
void ApplyEnvironment();

// Physical memory, 0x2000000 to 0x3FFFFFF. Null outside it.
uint8_t* PhysicalPointer(uint32_t physical);

// Register values as the hardware holds them, read without side effects.
uint16_t PeekDisplayRegister(uint32_t offset);
uint32_t PeekBlitterRegister(uint32_t offset);
// The address the display shows now, from the first pair of frame-address registers.
uint32_t DisplayedAddress();

const Record& GetRecord();
int FramesPresented();
// The last presented picture (320 x 240 RGB565); empty before the first frame.
const std::vector<uint16_t>& ShownPicture();

void SetMmuModule(bool present, bool loadable);
void SetDisplay(DisplayMode mode);
bool WindowOpen();
// The window's pixels as RGB565 (640 x 480), empty without a window.
std::vector<uint16_t> WindowPixels();

void UseVirtualClock(int64_t startMicroseconds, double framesPerSecond);
void UseWallClock();

void SetFrameDumps(const std::set<int>& frames, const std::string& directory);
using ::ParseFrameList;
std::string FrameDumpPath(const std::string& directory, int frame);

void SetButtonScript(const std::map<int, uint32_t>& wordsFromFrame);
void SetTouchScript(const std::map<int, TouchSample>& samplesFromFrame);
// Reads served one each, in order, before the scripts are in force again: input that changes
// while a program waits without presenting frames, and failing reads.
void QueueButtonReads(const std::vector<ButtonRead>& reads);
void QueueTouchReads(const std::vector<TouchRead>& reads);
// Whether the button port and the touchscreen open (both do after Reset).
void SetInputDevicesPresent(bool buttonPort, bool touchscreen);
// Null for no calibration file.
void SetPointercal(const char* text);
void SetMemoryCardDirectory(const std::string& directory);

// The identifier that the display controller's serial port reads out (24 bytes).
void SetDeviceId(const std::string& id);
// Without the identifier chip (present after Reset) the port never reports a step done.
void SetDeviceIdChipPresent(bool present);
// The hard disk that answers the drive-identity request (0x307) with this block, cut or
// zero-padded to 512 bytes; none after Reset. Other requests fail.
void SetHardDisk(const std::vector<uint8_t>& identityBlock);
void RemoveHardDisk();

}  // namespace gp2x::sim
