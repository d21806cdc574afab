#pragma once
// The engine's 2D screen device: one object, created by start-up and held in gRainbows, through
// which every 2D command, the frame step and the 3D engine reach the screen. It owns the
// numbered pictures of 2D drawing (sprites, screens, bitmap fonts, off-screen screens), the
// colour key, the 2D viewport and the frame clock with its frame-rate limit, and it presents
// each finished frame.
//
// Each build has its own back end, whose state is the device's BackEnd:
//   handheld (devices/handheld/): RGB565 surfaces in upper memory drawn by the video driver's
//     blitter; the OpenGL context renders 3D into the same back buffer;
//   desktop (devices/desktop/): a Win32 window with one OpenGL context, kept for the whole run
//     even when a switch to full screen replaces the window, so that every texture survives;
//     a sprite is one or two GL textures, a font is a sprite (font n is sprite 65504 + n) and
//     a screen is a grid of tile textures.
// The drawing through the OpenGL context (polygons, billboards, 3D text) and the off-screen
// screens' steps are shared (devices/open_gl_rainbows_gl_drawing.cpp,
// devices/open_gl_rainbows_offscreen.cpp).
//
// A build's back end, devices/handheld/ or devices/desktop/, provides, a line each:
//   - this device's BackEnd (open_gl_rainbows_back_end.h), gRainbows, the constructor and
//     destructor, and every operation below that is not shared, those of its own section
//     among them (open_gl_rainbows*.cpp);
//   - the input device of devices/input_device.h, gInput and its BackEnd (input_device.cpp,
//     input_device_back_end.h; the desktop's keys, pointer and joysticks in input_*.cpp);
//   - the sound device and slots of devices/sound_device.h, gSoundDevice, gSoundSlots and their
//     BackEnds (sound_device.cpp, sound_device_back_end.h; the desktop's slots in
//     sound_slot.cpp);
//   - the music and movie commands of devices/commands/sound_commands.h (music_commands.cpp;
//     the desktop's movies in movie_commands.cpp);
//   - its edge of drawing through the OpenGL context, devices/gl_drawing_edge.h
//     (gl_drawing_edge.cpp);
//   - on the desktop, CmdDebugOutput of runtime/system_commands.h (debug_output.cpp).
//
// Colours are 0xBBGGRR (red in the low byte). Positions and sizes of drawing operations are
// truncated toward zero. A slot number outside its table (sprites 0..65535, screens 0..15,
// fonts 0..31) loads and draws nothing and reports size 0.
#include <cstdint>
#include <memory>
#include <vector>

#include "devices/device_vertex.h"
#include "devices/offscreen_target.h"
#include "runtime/grow_array.h"

class OpenGLRainbows {
 public:
  static constexpr int kSpriteCount = 65536;
  static constexpr int kScreenCount = 16;
  static constexpr int kFontCount = 32;
  static constexpr int kOffscreenCount = 32;
  // Sprites 65504 to 65535 hold the font pictures: the desktop keeps its fonts there, and 3D
  // text takes its glyphs from there in both builds.
  static constexpr int kFirstFontSprite = 65504;
  // Keeps the screen area that an off-screen screen covers while it is drawn into.
  static constexpr int kOffscreenKeepSprite = 65503;
  static constexpr int32_t kDefaultColourKey = 0x8000FF;

  // Empty tables and the clock; no screen yet.
  OpenGLRainbows();
  // Ends off-screen use and releases every picture (on the desktop also the window and the GL
  // context).
  virtual ~OpenGLRainbows();
  OpenGLRainbows(const OpenGLRainbows&) = delete;
  OpenGLRainbows& operator=(const OpenGLRainbows&) = delete;

  // ---- Screen and frame -------------------------------------------------------------------

  // 0 when the program must end; the handheld has no messages and always gives 1.
  int PumpMessages();
  // The handheld sets or clears the full-screen flag only. The desktop switches the display to
  // the screen size and re-opens the screen as a top-most popup window covering it (when the
  // display refuses: a beep, "No Fullscreen Mode available" in the error log, windowed mode
  // and 0), or gives the desktop its display mode back and shows a captioned window of the
  // screen size at its last normal place. 1 when the mode was reached.
  int SetFullscreen();
  int SetWindowed();
  // After a screen-mode change. The desktop replaces each stored width, height and depth by
  // the non-zero ones given, then goes to full screen or windowed and gives SetFullscreen's or
  // SetWindowed's result. The handheld's screen stays as it is (1: its mode is always
  // reached).
  int ApplyScreenSettings(int width, int height, int colourDepth, int fullScreen);
  // Stores the screen size and makes the viewport the whole screen.
  void ResizeScreen(int width, int height);

  // Presents the finished frame, starts the next one (the handheld from screen 0, or black)
  // and waits for the frame deadline; missed frames are skipped, not caught up. Milliseconds
  // waited + 1.
  double PresentFrame();
  // A width or height of 0 or less stands for the whole screen. Drawing is placed at the
  // viewport's origin and clipped to the viewport cut at the screen's edges.
  void SetViewport(int x, int y, int width, int height);
  // Frame period 1000 / fps ms; fps <= 0 gives 2 ms.
  void SetFrameRateLimit(int framesPerSecond);
  // The device clock in milliseconds (the handheld's since the Unix epoch).
  double ReadClock() const;

