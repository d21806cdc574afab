#pragma once
// Drawing the 2D devices' vertex data through the GL context: the steps both builds share
// around the polygon buffer and the device's vertex list.
#include <cstdint>

#include "devices/device_vertex.h"
#include "devices/gl_api.h"
#include "devices/gl_polygons.h"

// The polygon's corners as one triangle fan with their colours (and texture coordinates when
// textured); the caller sets shading and material around it.
void DrawPolygonFan(const PolygonVertex* corners, int count, bool textured);

// The vertices with the primitive mode, texture coordinates only when textured.
void DrawVertexArray(const DeviceVertex* vertices, int count, bool textured, uint32_t mode);

// Where the point lands in the GL viewport under the current matrices; false when it has no
// place. viewport receives the GL viewport.
bool ProjectWithCurrentMatrices(float x, float y, float z, int32_t viewport[4], float* screenX,
                                float* screenY);

// Switches a GL capability off while it lives, when it was on.
class CapabilityOff {
 public:
  explicit CapabilityOff(GLenum capability)
      : capability_(capability), wasOn_(glIsEnabled(capability) == GL_TRUE) {
    if (wasOn_) glDisable(capability_);
  }
  ~CapabilityOff() {
    if (wasOn_) glEnable(capability_);
  }
  CapabilityOff(const CapabilityOff&) = delete;
  CapabilityOff& operator=(const CapabilityOff&) = delete;

 private:
  GLenum capability_;
  bool wasOn_;
};

// What texture coordinates need of a device's sprite; zero outside the table.
template <typename Device>
SpriteFrame SpriteFrameOf(const Device& device, int sprite) {
  if (!Device::IsSprite(sprite)) return {};
  const size_t n = size_t(sprite);
  return {device.pictureWidths[n], device.pictureHeights[n], device.textureWidths[n],
          device.textureHeights[n]};
}
