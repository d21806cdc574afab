/*
 * Drives the display controller and the blitter through their mapped registers, with two frame
 * buffers in upper memory. Open maps everything and takes over the clocks, Cleanup gives them
 * back, and Flip swaps the back and front buffers at the vertical blank. Blitter operations write
 * their registers, clean the data cache where the source was written by the processor, and start.
 * Processor drawing first calls FinishBackBufferWrites, so that neither GL nor the blitter is
 * still writing. The blend function and factor live in the public fields that the surfaces share.
 */
#include "devices/handheld/video_driver.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "devices/handheld/colour565.h"
#include "devices/handheld/gl_context.h"
#include "devices/handheld/line_steps.h"
#include "devices/handheld/pixel_view.h"
#include "devices/handheld/upper_memory.h"
#include "platform/gp2x_hw.h"

VideoDriver gVideo;

namespace {


// Control and operation words for the blitter; the keyed copy adds its key in the high 16 bits.
constexpr uint32_t kDestination16Bit = 0x20;
constexpr uint32_t kSource16Bit = 0x1A0;
constexpr uint32_t kOddPixel = 0x10;
constexpr uint32_t kSolidPattern = 0x30;
constexpr uint32_t kOperationCopy = 0x7CC;
constexpr uint32_t kOperationKeyedCopy = 0xFCC;
constexpr uint32_t kOperationFill = 0x7F0;
constexpr uint32_t kOperationClear = 0x3F0;
constexpr uint32_t kOperationDummy = 0x3AA;

// 640 bytes a row at 2 bytes a pixel gives 320 pixels.
constexpr int kPixelsPerRow = kBackBufferPitch / 2;

// 153600 bytes / 640 bytes a row gives 240 rows.
constexpr int kFrameRows = int(kFrameBufferBytes / kBackBufferPitch);

// The blitter writes physical memory without limits: a rectangle that leaves the back buffer is
// refused rather than drawn over whatever lies beside it.
bool FitsBackBuffer(int x, int y, int width, int height) {
  // The sums are 64-bit so that they cannot wrap: x = 300 with width 30 gives 330 > 320, so the
  // rectangle is refused.
  return width > 0 && height > 0 && x >= 0 && y >= 0 && int64_t(x) + width <= kPixelsPerRow &&
         int64_t(y) + height <= kFrameRows;
}

// Width in the low half, height in the high half: 320 x 240 becomes 0x00F00140.
uint32_t BlitSize(int width, int height) { return uint32_t(width) | uint32_t(height) << 16; }

// Missing hardware ends the process with status 42.
void ExitOnMissingHardware(const void* mapping, const char* what) {
  if (mapping != nullptr) return;
  std::printf("Failed to map %s\n", what);
  std::fflush(stdout);
  std::exit(42);
}

}  // namespace

void BlendCopy(uint16_t* destination, uint16_t source) { *destination = source; }

// The per-pixel blend functions share their arithmetic with the surfaces' row loops.
void BlendAlpha(uint16_t* destination, uint16_t source) {
  *destination = rgb565::BlendAlpha(source, *destination, uint32_t(-gVideo.blendFactor));
}

// SetBlend picks this function only for a positive factor, so the cast passes 1..255; BlendAlpha
// negates its negative factor into the same range.
void BlendAdditive(uint16_t* destination, uint16_t source) {
  *destination = rgb565::BlendAdditive(source, *destination, uint32_t(gVideo.blendFactor));
}

VideoDriver::VideoDriver() = default;

VideoDriver::~VideoDriver() {
  LeaveGLContextToProcessEnd();
  Cleanup();
}

