#pragma once
// The arithmetic of drawing parts, apart from OpenGL: which frames are shown and blended, whether
// a part lies outside the view, and the working vertices that blending, texture offsets and
// the shadow light's effects rewrite.
#include <cstdint>

#include "gfx3d/matrix4.h"
#include "gfx3d/mesh_object.h"
#include "gfx3d/shadow_light_kind.h"

struct Plane;

// The frame an object drawn from display lists shows: a + trunc((b - a) x t), within the part's
// frames (below 0 frame 0, beyond the last the last). For a part without frames, 0.
int SimpleFrameIndex(int a, int b, float t, int frameCount);

// The two frames a part is blended from: vertices are drawn at x + weight x (y - x), so weight
// 0 shows frame x. Without interpolation x = a, y = b, weight = t. With it, t outside 0..1 is
// taken as |fmod(t, 1)| and the position p = a + (b - a) x t runs from frame a to frame b
// between the whole frames around it. Both frames lie within the part's frames.
struct FrameBlend {
  int x = 0;
  int y = 0;
  float weight = 0;
};
FrameBlend SelectBlendFrames(int a, int b, float t, bool interpolate, int frameCount);

// True when the frame's bounding sphere, placed by the composed matrix (its radius scaled by the
// shortest of the matrix's three axis columns), lies wholly behind one of the six planes; a
// sphere only touching a plane from outside is behind it.
bool SphereOutsidePlanes(const MeshFrame& frame, const Matrix4& composed, const Plane planes[6]);

// The shadow light's effect on the working vertices, with the light in the part's own
// coordinates: bump mapping writes each vertex's light vector, cel shading its ramp coordinates
// (in the first two binormal floats); the other kinds write nothing.
struct PartLight {
  ShadowLightKind kind = ShadowLightKind::None;
  Vector3 position;
  float rampScale = 0;
};

// A point in world coordinates brought into the coordinates of a part drawn under `composed`:
// R^T (p - T), R the 3 x 3 part and T the translation.
Vector3 IntoPartCoordinates(const Matrix4& composed, Vector3 point);

// Refreshes the part's working vertices from frame x (position and normal blended towards frame
// y by the weight), applies the light's effect, and adds the texture offset to the frame's
// texture coordinates, so the offset stays where it was set from draw to draw. Vertices beyond
// either frame's triangle list keep what they hold.
void RefreshDrawVertices(MeshObject& part, const FrameBlend& blend, const PartLight& light,
                         float du, float dv);

// The width by which a cel-shaded part's outline stands out: the distance from the part's
// centre to the camera (in the part's coordinates) x the projection's tangent x 0.003, so the
// outline keeps about its size on the screen. A placement under a scaled matrix divides the
// width by the square of its mean axis length once for every transform level up to the current
// one.
float CelOutlineWidth(Vector3 cameraInPart, const MeshFrame& frame, float fovTangent,
                      const Matrix4& composed, int level);
