#pragma once

#include <cstdint>

// The handheld's display hardware: two RGB565 frame buffers flipped at the vertical blank,
// the 2D blitter, per-pixel blending, lines and rectangles, and the CPU clock.
//
// Coordinates of the blitter operations are screen pixels of the back buffer (the caller has
// already placed and clipped them); FillRect, DrawLine and ReadPixel place their coordinates at
// the clip origin themselves. Everything runs on the main thread.

// Combines a source RGB565 value into the destination pixel.
using BlendFunction = void (*)(uint16_t* destination, uint16_t source);

// The three blend functions; alpha and additive read the factor of gVideo.
void BlendCopy(uint16_t* destination, uint16_t source);
void BlendAlpha(uint16_t* destination, uint16_t source);
void BlendAdditive(uint16_t* destination, uint16_t source);

// Physical addresses of the hardware.
inline constexpr uint32_t kDisplayRegistersPhysical = 0xC0000000;
inline constexpr uint32_t kDisplayRegistersBytes = 0x10000;
inline constexpr uint32_t kBlitterRegistersPhysical = 0xE0020000;
inline constexpr uint32_t kBlitterRegistersBytes = 256;
inline constexpr uint32_t kPrimaryFramePhysical = 0x3101000;
inline constexpr uint32_t kSecondFramePhysical = 0x3381000;
inline constexpr uint32_t kFrameBufferBytes = 320 * 240 * 2;
inline constexpr int kBackBufferPitch = 640;  // bytes a row of a frame buffer

// 16-bit display-controller registers (byte offsets).
enum DisplayRegister : uint32_t {
  kRegClockEnable1 = 0x904,
  kRegClockEnable2 = 0x90A,
  kRegCpuPll = 0x910,
  kRegStatus = 0x1182,  // bit 0x10: vertical blank
  kRegFrameAddressLow1 = 0x290E,
  kRegFrameAddressHigh1 = 0x2910,
  kRegFrameAddressLow2 = 0x2912,
  kRegFrameAddressHigh2 = 0x2914,
  kRegSyncPolarity = 0x2920,  // bit 0x40: vertical-blank polarity
};
inline constexpr uint16_t kStatusVerticalBlank = 0x10;
inline constexpr uint16_t kSyncPolarityVerticalBlank = 0x40;

// 32-bit blitter registers (byte offsets).
enum BlitterRegister : uint32_t {
  kBlitDestControl = 0x00,
  kBlitDestAddress = 0x04,
  kBlitDestPitch = 0x08,
  kBlitSourceControl = 0x0C,
  kBlitSourceAddress = 0x10,
  kBlitSourcePitch = 0x14,
  kBlitPatternControl = 0x20,
  kBlitForeground = 0x24,
  kBlitBackground = 0x28,
  kBlitSize = 0x2C,  // width in the low 16 bits, height in the high 16 bits
  kBlitOperation = 0x30,
  kBlitRun = 0x34,  // write 1 to start; bit 0 reads 1 while busy
};

namespace gp2x {
struct RegisterBlock;
}

class VideoDriver {
 public:
  VideoDriver();
  ~VideoDriver();  // runs Cleanup: the hardware is restored when the process ends
  VideoDriver(const VideoDriver&) = delete;
  VideoDriver& operator=(const VideoDriver&) = delete;

  // Maps the display, programs the CPU clock, clears the back buffer and puts the OpenGL
  // context on it. flags is kept as the rotation flag (the device passes 0).
  void Open(int mode, int screenWidth, int screenHeight, int flags);
  // Closes "/dev/mem", destroys the OpenGL context and drops the back buffer.
  void Close();
  // Restores the hardware (clock enables, CPU clock) and unmaps upper memory; exit handler.
  void Cleanup();

  // Swaps the buffers, shows the new front buffer at the vertical blank, blend back to copy.
  void Flip();
  // The same swap, only when the front buffer is not the primary buffer; blend untouched.
  void FlipToPrimary();

  // Clamps to -255..255: 0 copies, negative blends by alpha, positive adds.
  void SetBlend(int factor);
  void SetCpuClock(int mhz);

