// Buttons, touchscreen, calibration file and memory card of the simulated handheld. Scripts
// drive buttons and touch frame by frame; without a script the window's keyboard and mouse do.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/gp2x_hw.h"
#include "platform/gp2x_sim/sim_state.h"

namespace gp2x {
namespace {

// Fixed, distinct handles: each read checks its handle against one of these and fails with -1 for
// any other.
constexpr int kButtonPortHandle = 1001;
constexpr int kTouchscreenHandle = 1002;

// The script entry in force for the frame being drawn: the last one at or before it.
template <typename Value>
const Value* ScriptEntry(const std::map<int, Value>& script, int frame) {
  // With a script {0: A, 10: B}, frame 9 finds key 10, steps back and gives A; frame 10 gives B. A
  // frame before the first key gives null, and input falls back to the window.
  auto next = script.upper_bound(frame);
  if (next == script.begin()) return nullptr;
  return &std::prev(next)->second;
}

std::string gPrivateCardDirectory;

// Registered with atexit once the directory is made; rmdir fails on a non-empty directory.
void RemovePrivateCardDirectory() {
  // Only an empty directory goes: whatever the program left there is kept for a look.
  if (!gPrivateCardDirectory.empty()) rmdir(gPrivateCardDirectory.c_str());
}

// mkdtemp rewrites the XXXXXX in place, so it needs a writable nul-terminated copy of the pattern.
// If that fails, the current directory "./" stands in.
std::string MakePrivateCardDirectory() {
  const char* temp = std::getenv("TMPDIR");
  std::string pattern = std::string(temp != nullptr && temp[0] != '\0' ? temp : "/tmp") +
                        "/skarnfeld-sd-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) {
    std::perror("gp2x: cannot make the memory card directory");
    return "./";
  }
  gPrivateCardDirectory = name.data();
  std::atexit(RemovePrivateCardDirectory);
  return gPrivateCardDirectory + "/";
}

}  // namespace

int OpenButtonPort() { return sim::Sim().buttonPortPresent ? kButtonPortHandle : -1; }

// Queued reads come first, then the script entry for the frame being drawn, then the window's
// keyboard. Every read with the right handle is counted, failed ones included.
int ReadButtonWord(int handle, uint32_t* word) {
  if (handle != kButtonPortHandle) return -1;
  sim::SimState& sim = sim::Sim();
  ++sim.record.buttonReads;
  if (!sim.queuedButtonReads.empty()) {
    const sim::ButtonRead read = sim.queuedButtonReads.front();
    sim.queuedButtonReads.pop_front();
    // A queued read delivers its first bytes only (none for a failed one).
    const int bytes = std::min(read.bytes, 4);
    if (bytes > 0) std::memcpy(word, &read.word, size_t(bytes));
    return bytes;
  }
  if (const uint32_t* scripted = ScriptEntry(sim.buttonScript, sim.framesPresented)) {
    *word = *scripted;
  } else {
    // Pumping events here keeps the keyboard state current for a program that polls without
    // presenting frames.
    sim::PumpWindowEvents();
    *word = sim::WindowButtonWord();
  }
  return 4;
}

int OpenTouchscreen() { return sim::Sim().touchscreenPresent ? kTouchscreenHandle : -1; }

// Same order of sources as the button port. The event carries pressure, x and y as 16-bit values
// at offsets 0, 2 and 4, with every other byte zero.
int ReadTouchEvent(int handle, uint8_t event[kTouchEventBytes]) {
  if (handle != kTouchscreenHandle) return -1;
  sim::SimState& sim = sim::Sim();
  ++sim.record.touchReads;
  sim::TouchSample sample;
  int bytes = int(kTouchEventBytes);
  if (!sim.queuedTouchReads.empty()) {
    sample = sim.queuedTouchReads.front().sample;
    // The count is clamped to a whole event; a negative count delivers nothing.
    bytes = std::min(sim.queuedTouchReads.front().bytes, bytes);
    sim.queuedTouchReads.pop_front();
  } else if (const sim::TouchSample* scripted =
                 ScriptEntry(sim.touchScript, sim.framesPresented)) {
    sample = *scripted;
  } else {
    sim::PumpWindowEvents();
    sample = sim::WindowTouchSample();
  }
  uint8_t whole[kTouchEventBytes] = {};
  std::memcpy(whole + 0, &sample.pressure, 2);
  std::memcpy(whole + 2, &sample.x, 2);
  std::memcpy(whole + 4, &sample.y, 2);
  if (bytes > 0) std::memcpy(event, whole, size_t(bytes));
  return bytes;
}