void VideoDriver::Open(int mode, int screenWidth, int screenHeight, int flags) {
  // Upper memory is mapped first, which reserves the frame-buffer pages; a second Open closes the
  // earlier device handle.
  MapUpperMemory();
  if (memHandle != 0) Close();

  displayMode = mode;
  rotated = flags;
  width = screenWidth;
  height = screenHeight;
  pixelCount = screenWidth * screenHeight;
  clipX = 0;
  clipY = 0;
  clipWidth = screenWidth;
  clipHeight = screenHeight;

  memHandle = gp2x::OpenMemoryDevice();
  displayRegisters_ = gp2x::MapRegisters(memHandle, kDisplayRegistersPhysical, kDisplayRegistersBytes);
  blitterRegisters_ = gp2x::MapRegisters(memHandle, kBlitterRegistersPhysical, kBlitterRegistersBytes);
  // Both mappings are tried before either is checked.
  ExitOnMissingHardware(displayRegisters_, "the display controller");
  ExitOnMissingHardware(blitterRegisters_, "the blitter");
  std::printf("Got blitter at: %p\n", static_cast<void*>(blitterRegisters_));
  // The polarity decides which level of the status bit WaitForVerticalBlank waits for.
  verticalBlankPolarity_ =
      (gp2x::Read16(displayRegisters_, kRegSyncPolarity) & kSyncPolarityVerticalBlank) != 0;

  // Both clock enables are saved before they change, so that Cleanup can restore them.
  savedClockEnable1_ = gp2x::Read16(displayRegisters_, kRegClockEnable1);
  savedClockEnable2_ = gp2x::Read16(displayRegisters_, kRegClockEnable2);
  gp2x::Write16(displayRegisters_, kRegClockEnable2, 0xFFFF);
  gp2x::Write16(displayRegisters_, kRegClockEnable1, uint16_t(savedClockEnable1_ | 0x400));

  frontBuffer = static_cast<uint16_t*>(gp2x::MapPhysical(memHandle, kPrimaryFramePhysical, kFrameBufferBytes));
  // The second buffer is mapped once per process and reused by later Opens; the front buffer is
  // mapped anew each time.
  if (secondBuffer_ == nullptr)
    secondBuffer_ = static_cast<uint16_t*>(gp2x::MapPhysical(memHandle, kSecondFramePhysical, kFrameBufferBytes));
  ExitOnMissingHardware(frontBuffer, "the frame buffer");
  ExitOnMissingHardware(secondBuffer_, "the frame buffer");
  // Drawing starts in the second buffer while the primary one is shown.
  backBuffer = secondBuffer_;

  SetCpuClock(240);
  // The addresses are reset to match the pointers just chosen, whatever swaps an earlier session
  // left.
  backPhysical_ = kSecondFramePhysical;
  frontPhysical_ = kPrimaryFramePhysical;
  ShowFrontBuffer();
  // Must come before the blits below: each of them returns early while opened_ is false.
  opened_ = true;

  // The back buffer is cleared between two dummy blits, with a wait after each of the first two.
  DummyBlit();
  std::puts("dummy blit");
  WaitBlitterIdle();
  std::puts("clear bb");
  BlitterClear();
  WaitBlitterIdle();
  DummyBlit();

  std::printf("BackBuffer is %p (virtual)\n", static_cast<void*>(backBuffer));
  CreateGLContext(width, height, backBuffer);
  CleanDataCache();
}

// Keeps opened_, the register mappings and the clocks; only Cleanup gives those back.
void VideoDriver::Close() {
  if (memHandle != 0) gp2x::CloseMemoryDevice(memHandle);
  memHandle = 0;
  DestroyGLContext();
  backBuffer = nullptr;
}

// Each step checks its own state, so a second call, or a call after Close, repeats none of the
// hardware writes.
void VideoDriver::Cleanup() {
  if (memHandle != 0) gp2x::CloseMemoryDevice(memHandle);
  memHandle = 0;
  if (backBuffer != nullptr) {
    DestroyGLContext();
    backBuffer = nullptr;
  }
  if (opened_) {
    // Only hardware that was taken over is given back.
    std::printf("Cleaning up...");
    std::fflush(stdout);
    gp2x::Write16(displayRegisters_, kRegClockEnable1, savedClockEnable1_);
    gp2x::Write16(displayRegisters_, kRegClockEnable2, savedClockEnable2_);
    // The blitter finishes before the clock drops to 200 MHz.
    WaitBlitterIdle();
    SetCpuClock(200);
    opened_ = false;
  }
  if (UpperBase() != nullptr) CloseDevMem();
}

void VideoDriver::SwapBuffers() {
  // Addresses and pointers swap together, so each pointer stays paired with its physical address.
  std::swap(backPhysical_, frontPhysical_);
  std::swap(backBuffer, frontBuffer);
}

// Busy-waits on the status bit. With the polarity set, the loop ends when the bit reads 0;
// otherwise it ends when the bit reads 1.
void VideoDriver::WaitForVerticalBlank() {
  if (verticalBlankPolarity_) {
    while ((gp2x::Read16(displayRegisters_, kRegStatus) & kStatusVerticalBlank) != 0) {
    }
  } else {
    while ((gp2x::Read16(displayRegisters_, kRegStatus) & kStatusVerticalBlank) == 0) {
    }
  }
}

