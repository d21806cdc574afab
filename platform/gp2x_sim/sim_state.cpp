/*
 * Holds the one simulated handheld's state, builds it on first use with the environment hooks
 * applied, and exposes the setters and peeks that drive and inspect it. MakeSim sets gSim before
 * ApplyEnvironment runs, and every hook reaches the state through Sim(). Reset rebuilds the state
 * from its defaults without rereading the environment. Every SimState points at the same physical
 * memory block, so Reset must zero that block itself. The peeks and MemoryRange check their
 * bounds, giving 0 or null outside them.
 */
#include "platform/gp2x_sim/sim_state.h"

#include "platform/gp2x_hw.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace gp2x::sim {

namespace {

uint8_t* PhysicalMemoryBlock() {
  // Allocated once and never freed: each SimState made by Reset points at this same block, and it
  // outlives the return of main.
  static std::vector<uint8_t>* block = new std::vector<uint8_t>(kMemoryBytes, 0);
  return block->data();
}

}  // namespace

SimState::SimState() : memory(PhysicalMemoryBlock()) {
  // Registers are 16-bit words indexed by byte offset / 2, so kCpuPll at 0x910 is word 0x488.
  displayRegisters[kClockEnable1 / 2] = kResetClockEnable1;
  displayRegisters[kClockEnable2 / 2] = kResetClockEnable2;
  displayRegisters[kCpuPll / 2] = kResetCpuPll;
}

// Never destroyed: exit handlers of the engine still reach the hardware after main returns.
SimState* gSim = nullptr;

namespace {

const char* Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

void ApplyDisplayEnvironment(SimState& sim) {
  const char* display = Environment("SKARNFELD_SIM_DISPLAY");
  // An unset variable also gives Window. Only "none" gives None, although SimState itself starts
  // at None.
  sim.displayMode = display != nullptr && std::string(display) == "none" ? DisplayMode::None
                                                                          : DisplayMode::Window;
}

void ApplyClockEnvironment() {
  const char* start = Environment("SKARNFELD_SIM_CLOCK");
  if (start == nullptr) return;
  const char* fps = Environment("SKARNFELD_SIM_FPS");
  double framesPerSecond = fps != nullptr ? std::atof(fps) : 60.0;
  // atof gives 0 for text that is not a number, so such text also falls back to 60.
  if (framesPerSecond <= 0) framesPerSecond = 60.0;
  // Whole seconds become microseconds: "5" starts the clock at 5000000.
  UseVirtualClock(std::strtoll(start, nullptr, 10) * 1000000, framesPerSecond);
}

void ApplyDumpEnvironment() {
  const char* frames = Environment("SKARNFELD_SIM_DUMP_FRAMES");
  if (frames == nullptr) return;
  std::set<int> list;
  // An unreadable list leaves the dump settings untouched.
  if (!ParseFrameList(frames, &list)) {
    std::fprintf(stderr, "SKARNFELD_SIM_DUMP_FRAMES: cannot read \"%s\"\n", frames);
    return;
  }
  const char* directory = Environment("SKARNFELD_SIM_DUMP_DIR");
  SetFrameDumps(list, directory != nullptr ? directory : ".");
}

void ApplyScriptEnvironment(SimState& sim) {
  if (const char* path = Environment("SKARNFELD_SIM_BUTTONS")) {
    if (!ReadButtonScriptFile(path, &sim.buttonScript))
      std::fprintf(stderr, "SKARNFELD_SIM_BUTTONS: cannot read %s\n", path);
  }
  if (const char* path = Environment("SKARNFELD_SIM_TOUCH")) {
    if (!ReadTouchScriptFile(path, &sim.touchScript))
      std::fprintf(stderr, "SKARNFELD_SIM_TOUCH: cannot read %s\n", path);
  }
}

void ApplyFileEnvironment(SimState& sim) {
  if (const char* path = Environment("SKARNFELD_SIM_POINTERCAL")) {
    // "none", or a path that cannot be opened, leaves the handheld with no calibration text.
    if (std::string(path) == "none") {
      sim.pointercal.reset();
    } else if (FILE* file = std::fopen(path, "rb")) {
      std::string text;
      char chunk[256];
      size_t got;
      while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
      std::fclose(file);
      sim.pointercal = text;
    } else {
      std::fprintf(stderr, "SKARNFELD_SIM_POINTERCAL: cannot read %s\n", path);
      sim.pointercal.reset();
    }
  }
  if (const char* directory = Environment("SKARNFELD_SIM_SD_DIR"))
    SetMemoryCardDirectory(directory);
}

}  // namespace

