#pragma once

#include <cstdint>

// The settings compiled into a program. Its start routine stores them before anything else
// runs; the engine reads them (the screen-mode command rewrites the screen fields).
struct ProjectSettings {
  int32_t width = 0;
  int32_t height = 0;
  int32_t framesPerSecond = 0;
  int32_t fullScreen = 0;
  int32_t multisampleCount = 0;
  int32_t debug = 0;        // the end report and the debug commands
  int32_t hidePointer = 0;  // the pointer stays hidden after start-up
};

extern ProjectSettings gProjectSettings;