  // ---- Sprites ------------------------------------------------------------------------------

  // Reads a BMP, else a PNG file; pixels of the colour key become transparent. 1 / 0; on
  // failure the sprite is empty. The desktop makes a second texture for 3D drawing (with
  // normalMap, both textures are the picture's normal map); the handheld keeps no normal maps.
  int LoadSprite(int sprite, const char* fileName, int32_t colourKey, int normalMap = 0);
  void DeleteSprite(int sprite);
  void DrawSprite(int sprite, float x, float y);
  // Over the rectangle from (x, y) to (x + width, y + height); always upright.
  void DrawSpriteStretched(int sprite, float x, float y, float width, float height);
  // Turned by angle degrees (counter-clockwise) about the sprite's centre and zoomed.
  void DrawSpriteRotoZoom(int sprite, float x, float y, float angle, float zoom);
  // The screen rectangle at (x, y) relative to the viewport becomes the sprite, with the
  // colour key; what lies outside the viewport is transparent, and a rectangle wholly outside
  // it gives a sprite of its size without pixels. 1.
  int GrabSprite(int sprite, int x, int y, int width, int height);
  // 1 when the two sprites, placed at (x1, y1) and (x2, y2), share a non-transparent pixel.
  int SpriteCollision(int sprite1, int sprite2, int x1, int y1, int x2, int y2);
  // The picture size; 0, 0 for no sprite or a number outside the table.
  void GetSpriteSize(int sprite, int* width, int* height) const;
  // Writes a 24-bit BMP; 1 / 0.
  int SaveSprite(int sprite, const char* fileName);
  // Selects the sprite's texture for GL drawing (-1: untextured), making the texture from the
  // picture on first use. The name comes from textureNames[sprite] when a table is given, else
  // from the sprite's first texture name (the desktop's second with the variant flag). The
  // handheld records the variant flag as 0.
  void BindSpriteTexture(int sprite, int secondSprite, int variantFlag,
                         const uint32_t* textureNames);

  // ---- Screens ------------------------------------------------------------------------------

  // Reads a BMP, else a PNG file, without a colour key. 1 / 0; on failure the screen keeps
  // its picture.
  int LoadScreen(int screen, const char* fileName);
  void DrawScreen(int screen);
  // The whole screen (as far as the viewport shows it) becomes the screen's picture.
  void GrabScreen(int screen);
  void FreeScreen(int screen);
  // Writes the back buffer as a 24-bit BMP; 1 / 0.
  int SaveScreenshot(const char* fileName);
  // Deletes every sprite and frees every screen.
  void FreeAll();

  // ---- Pixels, lines and rectangles -----------------------------------------------------------

  // A negative width or height extends the rectangle to the left or upwards from x or y.
  void FillRect(float x, float y, float width, float height, int32_t colour);
  void DrawLine(float x1, float y1, float x2, float y2, int32_t colour);
  // Through the current blend function; placed at the viewport origin, clipped to the screen.
  void SetPixel(float x, float y, int32_t colour);
  // 0 outside the screen; on the handheld the low bits of each channel read back 0 (white
  // gives 0xF8FCF8).
  int32_t GetPixel(int x, int y);
  // The colour that sprites and fonts loaded or grabbed from now on treat as transparent.
  void SetColourKey(int32_t colour);
  // Clears the back buffer to black.
  void ClearBackBuffer();
  // 0: copy with alpha 1. Negative: blend by alpha |factor|; positive: add with weight factor.
  // The global alpha and the GL colour become |factor| limited to 1 (1 for copy).
  void SetBlendFactor(float factor);

  // ---- Fonts --------------------------------------------------------------------------------

  // Loads the font picture with the font colour key; 1 / 0.
  int LoadFont(int font, const char* fileName);
  // The built-in 8 x 8 font.
  void LoadBuiltinFont(int font);
  void PrintText(int font, const char* text, float x, float y);
  // Character width and height; 0, 0 for a slot without a font.
  void GetFontSize(int font, int* characterWidth, int* characterHeight) const;

  // ---- Off-screen screens -----------------------------------------------------------------

  // Makes off-screen screen n (0..31, others do nothing) of width x height, backed by the
  // sprite: a transparent picture whose texture size is the power of two at or above it.
  void CreateOffscreen(int n, int sprite, int width, int height);
  // Drawing goes into off-screen screen n (0..31, others do nothing) until EndScreenUse; a
  // screen selected before is ended first.
  void SelectDrawScreen(int n);
  // Ends drawing into the selected off-screen screen: the drawn area becomes its sprite and
  // the covered screen area comes back. Nothing when none is selected.
  void EndScreenUse();

  // ---- Drawing through the OpenGL context -----------------------------------------------------

