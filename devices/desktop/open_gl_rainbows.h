#pragma once
// The engine's 2D screen device on the desktop (gRainbows): a Win32 window with one OpenGL
// context, kept for the whole run even when a switch to full screen replaces the window, so
// that every texture survives the switch. It offers the operations of the handheld's device
// under the same names (see devices/open_gl_rainbows.h); a sprite here is one or two GL
// textures with their sizes, a font is a sprite (font n is sprite 65504 + n) and a screen is
// a grid of tile textures.
//
// The window, its messages and the context belong to the main thread. Window, instance and
// context handles are kept as opaque pointers so that the shared code that includes this
// header does not see the system's headers.
//
// Colours are 0xBBGGRR (red in the low byte). Drawing goes into the GL viewport with the 2D
// state SetViewport establishes: one unit per pixel, y downward.
#include <cstdint>
#include <memory>
#include <vector>

#include "devices/desktop/tiled_screen.h"
#include "devices/device_vertex.h"
#include "devices/offscreen_target.h"
#include "runtime/grow_array.h"

class OpenGLRainbows {
 public:
  static constexpr int kSpriteCount = 65536;
  static constexpr int kScreenCount = 16;
  static constexpr int kFontCount = 32;
  static constexpr int kOffscreenCount = 32;
  // Font n is sprite kFirstFontSprite + n.
  static constexpr int kFirstFontSprite = 65504;
  // Keeps the screen area that an off-screen screen covers while it is drawn into.
  static constexpr int kOffscreenKeepSprite = 65503;
  static constexpr int32_t kDefaultColourKey = 0x8000FF;
  // The window class, and the window's caption until start-up sets the program's own.
  static constexpr const char* kWindowClassName = "Corvane";

  // Empty tables and the clock; no window and no context yet.
  OpenGLRainbows();
  // Ends off-screen use, closes the window and deletes the GL context.
  virtual ~OpenGLRainbows();
  OpenGLRainbows(const OpenGLRainbows&) = delete;
  OpenGLRainbows& operator=(const OpenGLRainbows&) = delete;

  // ---- Window, context and screen modes (open_screen.cpp, screen_modes.cpp) ---------------

  // Opens (or re-opens) the window of width x height (0: the window rectangle's) with an
  // OpenGL context made current on it: the context the device already holds when it has one,
  // so its textures stay; with multisampleCount > 0 a multisampled pixel format when the
  // driver offers one (else the count becomes 0). Colour depth 0 takes the display's. Warns
  // once per process when OpenGL only runs in software, loads the extension entry points and
  // shows the window. 1, or 0 when the window class or the window cannot be made.
  int OpenScreen(void* instance, int width, int height, int colourDepth, int framesPerSecond,
                 int multisampleCount);
  // Switches the display to the screen size (and the colour depth, when one was asked for
  // and differs from the display's) and re-opens the screen as a top-most popup window
  // covering it. When the display refuses the size: a beep, "No Fullscreen Mode available"
  // in the error log, windowed mode and 0. 1 when full screen was reached.
  int SetFullscreen();
  // The desktop's display mode back (when in full screen) and a captioned window of the
  // screen size at its last normal place, else centred. 1.
  int SetWindowed();
  // Each non-zero width, height and depth replaces the stored one; then full screen or
  // windowed. SetFullscreen's or SetWindowed's result.
  int ApplyScreenSettings(int width, int height, int colourDepth, int fullScreen);
  // Stores the screen size and makes the viewport the whole screen.
  void ResizeScreen(int width, int height);
  // Drops every sprite and screen (textures deleted while GL-ready), leaves full screen,
  // releases the context from the window (the context is kept) and destroys the window. 0.
  int CloseWindow();
  // Leaves full screen and hides the window (around dialogs of the system). 1.
  int HideWindow();
  // Always 1: a closed window ends the program inside the window procedure.
  int IsActive() { return 1; }

  // ---- Frames (present_frame.cpp) -------------------------------------------------------------