// Both address pairs get the same address; the first pair's high word goes last.
void VideoDriver::ShowFrontBuffer() {
  // The primary buffer 0x3101000 splits into low 0x1000 and high 0x0310.
  uint16_t low = uint16_t(frontPhysical_ & 0xFFFF);
  uint16_t high = uint16_t(frontPhysical_ >> 16);
  gp2x::Write16(displayRegisters_, kRegFrameAddressLow2, low);
  gp2x::Write16(displayRegisters_, kRegFrameAddressLow1, low);
  gp2x::Write16(displayRegisters_, kRegFrameAddressHigh2, high);
  gp2x::Write16(displayRegisters_, kRegFrameAddressHigh1, high);
}

// The display reads the finished frame from memory: what the processor drew into it that is
// still in the data cache goes to memory first.
void VideoDriver::Flip() {
  if (!opened_) return;
  // GL's drawing reaches the buffer before it becomes the front one.
  BeginCPUDrawing();
  SwapBuffers();
  WaitForVerticalBlank();
  CleanDataCache();
  ShowFrontBuffer();
  // Each frame starts with plain copying, so a blend must be set again after every Flip.
  blend = BlendCopy;
  blendFactor = 0;
  // The GL context moves to the new back buffer.
  RebindGLContext(backBuffer);
}

void VideoDriver::FlipToPrimary() {
  // Does nothing when the primary buffer is already shown, so a second call never flips back.
  if (!opened_ || frontPhysical_ == kPrimaryFramePhysical) return;
  BeginCPUDrawing();
  SwapBuffers();
  WaitForVerticalBlank();
  CleanDataCache();
  ShowFrontBuffer();
  RebindGLContext(backBuffer);
}

void VideoDriver::SetBlend(int factor) {
  // -300 is clamped to -255 and selects BlendAlpha; 0 selects BlendCopy.
  if (factor < -255) factor = -255;
  if (factor > 255) factor = 255;
  blendFactor = int16_t(factor);
  blend = factor == 0 ? BlendCopy : factor < 0 ? BlendAlpha : BlendAdditive;
}

void VideoDriver::SetCpuClock(int mhz) {
  if (displayRegisters_ == nullptr) return;
  // For 240 MHz: 240 * 3000000 / 7372800 = 97, and (97 - 8) * 256 + 4 = 22788.
  int64_t multiplier = int64_t(mhz) * 3000000 / 7372800;
  gp2x::Write16(displayRegisters_, kRegCpuPll, uint16_t((multiplier - 8) * 256 + 4));
}

// ---- Blitter ------------------------------------------------------------------------------

void VideoDriver::WriteBlitter(uint32_t offset, uint32_t value) {
  gp2x::Write32(blitterRegisters_, offset, value);
}

void VideoDriver::WaitBlitterIdle() {
  if (blitterRegisters_ == nullptr) return;
  while ((gp2x::Read32(blitterRegisters_, kBlitRun) & 1) != 0) {
  }
}

void VideoDriver::FinishBackBufferWrites() {
  BeginCPUDrawing();
  WaitBlitterIdle();
}

void VideoDriver::RunBlit() {
  WaitBlitterIdle();
  WriteBlitter(kBlitRun, 1);
}

// The operation's registers are written; it starts, and a dummy operation is queued after it.
void VideoDriver::StartBlit() {
  RunBlit();
  DummyBlit();
}

void VideoDriver::SetBlitDestination(int x, int y) {
  // With x = 3 and y = 2 on 0x3381000, the address is 0x3381000 + 1280 + 6 = 0x3381506. Bit 2 is
  // set, so the odd-pixel flag goes on and 0x3381504 is written.
  uint32_t address = uint32_t(int64_t(backPhysical_) + int64_t(y) * kBackBufferPitch + int64_t(x) * 2);
  WriteBlitter(kBlitDestControl, kDestination16Bit | ((address & 2) != 0 ? kOddPixel : 0));
  WriteBlitter(kBlitDestAddress, address & ~3u);
  WriteBlitter(kBlitDestPitch, kBackBufferPitch);
}

// The odd-pixel bit follows the address itself, so that a source whose rows do not start on a
// 4-byte boundary (odd width, odd row) is still read from the right pixel.
void VideoDriver::SetBlitSource(uint32_t sourcePhysical, int sourceX, int sourceY, int sourcePitch) {
  // A source pitch of 6 bytes (3 pixels) puts row 1 at byte 6, so bit 2 marks the odd pixel.
  uint32_t address = uint32_t(int64_t(sourcePhysical) + int64_t(sourceY) * sourcePitch + int64_t(sourceX) * 2);
  WriteBlitter(kBlitSourceControl, kSource16Bit | ((address & 2) != 0 ? kOddPixel : 0));
  WriteBlitter(kBlitSourceAddress, address & ~3u);
  WriteBlitter(kBlitSourcePitch, uint32_t(sourcePitch));
}