void CloseInputDevice(int) {}

// -1 when no text is set. Text longer than the capacity is cut, and no terminating nul is added.
int ReadPointercal(char* buffer, size_t capacity) {
  const auto& text = sim::Sim().pointercal;
  if (!text) return -1;
  size_t bytes = std::min(capacity, text->size());
  std::memcpy(buffer, text->data(), bytes);
  return int(bytes);
}

// The private directory is made on the first call that finds no directory set.
const char* MemoryCardDirectory() {
  sim::SimState& sim = sim::Sim();
  if (sim.memoryCardDirectory.empty()) sim.memoryCardDirectory = MakePrivateCardDirectory();
  return sim.memoryCardDirectory.c_str();
}

namespace sim {

// A trailing slash is added so callers can append file names. An empty string stays empty, so the
// next MemoryCardDirectory call makes a private directory.
void SetMemoryCardDirectory(const std::string& directory) {
  Sim().memoryCardDirectory =
      directory.empty() || directory.back() == '/' ? directory : directory + "/";
}

namespace {

// Reads "frame values..." lines; '#' starts a comment, blank lines are skipped.
template <typename ParseLine>
bool ReadScript(const std::string& path, ParseLine parse) {
  std::ifstream file(path);
  if (!file) return false;
  std::string line;
  int number = 0;
  while (std::getline(file, line)) {
    ++number;
    // The comment is cut off before the blank test, so a line holding only a comment counts as
    // blank.
    line = line.substr(0, line.find('#'));
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream fields(line);
    // The first bad line stops reading and rejects the whole file.
    if (!parse(fields)) {
      std::fprintf(stderr, "%s:%d: cannot read this line\n", path.c_str(), number);
      return false;
    }
  }
  return true;
}

// strtoll with base 0 takes decimal, 0x hex and leading-zero octal; any trailing characters, as in
// "12abc", reject the field.
bool ReadNumber(std::istringstream& fields, long long* value) {
  std::string text;
  if (!(fields >> text)) return false;
  char* end = nullptr;
  *value = std::strtoll(text.c_str(), &end, 0);
  return *end == '\0';
}

}  // namespace

bool ReadButtonScriptFile(const std::string& path, std::map<int, uint32_t>* script) {
  std::map<int, uint32_t> result;
  bool read = ReadScript(path, [&](std::istringstream& fields) {
    long long frame, word;
    // A negative frame rejects the line. The word is cut to 32 bits, and when a frame repeats the
    // later line wins.
    if (!ReadNumber(fields, &frame) || !ReadNumber(fields, &word) || frame < 0) return false;
    result[int(frame)] = uint32_t(word);
    return true;
  });
  // On failure the caller's script is left unchanged.
  if (read) *script = result;
  return read;
}

bool ReadTouchScriptFile(const std::string& path, std::map<int, TouchSample>* script) {
  std::map<int, TouchSample> result;
  bool read = ReadScript(path, [&](std::istringstream& fields) {
    long long frame, pressure, x, y;
    if (!ReadNumber(fields, &frame) || !ReadNumber(fields, &pressure) ||
        !ReadNumber(fields, &x) || !ReadNumber(fields, &y) || frame < 0)
      return false;
    // Each value is cut to 16 bits.
    result[int(frame)] = TouchSample{uint16_t(pressure), uint16_t(x), uint16_t(y)};
    return true;
  });
  if (read) *script = result;
  return read;
}

}  // namespace sim
}  // namespace gp2x