SimState& MakeSim() {
  if (gSim == nullptr) {
    gSim = new SimState();
    // Sim() inside finds gSim already set, so it returns this state instead of calling MakeSim
    // again.
    ApplyEnvironment();
  }
  return *gSim;
}

void Reset() {
  if (WindowIsOpen()) CloseWindow();
  if (gSim == nullptr) {
    gSim = new SimState();
  } else {
    *gSim = SimState();
  }
  // The new state shares the old memory block, which still holds the earlier contents.
  std::memset(gSim->memory, 0, kMemoryBytes);
}

void ApplyEnvironment() {
  SimState& sim = Sim();
  ApplyDisplayEnvironment(sim);
  ApplyClockEnvironment();
  ApplyDumpEnvironment();
  ApplyScriptEnvironment(sim);
  ApplyFileEnvironment(sim);
}

uint8_t* MemoryRange(SimState& sim, uint64_t physical, uint64_t bytes) {
  // 64-bit sums keep physical + bytes from wrapping past the end of the 32-bit range.
  if (physical < kMemoryBase || physical + bytes > uint64_t{kMemoryBase} + kMemoryBytes)
    return nullptr;
  return sim.memory + (physical - kMemoryBase);
}

uint8_t* PhysicalPointer(uint32_t physical) { return MemoryRange(Sim(), physical, 1); }

uint16_t PeekDisplayRegister(uint32_t offset) {
  // Offsets past the block read as 0, and an odd offset reads the word that holds it.
  return offset < kDisplayRegisterBytes ? Sim().displayRegisters[offset / 2] : 0;
}

uint32_t PeekBlitterRegister(uint32_t offset) {
  return offset < kBlitterRegisterBytes ? Sim().blitterRegisters[offset / 4] : 0;
}

uint32_t DisplayedAddress() {
  const SimState& sim = Sim();
  // The high word 0x0123 and the low word 0x4000 give 0x01234000.
  return uint32_t{sim.displayRegisters[kFrameHigh1 / 2]} << 16 | sim.displayRegisters[kFrameLow1 / 2];
}

const Record& GetRecord() { return Sim().record; }
int FramesPresented() { return Sim().framesPresented; }
const std::vector<uint16_t>& ShownPicture() { return Sim().shownPicture; }

void SetMmuModule(bool present, bool loadable) {
  Sim().mmuPresent = present;
  // With loadable false, LoadMmuModule leaves mmuPresent as it is.
  Sim().mmuLoadable = loadable;
}

void SetDisplay(DisplayMode mode) {
  Sim().displayMode = mode;
  // Choosing None closes an open window, while choosing Window opens none here.
  if (mode == DisplayMode::None && WindowIsOpen()) CloseWindow();
}

bool WindowOpen() { return WindowIsOpen(); }
std::vector<uint16_t> WindowPixels() { return ReadWindowPixels(); }

void SetButtonScript(const std::map<int, uint32_t>& wordsFromFrame) {
  Sim().buttonScript = wordsFromFrame;
}

void SetTouchScript(const std::map<int, TouchSample>& samplesFromFrame) {
  Sim().touchScript = samplesFromFrame;
}

void QueueButtonReads(const std::vector<ButtonRead>& reads) {
  // New reads queue behind those not yet taken.
  Sim().queuedButtonReads.insert(Sim().queuedButtonReads.end(), reads.begin(), reads.end());
}

void QueueTouchReads(const std::vector<TouchRead>& reads) {
  Sim().queuedTouchReads.insert(Sim().queuedTouchReads.end(), reads.begin(), reads.end());
}

void SetInputDevicesPresent(bool buttonPort, bool touchscreen) {
  Sim().buttonPortPresent = buttonPort;
  Sim().touchscreenPresent = touchscreen;
}

void SetPointercal(const char* text) {
  if (text == nullptr) {
    Sim().pointercal.reset();
  } else {
    Sim().pointercal = text;
  }
}

void SetDeviceId(const std::string& id) { Sim().deviceId = id; }
void SetDeviceIdChipPresent(bool present) { Sim().deviceIdChipPresent = present; }

void SetHardDisk(const std::vector<uint8_t>& identityBlock) {
  std::vector<uint8_t> block(identityBlock);
  // A short block is padded with zeros, and a long one is cut to kDiskIdentityBytes.
  block.resize(kDiskIdentityBytes, 0);
  Sim().diskIdentity = block;
}

void RemoveHardDisk() { Sim().diskIdentity.reset(); }

}  // namespace gp2x::sim