  // Blitter operations on the back buffer. Each waits for the previous operation, starts,
  // then queues a dummy blit; none waits for its own end (ReadPixel and WaitBlitterIdle do).
  void BlitterCopy(uint32_t sourcePhysical, int sourceX, int sourceY, int sourcePitch, int x,
                   int y, int blitWidth, int blitHeight);
  void BlitterCopyKeyed(uint32_t sourcePhysical, int sourceX, int sourceY, int sourcePitch,
                        int x, int y, int blitWidth, int blitHeight, uint16_t key);
  void BlitterFill(int x, int y, int fillWidth, int fillHeight, uint16_t colour);
  void BlitterClear();
  void DummyBlit();
  void WaitBlitterIdle();
  // Makes the back buffer the processor's to read and write: GL's drawing is in memory and the
  // blitter has finished.
  void FinishBackBufferWrites();

  // Rectangle at the clip origin, cut at the clip rectangle; blitter or blend function.
  void FillRect(int x, int y, int rectWidth, int rectHeight, uint16_t colour);
  // Bresenham line at the clip origin, points outside the screen dropped, blended.
  void DrawLine(int x1, int y1, int x2, int y2, uint16_t colour);
  // The whole back buffer to black.
  void Clear();
  // One pixel at the clip origin + (x, y) through the blend function; dropped outside the
  // screen (not the clip rectangle), like the points of a line.
  void PlotPixel(int x, int y, uint16_t colour);
  // RGB565 at the clip origin + (x, y); 0 outside the screen. Remembers the address.
  uint16_t ReadPixel(int x, int y);
  // Width and height, swapped while the rotation flag is set.
  void GetScreenSize(int* screenWidth, int* screenHeight) const;
  // Turns a width x height picture (the screen's size) by 90 degrees in place.
  void RotateScreen(uint16_t* pixels);

  // Physical addresses of the buffers, and the register mappings (for the device-id reader
  // and the tests). The register blocks are null until Open.
  uint32_t BackPhysical() const { return backPhysical_; }
  uint32_t FrontPhysical() const { return frontPhysical_; }
  gp2x::RegisterBlock* DisplayRegisters() const { return displayRegisters_; }
  gp2x::RegisterBlock* BlitterRegisters() const { return blitterRegisters_; }
  const uint16_t* LastPixelRead() const { return lastPixelRead_; }

  // The driver's state, in this order; the 2D device and the surfaces read and write it.
  int32_t displayMode = 0;
  int32_t rotated = 1;
  int16_t blendFactor = 0;
  uint16_t* frontBuffer = nullptr;
  int32_t memHandle = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t clipX = 0;
  int32_t clipY = 0;
  int32_t clipWidth = 0;
  int32_t clipHeight = 0;
  int32_t pixelCount = 0;
  uint16_t* backBuffer = nullptr;
  BlendFunction blend = BlendCopy;

 private:
  void SwapBuffers();
  void WaitForVerticalBlank();
  void ShowFrontBuffer();
  void StartBlit();
  void RunBlit();
  void WriteBlitter(uint32_t offset, uint32_t value);
  void SetBlitDestination(int x, int y);
  void SetBlitSource(uint32_t sourcePhysical, int sourceX, int sourceY, int sourcePitch);
  void CopyBlit(uint32_t sourcePhysical, int sourceX, int sourceY, int sourcePitch, int x, int y,
                int blitWidth, int blitHeight, uint32_t operation);
  void BlendRect(int x, int y, int rectWidth, int rectHeight, uint16_t colour);
  // The back-buffer pixel at the clip origin + (x, y), or null outside the screen.
  uint16_t* PixelOnScreen(int64_t x, int64_t y) const;

  uint32_t backPhysical_ = kSecondFramePhysical;
  uint32_t frontPhysical_ = kPrimaryFramePhysical;
  gp2x::RegisterBlock* displayRegisters_ = nullptr;
  gp2x::RegisterBlock* blitterRegisters_ = nullptr;
  bool verticalBlankPolarity_ = false;
  uint16_t savedClockEnable1_ = 0;
  uint16_t savedClockEnable2_ = 0;
  const uint16_t* lastPixelRead_ = nullptr;
  uint16_t* secondBuffer_ = nullptr;  // mapped once per process
  bool opened_ = false;
};

extern VideoDriver gVideo;
