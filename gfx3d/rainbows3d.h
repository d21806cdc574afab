#pragma once

#include <cstdint>

class OpenGLRainbows;

// The state of the engine's 3D layer (global gRainbows3D): made by start-up with the 2D
// device and kept for the whole run; the program never deletes it.
class Rainbows3D {
 public:
  explicit Rainbows3D(OpenGLRainbows* screenDevice);
  virtual ~Rainbows3D();
  Rainbows3D(const Rainbows3D&) = delete;
  Rainbows3D& operator=(const Rainbows3D&) = delete;

  // Records whether the frame is inside the shadow pass (stored only when it changes).
  void SetShadowPassState(uint8_t flag);

  uint8_t shadowPassFlag = 0;
  OpenGLRainbows* device = nullptr;  // not owned
};

extern Rainbows3D* gRainbows3D;

// Passed with every texture selection of the 3D commands; the frame step clears it.
extern int32_t gTextureVariantFlag;

void CmdSetTextureVariantFlag(int flag);
