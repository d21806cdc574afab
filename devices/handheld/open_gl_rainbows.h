#pragma once

#include <cstdint>

// The engine's 2D screen device: one object, created by start-up and held in gRainbows.
// So far it offers what start-up, the frame step and shutdown call, with the state those
// calls keep; drawing reaches the screen once the device is built out.
class OpenGLRainbows {
 public:
  static constexpr int kFontCount = 32;

  OpenGLRainbows();
  virtual ~OpenGLRainbows();
  OpenGLRainbows(const OpenGLRainbows&) = delete;
  OpenGLRainbows& operator=(const OpenGLRainbows&) = delete;

  // 1 on success. The handheld ignores the instance handle and the full-screen argument
  // (start-up sets the mode afterwards with SetFullscreen or SetWindowed).
  int OpenScreen(void* instance, int width, int height, int colourDepth, int framesPerSecond,
                 int multisampleCount, int fullScreen);
  int SetFullscreen();
  int SetWindowed();

  // Shows the finished frame and waits for the frame deadline; milliseconds waited + 1.
  double PresentFrame();
  // A width or height of 0 or less stands for the whole screen.
  void SetViewport(int x, int y, int viewportWidth, int viewportHeight);
  void DrawScreen(int screen);
  void FreeScreen(int screen);

  // 1 when the font picture was loaded into the slot.
  int LoadFont(int font, const char* fileName);
  void LoadBuiltinFont(int font);
  void PrintText(int font, const char* text, float x, float y);
  // Character width and height; 0, 0 for a slot without a font.
  void GetFontSize(int font, int* characterWidth, int* characterHeight) const;

  // The device clock: milliseconds since the Unix epoch.
  double ReadClock() const;

  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  int32_t colourDepth = 0;
  uint8_t fullScreen = 0;
  int32_t multisampleCount = 0;
  int32_t viewportX = 0;
  int32_t viewportY = 0;
  int32_t viewportWidth = 0;
  int32_t viewportHeight = 0;
  float globalAlpha = 0.0f;  // 2D and GL colours are multiplied with it
  uint8_t initialised = 0;
  double frameDeadline = 0;
  double framePeriod = 0;

 private:
  struct FontSize {
    int16_t width = 0;
    int16_t height = 0;
  };
  FontSize fonts_[kFontCount];
};

extern OpenGLRainbows* gRainbows;