  // Dispatches the pending messages of the window (no key translation). Always 1.
  int PumpMessages();
  // Shows the frame, clears the colour and depth buffers and waits for the frame deadline
  // while pumping messages; missed frames are skipped, not caught up. Milliseconds waited + 1.
  double PresentFrame();
  // Frame period 1000 / fps ms; fps <= 0 gives 2 ms.
  void SetFrameRateLimit(int framesPerSecond);
  // The device clock in milliseconds: the performance counter when there is one, else the
  // system's millisecond time; a virtual clock when a test run asks for one (run_hooks.h).
  double ReadClock() const;

  // ---- The 2D GL state (viewport.cpp) ---------------------------------------------------------

  // A width or height of 0 or less stands for the whole screen; x and y are kept. Sets the GL
  // viewport (GL's origin is the lower left corner), a projection of one unit per pixel with
  // y downward, and the whole 2D GL state.
  void SetViewport(int x, int y, int width, int height);
  // Clears the colour buffer to the clear colour (black).
  void ClearBackBuffer();
  // 0: blending off, alpha 1. Negative: blend by source alpha; positive: add. The global alpha
  // and the GL colour become |factor| limited to 1 (1 with blending off).
  void SetBlendFactor(float factor);
  void SetColourKey(int32_t colour);

  // ---- Sprites, screens, fonts, pixels, polygons, off-screen screens --------------------------
  // The operations of the handheld's device, with its meanings, on GL textures: a sprite's
  // picture lies in the lower left corner of a power-of-two texture, bottom row first.

  // Reads a BMP, else a PNG file, with the colour key. Sprites get a mipmapped second texture
  // for 3D drawing (with normalMap, both textures are the picture's normal map); fonts get
  // nearest filtering and no second texture. 1 / 0; on failure the sprite is empty.
  int LoadSprite(int sprite, const char* fileName, int32_t colourKey, int normalMap = 0);
  void DeleteSprite(int sprite);
  void DrawSprite(int sprite, float x, float y);
  void DrawSpriteStretched(int sprite, float x, float y, float width, float height);
  void DrawSpriteRotoZoom(int sprite, float x, float y, float angle, float zoom);
  int GrabSprite(int sprite, int x, int y, int width, int height);
  int SpriteCollision(int sprite1, int sprite2, int x1, int y1, int x2, int y2);
  // Reads the alpha channel of the sprite's first texture back once, for collision tests.
  void CacheSpriteAlpha(int sprite);
  // The picture size; 0, 0 for no sprite or a number outside the table.
  void GetSpriteSize(int sprite, int* width, int* height) const;
  int SaveSprite(int sprite, const char* fileName);
  void BindSpriteTexture(int sprite, int secondSprite, int variantFlag,
                         const uint32_t* textureNames);

  int LoadScreen(int screen, const char* fileName);
  void DrawScreen(int screen);
  void GrabScreen(int screen);
  // Deletes the screen's tile textures (while GL-ready) and empties it.
  void FreeScreen(int screen);
  int SaveScreenshot(const char* fileName);
  // Deletes every sprite and frees every screen.
  void FreeAll();

  void FillRect(float x, float y, float width, float height, int32_t colour);
  void DrawLine(float x1, float y1, float x2, float y2, int32_t colour);
  void SetPixel(float x, float y, int32_t colour);
  int32_t GetPixel(int x, int y);

  int LoadFont(int font, const char* fileName);
  void LoadBuiltinFont(int font);
  void PrintText(int font, const char* text, float x, float y);
  void GetFontSize(int font, int* characterWidth, int* characterHeight) const;

  void CreateOffscreen(int n, int sprite, int width, int height);
  void SelectDrawScreen(int n);
  void EndScreenUse();

  void BeginPolygon(int sprite);
  void AddPolygonVertex(int x, int y, float u, float v, int32_t colour);
  void DrawPolygon();
  void DrawVertexList(uint32_t mode);
  void DrawBillboard(int sprite, float x, float y, float z, float scale);
  void PrintText3D(int font, const char* text, float x, float y, float z, float size);
  struct QuadCorner {
    float x, y, u, v;
  };
  void DrawTexturedQuad(const QuadCorner corners[4]);

