// The display controller: shows the frame buffer that the frame-address registers name, in
// an SDL window scaled 2x, and counts the frames it is given.
#include <SDL/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/gp2x_hw.h"
#include "platform/gp2x_sim/sim_state.h"
#include "platform/gp2x_sim/window_scaler.h"

namespace gp2x::sim {
namespace {

constexpr int kScale = 2;

SDL_Surface* gWindow = nullptr;
std::unique_ptr<WindowScaler> gScaler;  // for the window's pixel format

// Buttons held on the keyboard and the pointer on the window, when no script drives them.
uint32_t gKeyboardWord = 0;
TouchSample gPointer;

// The display takes the frame at `physical` into the shown picture (kept from frame to frame),
// line by line as it scans them.
void TakePicture(SimState& sim, uint32_t physical) {
  std::vector<uint16_t>& picture = sim.shownPicture;
  picture.resize(size_t(kScreenWidth) * kScreenHeight);
  if (const uint8_t* frame = MemoryRange(sim, physical, kFrameBytes)) {
    constexpr size_t kLineBytes = kScreenWidth * 2;
    for (int y = 0; y < kScreenHeight; ++y) {
      std::memcpy(&picture[size_t(y) * kScreenWidth], frame + y * kLineBytes, kLineBytes);
    }
  } else {
    std::fprintf(stderr, "gp2x display: frame address 0x%X outside memory, showing black\n",
                 physical);
    std::fill(picture.begin(), picture.end(), 0);
  }
}

void DumpIfAsked(SimState& sim, int frame) {
  if (sim.dumpFrames.count(frame) == 0) return;
  std::string path = FrameDumpPath(sim.dumpDirectory, frame);
  if (!WritePicturePng(path, sim.shownPicture))
    std::fprintf(stderr, "gp2x display: cannot write %s\n", path.c_str());
}

uint32_t StickBits(const Uint8* keys) {
  bool up = keys[SDLK_UP], down = keys[SDLK_DOWN], left = keys[SDLK_LEFT],
       right = keys[SDLK_RIGHT];
  if (up && left) return 1u << 1;
  if (down && left) return 1u << 3;
  if (down && right) return 1u << 5;
  if (up && right) return 1u << 7;
  return (up ? 1u << 0 : 0) | (left ? 1u << 2 : 0) | (down ? 1u << 4 : 0) |
         (right ? 1u << 6 : 0);
}

// Keyboard stand-ins for the buttons: arrows = stick, Return = Start, Backspace = Select,
// Q / W = L / R, A / B / X / Y, Page Up / Down = the volume buttons that answer those keys'
// scan codes (both together quit), Space = stick click.
uint32_t ButtonsFromKeyboard() {
  const Uint8* keys = SDL_GetKeyState(nullptr);
  struct Binding {
    SDLKey key;
    int bit;
  };
  static const Binding kBindings[] = {
      {SDLK_RETURN, 8}, {SDLK_BACKSPACE, 9}, {SDLK_q, 10},     {SDLK_w, 11},
      {SDLK_a, 12},     {SDLK_b, 13},        {SDLK_x, 14},     {SDLK_y, 15},
      {SDLK_PAGEUP, 17}, {SDLK_PAGEDOWN, 16}, {SDLK_SPACE, 18},
  };
  uint32_t word = StickBits(keys);
  for (const Binding& binding : kBindings)
    if (keys[binding.key]) word |= 1u << binding.bit;
  return word;
}

}  // namespace

bool OpenWindow() {
  if (gWindow != nullptr) return true;
  PrepareSdlEnvironment();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "gp2x display: no SDL video: %s\n", SDL_GetError());
    return false;
  }
  // The display's own pixel format: SDL would otherwise draw into a 16-bit copy and convert
  // all of it at every flip.
  gWindow = SDL_SetVideoMode(kScreenWidth * kScale, kScreenHeight * kScale, 16,
                             SDL_SWSURFACE | SDL_ANYFORMAT);
  if (gWindow == nullptr) {
    std::fprintf(stderr, "gp2x display: no window: %s\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return false;
  }
  gScaler = std::make_unique<WindowScaler>(*gWindow->format);
  SDL_WM_SetCaption("Skarnfeld (GP2X)", "Skarnfeld");
  return true;
}

void CloseWindow() {
  if (gWindow == nullptr) return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  gWindow = nullptr;
  gScaler.reset();
  gKeyboardWord = 0;
  gPointer = TouchSample();
}

bool WindowIsOpen() { return gWindow != nullptr; }

void ShowInWindow(const std::vector<uint16_t>& picture) {
  if (gWindow == nullptr) return;
  if (SDL_MUSTLOCK(gWindow) && SDL_LockSurface(gWindow) != 0) return;
  gScaler->Draw(picture.data(), gWindow);
  if (SDL_MUSTLOCK(gWindow)) SDL_UnlockSurface(gWindow);
  SDL_Flip(gWindow);
}

void PumpWindowEvents() {
  if (gWindow == nullptr) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        // The handheld has no window to close; closing it here ends the program normally.
        std::exit(0);
      case SDL_MOUSEMOTION:
        gPointer.x = uint16_t(event.motion.x / kScale);
        gPointer.y = uint16_t(event.motion.y / kScale);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) break;
        gPointer.x = uint16_t(event.button.x / kScale);
        gPointer.y = uint16_t(event.button.y / kScale);
        gPointer.pressure = event.type == SDL_MOUSEBUTTONDOWN ? 1 : 0;
        break;
      default:
        break;
    }
  }
  gKeyboardWord = ButtonsFromKeyboard();
}

uint32_t WindowButtonWord() { return gKeyboardWord; }
TouchSample WindowTouchSample() { return gPointer; }

std::vector<uint16_t> ReadWindowPixels() {
  std::vector<uint16_t> pixels;
  if (gWindow == nullptr) return pixels;
  if (SDL_MUSTLOCK(gWindow) && SDL_LockSurface(gWindow) != 0) return pixels;
  pixels.reserve(size_t(gWindow->w) * gWindow->h);
  for (int y = 0; y < gWindow->h; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(gWindow->pixels) + y * gWindow->pitch;
    for (int x = 0; x < gWindow->w; ++x) {
      uint32_t value = 0;
      std::memcpy(&value, row + x * gWindow->format->BytesPerPixel,
                  gWindow->format->BytesPerPixel);
      uint8_t r, g, b;
      SDL_GetRGB(value, gWindow->format, &r, &g, &b);
      pixels.push_back(uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3)));
    }
  }
  if (SDL_MUSTLOCK(gWindow)) SDL_UnlockSurface(gWindow);
  return pixels;
}

void PresentFrame(SimState& sim) {
  NoteMemoryRead(sim);
  int frame = sim.framesPresented++;
  TakePicture(sim, DisplayedAddress());
  DumpIfAsked(sim, frame);
  if (sim.displayMode == DisplayMode::Window) {
    if (OpenWindow()) {
      ShowInWindow(sim.shownPicture);
      PumpWindowEvents();
    } else {
      sim.displayMode = DisplayMode::None;  // said once; run on without a picture
    }
  }
  if (sim.virtualClock) {
    sim.clockMicroseconds += sim.frameMicroseconds;
    sim.readsSincePresent = 0;
  }
}

}  // namespace gp2x::sim
