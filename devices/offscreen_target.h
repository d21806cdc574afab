#pragma once
// An off-screen screen's framebuffer: where a program's drawing goes when it draws into a
// sprite instead of the visible frame. With framebuffer objects the drawing lands straight in
// the sprite's texture; without them (always on the handheld) the device emulates the screen
// in the back buffer's top-left corner and the target never gets a framebuffer.
#include <cstdint>

struct OffscreenTarget {
  // Makes a framebuffer with a w x h depth renderbuffer, releasing the one the target had.
  // 1, or 0 when the GL lacks the entry points or the framebuffer is incomplete; the target
  // then has no framebuffer (width and height 0).
  int Create(int32_t w, int32_t h);
  // Directs drawing into the texture (colour) and the renderbuffer (depth). 0 without a
  // framebuffer or without the bind entry point.
  int Bind(uint32_t texture);
  // Drawing goes to the screen again.
  void Unbind();
  // Deletes the framebuffer and its renderbuffer, when the target has them.
  void Release();

  bool HasFramebuffer() const { return width != 0 && height != 0; }

  // The record, in this order.
  uint32_t framebuffer = 0;
  uint32_t renderbuffer = 0;
  int32_t width = 0;   // 0 = no framebuffer
  int32_t height = 0;
  int32_t sprite = 0;  // the sprite that holds the screen's picture
};

// Whether the GL can bind a framebuffer at all.
bool CanBindFramebuffers();

// The texture side for a picture side: the smallest power of two that is at least 2 and not
// below the side. Sides beyond the largest power of two an int32 holds give that power.
int32_t OffscreenTextureSide(int32_t side);