  // Starts a 2D polygon, textured with the sprite's picture (-1: untextured).
  void BeginPolygon(int sprite);
  // A corner at pixel (x, y) relative to the viewport; (u, v) are pixels of the sprite's
  // picture. A corner in the colour key is transparent.
  void AddPolygonVertex(int x, int y, float u, float v, int32_t colour);
  // Draws the corners as one triangle fan; they stay until the next BeginPolygon. In 2D the
  // corners are pixels of the viewport; while 3D is on they are points of the scene, drawn in
  // its projection.
  void DrawPolygon();
  // Draws the vertex list with the OpenGL primitive mode.
  void DrawVertexList(uint32_t mode);
  // The sprite as a camera-facing quad standing on (x, y, z): half the picture's size.
  void DrawBillboard(int sprite, float x, float y, float z, float scale);
  // Text centred on (x, y, z) facing the camera, glyphs of size x (picture width / 16) units
  // from the picture of sprite kFirstFontSprite + font; size 0 prints in 2D at the projected
  // point.
  void PrintText3D(int font, const char* text, float x, float y, float z, float size);
  struct QuadCorner {
    float x, y, u, v;
  };
  // One textured quad from four corners.
  void DrawTexturedQuad(const QuadCorner corners[4]);

  static bool IsSprite(int sprite) { return sprite >= 0 && sprite < kSpriteCount; }
  static bool IsOffscreen(int n) { return n >= 0 && n < kOffscreenCount; }

  // ---- Handheld only (devices/handheld/) ------------------------------------------------------

  // Always 1: the handheld has nothing that could be inactive. The desktop needs no such query:
  // a closed window ends the program inside the window procedure.
  int IsActive();
  // Opens the video driver for width x height and sets up viewport and frame clock; 1. The
  // instance handle and the full-screen argument are taken and ignored (start-up sets the
  // mode afterwards with SetFullscreen or SetWindowed).
  int OpenScreen(void* instance, int width, int height, int colourDepth, int framesPerSecond,
                 int multisampleCount, int fullScreen);
  // Moves the clock's base to now.
  void ResetClock();
  // The switch to 3D has set a scene's projection on the GL context; 3D stays on until the
  // next SetViewport (the frame step's among them) returns to 2D.
  void Enter3D();

  // ---- Desktop only (devices/desktop/) --------------------------------------------------------

  static constexpr const char* kWindowClassName = "Corvane";
  // Opens (or re-opens) the window of width x height (0: the window rectangle's) with an
  // OpenGL context made current on it: the context the device already holds when it has one,
  // so its textures stay; with multisampleCount > 0 a multisampled pixel format when the
  // driver offers one (else the count becomes 0). Colour depth 0 takes the display's. Warns
  // once per process when OpenGL only runs in software, loads the extension entry points and
  // shows the window. 1, or 0 when the window class or the window cannot be made. Six
  // arguments: the desktop's full-screen mode is set afterwards by start-up.
  int OpenScreen(void* instance, int width, int height, int colourDepth, int framesPerSecond,
                 int multisampleCount);
  // Drops every sprite and screen (textures deleted while GL-ready), leaves full screen,
  // releases the context from the window (the context is kept) and destroys the window. 0.
  int CloseWindow();
  // Leaves full screen and hides the window (around dialogs of the system). 1.
  int HideWindow();
  // Reads the alpha channel of the sprite's first texture back once, for collision tests.
  void CacheSpriteAlpha(int sprite);

  // ---- State both builds keep, in this order ------------------------------------------------

  GrowArray<DeviceVertex> vertexList;
  int32_t boundSprite = -1;
  int32_t boundSecondSprite = -1;
  int32_t boundVariant = 0;
  // Per sprite: the GL texture made from its picture, and its variant for 3D drawing
  // (mipmapped or a normal map) that only the desktop fills; 0 = none.
  std::vector<uint32_t> firstTextureNames;
  std::vector<uint32_t> secondTextureNames;
  // Per sprite: texture size (-1 = no sprite; a power of two on the desktop and for off-screen
  // backing sprites) and picture size (0 = no sprite).
  std::vector<int32_t> textureWidths;
  std::vector<int32_t> textureHeights;
  std::vector<int32_t> pictureWidths;
  std::vector<int32_t> pictureHeights;
  float globalAlpha = 0.0f;  // 2D and GL colours are multiplied with it
  OffscreenTarget offscreenTargets[kOffscreenCount];
  int32_t currentOffscreen = -1;  // the off-screen screen drawn into; -1 = none
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  int32_t colourDepth = 0;  // requested at opening; 0 = the display's own
  uint8_t fullScreen = 0;
  int32_t multisampleCount = 0;  // requested at opening; 0 = none
  int32_t viewportX = 0;
  int32_t viewportY = 0;
  int32_t viewportWidth = 0;
  int32_t viewportHeight = 0;
  int32_t colourKey = kDefaultColourKey;
  int32_t fontColourKey = 0;  // black until SetColourKey
  // The screen is open (on the desktop: the GL context is ready); texture names are deleted
  // only then.
  uint8_t initialised = 0;
  double frameDeadline = 0;
  double framePeriod = 0;

  // ---- This build's own state (devices/handheld/ or devices/desktop/) -----------------------

  struct BackEnd;
  std::unique_ptr<BackEnd> backEnd;
};

extern OpenGLRainbows* gRainbows;