void VideoDriver::BlitterCopy(uint32_t sourcePhysical, int sourceX, int sourceY, int sourcePitch,
                              int x, int y, int blitWidth, int blitHeight) {
  CopyBlit(sourcePhysical, sourceX, sourceY, sourcePitch, x, y, blitWidth, blitHeight,
           kOperationCopy);
}

void VideoDriver::BlitterCopyKeyed(uint32_t sourcePhysical, int sourceX, int sourceY,
                                   int sourcePitch, int x, int y, int blitWidth, int blitHeight,
                                   uint16_t key) {
  // The key rides in the operation word's high 16 bits above the keyed-copy code.
  CopyBlit(sourcePhysical, sourceX, sourceY, sourcePitch, x, y, blitWidth, blitHeight,
           (uint32_t(key) << 16) + kOperationKeyedCopy);
}

// The blitter reads memory that the processor wrote (pictures are made by the processor):
// what the data cache still holds goes to memory first.
void VideoDriver::CopyBlit(uint32_t sourcePhysical, int sourceX, int sourceY, int sourcePitch,
                           int x, int y, int blitWidth, int blitHeight, uint32_t operation) {
  // Refused without a message when closed or off the back buffer.
  if (!opened_ || !FitsBackBuffer(x, y, blitWidth, blitHeight)) return;
  BeginCPUDrawing();
  SetBlitDestination(x, y);
  SetBlitSource(sourcePhysical, sourceX, sourceY, sourcePitch);
  WriteBlitter(kBlitPatternControl, 0);
  WriteBlitter(kBlitSize, BlitSize(blitWidth, blitHeight));
  WriteBlitter(kBlitOperation, operation);
  CleanDataCache();
  StartBlit();
}

void VideoDriver::BlitterFill(int x, int y, int fillWidth, int fillHeight, uint16_t colour) {
  if (!opened_ || !FitsBackBuffer(x, y, fillWidth, fillHeight)) return;
  BeginCPUDrawing();
  SetBlitDestination(x, y);
  WriteBlitter(kBlitPatternControl, kSolidPattern);
  WriteBlitter(kBlitForeground, colour);
  WriteBlitter(kBlitBackground, colour);
  WriteBlitter(kBlitSize, BlitSize(fillWidth, fillHeight));
  WriteBlitter(kBlitOperation, kOperationFill);
  StartBlit();
}

// Clears a fixed 320 x 240 area from the back buffer's start.
void VideoDriver::BlitterClear() {
  if (!opened_) return;
  BeginCPUDrawing();
  WriteBlitter(kBlitDestControl, kDestination16Bit);
  WriteBlitter(kBlitDestAddress, backPhysical_);
  WriteBlitter(kBlitDestPitch, kBackBufferPitch);
  WriteBlitter(kBlitPatternControl, kSolidPattern);
  WriteBlitter(kBlitForeground, 0);
  WriteBlitter(kBlitBackground, 0);
  WriteBlitter(kBlitSize, BlitSize(320, 240));
  WriteBlitter(kBlitOperation, kOperationClear);
  StartBlit();
}

// Eight pixels of the front buffer, read from and written to the same address. RunBlit starts it
// without queueing another dummy.
void VideoDriver::DummyBlit() {
  if (!opened_) return;
  WriteBlitter(kBlitDestControl, 0x60);
  WriteBlitter(kBlitDestAddress, frontPhysical_);
  WriteBlitter(kBlitSourceControl, 0x100);
  WriteBlitter(kBlitSourceAddress, frontPhysical_);
  WriteBlitter(kBlitPatternControl, 0);
  WriteBlitter(kBlitSize, BlitSize(8, 1));
  WriteBlitter(kBlitOperation, kOperationDummy);
  RunBlit();
}

// ---- Drawing --------------------------------------------------------------------------------

void VideoDriver::BlendRect(int x, int y, int rectWidth, int rectHeight, uint16_t colour) {
  // Rows go four pixels at a time, then the rest: a width of 10 takes two rounds of four and two
  // single calls.
  for (int row = y; row < y + rectHeight; ++row) {
    uint16_t* pixel = backBuffer + row * kPixelsPerRow + x;
    int column = 0;
    for (; column + 4 <= rectWidth; column += 4) {
      blend(pixel + column, colour);
      blend(pixel + column + 1, colour);
      blend(pixel + column + 2, colour);
      blend(pixel + column + 3, colour);
    }
    for (; column < rectWidth; ++column) blend(pixel + column, colour);
  }
}

