#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/gp2x_sim/gp2x_sim.h"

// The simulated handheld's whole state, shared by the files of the simulation.
namespace gp2x::sim {

inline constexpr uint32_t kDisplayRegisterBytes = 0x10000;
inline constexpr uint32_t kBlitterRegisterBytes = 256;
inline constexpr uint32_t kDisplayPhysical = 0xC0000000;
inline constexpr uint32_t kBlitterPhysical = 0xE0020000;
inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 240;
inline constexpr uint32_t kFrameBytes = kScreenWidth * kScreenHeight * 2;

// Display-controller registers the simulation gives a meaning to.
inline constexpr uint32_t kClockEnable1 = 0x904;
inline constexpr uint32_t kClockEnable2 = 0x90A;
inline constexpr uint32_t kCpuPll = 0x910;
inline constexpr uint32_t kIdControl = 0xD00;
inline constexpr uint32_t kIdMode = 0xD02;
inline constexpr uint32_t kIdData = 0xD06;
inline constexpr uint32_t kStatus = 0x1182;
inline constexpr uint32_t kFrameLow1 = 0x290E;
inline constexpr uint32_t kFrameHigh1 = 0x2910;
inline constexpr uint16_t kVerticalBlankBit = 0x10;

// Values at power on.
inline constexpr uint16_t kResetClockEnable1 = 0x0201;
inline constexpr uint16_t kResetClockEnable2 = 0x00F0;
inline constexpr uint16_t kResetCpuPll = 0x4904;

struct SimState {
  uint8_t* memory;  // the one block of physical memory: it stays where it is for the process
  std::vector<uint16_t> displayRegisters = std::vector<uint16_t>(kDisplayRegisterBytes / 2, 0);
  uint32_t blitterRegisters[kBlitterRegisterBytes / 4] = {};
  int blitterBusyPolls = 0;
  bool verticalBlank = false;
  int idReadIndex = -2;
  std::string deviceId = "GP2X-SIMULATED-HANDHELD!";
  bool deviceIdChipPresent = true;
  std::optional<std::vector<uint8_t>> diskIdentity;  // none: no hard disk

  std::set<int> openMemoryHandles;
  int nextHandle = 3;
  bool cacheCleanSinceRead = false;
  bool mmuPresent = false;
  bool mmuLoadable = true;
  Record record;

  int framesPresented = 0;
  std::vector<uint16_t> shownPicture;
  DisplayMode displayMode = DisplayMode::None;

  bool virtualClock = false;
  int64_t clockMicroseconds = 0;
  int64_t frameMicroseconds = 16667;
  // Clock reads since the last presented frame: a wait for a later time than the next present
  // brings would otherwise spin for ever on a clock that only moves with frames.
  int64_t readsSincePresent = 0;

  std::set<int> dumpFrames;
  std::string dumpDirectory = ".";

  std::map<int, uint32_t> buttonScript;
  std::map<int, TouchSample> touchScript;
  std::deque<ButtonRead> queuedButtonReads;
  std::deque<TouchRead> queuedTouchReads;
  bool buttonPortPresent = true;
  bool touchscreenPresent = true;
  std::optional<std::string> pointercal = std::string("65536 0 0 0 65536 0 65536\n");
  std::string memoryCardDirectory;  // empty until first asked for

  SimState();
};

// The one simulated handheld; made on first use with the environment's hooks applied. The
// registers reach it on every access, so finding it is inline.
extern SimState* gSim;
SimState& MakeSim();
inline SimState& Sim() { return gSim != nullptr ? *gSim : MakeSim(); }

// The blitter or the display reads memory (see Record::readsWithoutClean).
void NoteMemoryRead(SimState& sim);

// Reads through the memory, null when the range leaves it.
uint8_t* MemoryRange(SimState& sim, uint64_t physical, uint64_t bytes);

// The blitter runs the operation its registers describe.
void RunBlitterOperation(SimState& sim);

// The display takes the frame the first address pair names (a new frame is presented).
void PresentFrame(SimState& sim);

// Window side of the display (SDL).
bool OpenWindow();
void CloseWindow();
bool WindowIsOpen();
void ShowInWindow(const std::vector<uint16_t>& picture);
void PumpWindowEvents();
uint32_t WindowButtonWord();
TouchSample WindowTouchSample();
std::vector<uint16_t> ReadWindowPixels();

// The 8-bit channels of an RGB565 pixel as the display shows them (low bits 0).
struct Rgb8 {
  uint8_t red;
  uint8_t green;
  uint8_t blue;
};
inline Rgb8 ExpandRgb565(uint16_t pixel) {
  return {uint8_t((pixel >> 11) << 3), uint8_t(((pixel >> 5) & 0x3F) << 2),
          uint8_t((pixel & 0x1F) << 3)};
}

// Writes a 320 x 240 RGB565 picture as an 8-bit RGB PNG; false on failure.
bool WritePicturePng(const std::string& path, const std::vector<uint16_t>& picture);

// Parses a script file of "frame values..." lines (see gp2x_sim.h); false when unreadable.
bool ReadButtonScriptFile(const std::string& path, std::map<int, uint32_t>* script);
bool ReadTouchScriptFile(const std::string& path, std::map<int, TouchSample>* script);

}  // namespace gp2x::sim
