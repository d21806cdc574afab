#pragma once

// A vertex of the 2D device's list for billboards and 3D text (20 bytes).
struct DeviceVertex {
  float x = 0;
  float y = 0;
  float z = 0;
  float u = 0;
  float v = 0;
};