void VideoDriver::FillRect(int x, int y, int rectWidth, int rectHeight, uint16_t colour) {
  if (!opened_) return;
  // A negative size reaches back from the origin by that much.
  int64_t left = x, top = y, fillWidth = rectWidth, fillHeight = rectHeight;
  // x = 50 with width -20 becomes left 30, width 20.
  if (fillWidth < 0) {
    left += fillWidth;
    fillWidth = -fillWidth;
  }
  if (fillHeight < 0) {
    top += fillHeight;
    fillHeight = -fillHeight;
  }
  // Cut to the clip rectangle; an empty result draws nothing.
  const Placement place =
      PlaceInClip(left, top, fillWidth, fillHeight, PixelRect{clipX, clipY, clipWidth, clipHeight});
  if (place.Empty()) return;
  // A plain fill goes to the blitter; any blend runs on the processor once GL and the blitter are
  // done.
  if (blendFactor == 0) {
    BlitterFill(place.x, place.y, place.width, place.height, colour);
    return;
  }
  FinishBackBufferWrites();
  BlendRect(place.x, place.y, place.width, place.height, colour);
}

uint16_t* VideoDriver::PixelOnScreen(int64_t x, int64_t y) const {
  // With a clip origin of (10, 5), (-10, 0) lands on screen pixel (0, 5). The screen's bounds, not
  // the clip rectangle, decide whether it is null.
  x += clipX;
  y += clipY;
  if (backBuffer == nullptr || x < 0 || y < 0 || x >= width || y >= height) return nullptr;
  return backBuffer + y * kPixelsPerRow + x;
}

void VideoDriver::PlotPixel(int x, int y, uint16_t colour) {
  if (!opened_) return;
  uint16_t* pixel = PixelOnScreen(x, y);
  if (pixel == nullptr) return;
  FinishBackBufferWrites();
  blend(pixel, colour);
}

void VideoDriver::DrawLine(int x1, int y1, int x2, int y2, uint16_t colour) {
  if (!opened_) return;
  // Waits once before any point is blended, not once for each point.
  FinishBackBufferWrites();
  auto plot = [&](int64_t x, int64_t y) {
    if (uint16_t* pixel = PixelOnScreen(x, y)) blend(pixel, colour);
  };
  // Equal endpoints plot one point, with no stepping.
  if (x1 == x2 && y1 == y2) {
    plot(x1, y1);
    return;
  }
  const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
  const int64_t lengthX = dx < 0 ? -dx : dx, lengthY = dy < 0 ? -dy : dy;
  // x drives when the line is flatter than 45 degrees, y otherwise (and at exactly 45).
  if (lengthY < lengthX) {
    // LineSteps gets the driving axis's start, step and length, then the other axis's; a dy of 0
    // gives a step of 0.
    LineSteps line{x1, dx < 0 ? -1 : 1, lengthX, y1, dy < 0 ? -1 : dy > 0 ? 1 : 0, lengthY};
    line.Visit(clipX, width, [&](int64_t major, int64_t minor) { plot(major, minor); });
  } else {
    LineSteps line{y1, dy < 0 ? -1 : 1, lengthY, x1, dx < 0 ? -1 : dx > 0 ? 1 : 0, lengthX};
    line.Visit(clipY, height, [&](int64_t major, int64_t minor) { plot(minor, major); });
  }
}

void VideoDriver::Clear() { BlitterClear(); }

uint16_t VideoDriver::ReadPixel(int x, int y) {
  if (!opened_) return 0;
  const uint16_t* pixel = PixelOnScreen(x, y);
  if (pixel == nullptr) return 0;
  FinishBackBufferWrites();
  // Kept for LastPixelRead.
  lastPixelRead_ = pixel;
  return *lastPixelRead_;
}

void VideoDriver::GetScreenSize(int* screenWidth, int* screenHeight) const {
  *screenWidth = rotated != 0 ? height : width;
  *screenHeight = rotated != 0 ? width : height;
}

void VideoDriver::RotateScreen(uint16_t* pixels) {
  // The 320 x 240 case uses a static buffer; other sizes get a temporary vector.
  static uint16_t screenCopy[320 * 240];
  std::vector<uint16_t> otherCopy;
  uint16_t* copy = screenCopy;
  if (width != 320 || height != 240) {
    otherCopy.resize(size_t(pixelCount));
    copy = otherCopy.data();
  }
  // The copy is needed because the turn writes over pixels it has yet to read.
  std::memcpy(copy, pixels, size_t(pixelCount) * 2);
  // Pixel (x, y) goes to row width - 1 - x, column y of height-wide rows. At 320 x 240, pixel (0,
  // 0) lands in row 319, column 0.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[(width - 1 - x) * height + y] = copy[y * width + x];
}