  static bool IsSprite(int sprite) { return sprite >= 0 && sprite < kSpriteCount; }

  // ---- State, in this order ------------------------------------------------------------------

  GrowArray<DeviceVertex> vertexList;
  int32_t boundSprite = -1;
  int32_t boundSecondSprite = -1;
  int32_t boundVariant = 0;
  // Per sprite: the sprite's texture, and its variant for 3D drawing (mipmapped or a normal
  // map); 0 = none.
  std::vector<uint32_t> firstTextureNames;
  std::vector<uint32_t> secondTextureNames;
  // Per sprite: the power-of-two texture size (-1 = no sprite) and the picture's size inside
  // it (0 = no sprite).
  std::vector<int32_t> textureWidths;
  std::vector<int32_t> textureHeights;
  std::vector<int32_t> pictureWidths;
  std::vector<int32_t> pictureHeights;
  float globalAlpha = 0.0f;  // 2D and GL colours are multiplied with it
  OffscreenTarget offscreenTargets[kOffscreenCount];
  int32_t currentOffscreen = -1;  // the off-screen screen drawn into; -1 = none
  // Per sprite: the alpha channel of its first texture, made on its first collision test.
  std::vector<std::unique_ptr<uint8_t[]>> alphaMasks;
  TiledScreen screens[kScreenCount];  // screen 0 is the background of every frame
  void* window = nullptr;
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  int32_t colourDepth = 0;  // 0 = the display's own
  uint8_t fullScreen = 0;
  int32_t multisampleCount = 0;  // 0 = none
  int32_t viewportX = 0;
  int32_t viewportY = 0;
  int32_t viewportWidth = 0;
  int32_t viewportHeight = 0;
  int32_t colourKey = kDefaultColourKey;
  int32_t fontColourKey = 0;  // black until SetColourKey
  uint8_t glReady = 0;        // the screen is open; texture names are deleted only then
  double frameDeadline = 0;
  double framePeriod = 0;
  double counterFrequency = 0;  // counts per second
  int32_t useCounter = 0;       // 1 when the performance counter is the clock
  void* instance = nullptr;
  void* glContext = nullptr;

 private:
  // Deletes the sprite's textures (while GL-ready) and its alpha mask; sizes as for no sprite.
  void ResetSprite(int sprite);
  // A window of width x (height + caption), centred on the display, captioned "Corvane".
  bool CreateScreenWindow(int width, int height);
  // Gives the window its pixel format: the multisampled one chosen before when the device's
  // context was made for it (true), else the one the driver picks for the request.
  bool SetWindowPixelFormat();
  // Makes the device's context current on the window, creating one when there is none (or
  // when the held one cannot be made current).
  void MakeContextCurrent();
  // With a multisample count: opens the window again with a multisampled pixel format and a
  // new context; the count becomes 0 when the driver offers no such format. False when the
  // new window cannot be made.
  bool ApplyMultisampling(int width, int height);
  // Asks the display for the screen size (and the colour depth, when one was asked for and
  // differs from the display's), then for the size alone. True when the display took one.
  bool ChangeToFullscreenMode();
  // The pixel format chosen for multisampling; 0 = none.
  int multisampleFormat_ = 0;
  // The GL colour of a 2D primitive: the colour weighted by the global alpha, alpha 0 for the
  // colour key.
  void SetPrimitiveColour(int32_t colour);
  // Draws one primitive of the 2D shapes at pixel centres, untextured, without alpha test.
  void DrawShape(uint32_t mode, const float* xy, int corners, int32_t colour);
  // The sprite's picture and texture sizes, zero outside the table.
  struct SpriteSizes {
    int32_t pictureWidth, pictureHeight, textureWidth, textureHeight;
  };
  SpriteSizes SizesOf(int sprite) const;
  // The GL's texture of the sprite: the table's when given, else the first or second name.
  uint32_t TextureOf(int sprite, int variantFlag, const uint32_t* textureNames) const;
  // Whether the off-screen screen draws through its framebuffer rather than the emulation.
  bool DrawsThroughFramebuffer(int offscreen) const;
};

extern OpenGLRainbows* gRainbows;
