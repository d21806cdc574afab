/*
 * Holds the drawing arithmetic that runs apart from OpenGL. It picks the frames to show or blend,
 * culls a frame's bounding sphere against six planes, brings world points into a part's
 * coordinates, rewrites the working vertices and sizes cel outlines. ClampFrame keeps every chosen
 * index within the part's frames. A FrameBlend from SelectBlendFrames drives RefreshDrawVertices,
 * which rebuilds drawVertices from the frames' triangle lists on each call and applies the light
 * through ApplyLight.
 */
#include "gfx3d/mesh_drawing.h"

#include <algorithm>
#include <cmath>

#include "gfx3d/collision_geometry.h"
#include "gfx3d/rainbows3d.h"

namespace {

// A frame position as a frame index within 0 .. frameCount - 1; NaN counts as frame 0.
int ClampFrame(double position, int frameCount) {
  // The test !(position > 0) catches negative values, 0 and NaN alike.
  if (!(position > 0)) return 0;
  // With frameCount 0, this returns max(-1, 0) = 0.
  if (position >= double(frameCount - 1)) return std::max(frameCount - 1, 0);
  // Positions between frames truncate, so 2.7 becomes frame 2.
  return int(position);
}

float ColumnLength(const Matrix4& m, int column) {
  const Vector3 axis{m[4 * column], m[4 * column + 1], m[4 * column + 2]};
  return std::sqrt(Dot(axis, axis));
}

// Whether the matrix's 3 x 3 part is anything but the identity.
bool HasLinearPart(const Matrix4& m) {
  for (int column = 0; column < 3; ++column) {
    for (int row = 0; row < 3; ++row) {
      // The comparison is exact, so any scale, rotation or shear counts, however small.
      if (m[4 * column + row] != (column == row ? 1.0f : 0.0f)) return true;
    }
  }
  return false;
}

Vector3 PositionOf(const MeshVertex& v) { return {v.x, v.y, v.z}; }
Vector3 NormalOf(const MeshVertex& v) { return {v.nx, v.ny, v.nz}; }
Vector3 DirectionOf(const float d[3]) { return {d[0], d[1], d[2]}; }

void ApplyLight(MeshVertex& vertex, const MeshVertex& source, const PartLight& light) {
  const Vector3 toLight = NormalisedDirection(light.position - PositionOf(vertex));
  if (light.kind == ShadowLightKind::BumpMapping) {
    // Maps each dot product from -1..1 onto 0..1: -1 gives 0, 0 gives 0.5 and 1 gives 1. The
    // tangent and binormal come unblended from frame x; the normal is the blended one.
    vertex.lightVector[0] = Dot(DirectionOf(source.tangent), toLight) * 0.5f + 0.5f;
    vertex.lightVector[1] = Dot(DirectionOf(source.binormal), toLight) * 0.5f + 0.5f;
    vertex.lightVector[2] = Dot(NormalOf(vertex), toLight) * 0.5f + 0.5f;
  } else if (light.kind == ShadowLightKind::CelShading) {
    // Centres the coordinate in the palette index's ramp cell: index 2 with rampScale 0.25 gives
    // 0.625.
    vertex.binormal[1] = (float(vertex.paletteIndex) + 0.5f) * light.rampScale;
    const Vector3 away = NormalisedDirection(PositionOf(vertex) - NormalOf(vertex));
    // The shading term is clamped to 0.05..0.95, so it never reaches 0 or 1.
    vertex.binormal[0] = std::clamp(Dot(toLight, away), 0.05f, 0.95f);
  }
}

}  // namespace

int SimpleFrameIndex(int a, int b, float t, int frameCount) {
  // The step is taken in float as the frame numbers' difference times t; the sum is kept in
  // double so that no frame number can overflow.
  const float step = float(double(b) - double(a)) * t;
  // With a = 2, b = 10 and t = 0.4, step = 3.2, which truncates to 3, giving frame 5. With a = 10
  // and b = 2, step = -3.2 truncates towards zero to -3, giving frame 7.
  return ClampFrame(double(a) + std::trunc(double(step)), frameCount);
}

FrameBlend SelectBlendFrames(int a, int b, float t, bool interpolate, int frameCount) {
  FrameBlend blend;
  if (!interpolate) {
    // Without interpolation, t passes through as the weight unchecked; only the frames are
    // clamped.
    blend.x = ClampFrame(a, frameCount);
    blend.y = ClampFrame(b, frameCount);
    blend.weight = t;
    return blend;
  }
  float w = t;
  // Values outside 0..1 wrap: 1.25 becomes 0.25, and -0.75 becomes |-0.75| = 0.75.
  if (w > 1 || w < 0) w = float(std::fabs(std::fmod(double(t), 1.0)));
  if (std::isnan(w)) w = 0;
  const float p = float(double(a) + double(float(double(b) - double(a)) * w));
  const double i = std::trunc(double(p));
  // When a equals b, both frames stay a and the weight stays 0.
  double x = a, y = a;
  if (a < b) {
    // With a = 2, b = 6 and w = 0.3: p = 3.2 and i = 3, so x = 4, y = 3 and weight = 0.8. The
    // vertices are drawn at 4 + 0.8 x (3 - 4) = 3.2.
    x = i + 1;
    y = i;
    blend.weight = float(1.0 - (double(p) - i));
  } else if (a > b) {
    // With a = 6, b = 2 and w = 0.3: p = 4.8 and i = 4, so x = 4, y = 5 and weight = 0.8, which
    // gives 4.8.
    x = i;
    y = i + 1;
    blend.weight = float(double(p) - i);
  }
  blend.x = ClampFrame(x, frameCount);
  blend.y = ClampFrame(y, frameCount);
  return blend;
}

bool SphereOutsidePlanes(const MeshFrame& frame, const Matrix4& composed, const Plane planes[6]) {
  const Vector3 centre = TransformPoint(composed, {frame.centre[0], frame.centre[1], frame.centre[2]});
  const float shortest =
      std::min({ColumnLength(composed, 0), ColumnLength(composed, 1), ColumnLength(composed, 2)});
  const float radius = frame.radius * shortest;
  for (int i = 0; i < 6; ++i) {
    const Plane& plane = planes[i];
    // A single plane with the centre at or beyond -radius on its negative side is enough to cull
    // the frame.
    if (plane.a * centre.x + plane.b * centre.y + plane.c * centre.z + plane.d <= -radius) return true;
  }
  return false;
}

Vector3 IntoPartCoordinates(const Matrix4& composed, Vector3 point) {
  return TransformPoint(RigidInverse(composed), point);
}

void RefreshDrawVertices(MeshObject& part, const FrameBlend& blend, const PartLight& light,
                         float du, float dv) {
  const GrowArray<MeshVertex>& from = part.frames[blend.x].triangles;
  const GrowArray<MeshVertex>& to = part.frames[blend.y].triangles;
  const float w = blend.weight;
  // The count is bounded by drawVertices and frame x, and also by frame y when blending, so no
  // list is read past its end.
  int count = std::min(part.drawVertices.Count(), from.Count());
  if (w != 0) count = std::min(count, to.Count());
  for (int i = 0; i < count; ++i) {
    MeshVertex& vertex = part.drawVertices[i];
    const MeshVertex& source = from[i];
    // The whole record is copied from frame x first. Texture coordinates, colour and tangents are
    // therefore frame x's, and last draw's offsets are discarded before du and dv are added.
    vertex = source;
    // A zero weight never touches frame y, so frame y may then be shorter.
    if (w != 0) {
      const MeshVertex& target = to[i];
      vertex.x = source.x + w * (target.x - source.x);
      vertex.y = source.y + w * (target.y - source.y);
      vertex.z = source.z + w * (target.z - source.z);
      vertex.nx = source.nx + w * (target.nx - source.nx);
      vertex.ny = source.ny + w * (target.ny - source.ny);
      vertex.nz = source.nz + w * (target.nz - source.nz);
    }
    if (light.kind != ShadowLightKind::None) ApplyLight(vertex, source, light);
    vertex.u += du;
    vertex.v += dv;
  }
}

float CelOutlineWidth(Vector3 cameraInPart, const MeshFrame& frame, float fovTangent,
                      const Matrix4& composed, int level) {
  const Vector3 fromCentre = cameraInPart - Vector3{frame.centre[0], frame.centre[1], frame.centre[2]};
  const float squared = Dot(fromCentre, fromCentre);
  // A camera at or near the centre gives distance 0, and so width 0.
  const float distance = double(squared) > 1e-7 ? std::sqrt(squared) : 0.0f;
  // For example, distance 100 and fovTangent 0.5 give a width of 0.15.
  float width = distance * fovTangent * 0.003f;
  if (HasLinearPart(composed)) {
    const float mean =
        (ColumnLength(composed, 0) + ColumnLength(composed, 1) + ColumnLength(composed, 2)) / 3;
    // The loop runs level + 1 times. At level 0 with a mean scale of 2, 0.15 becomes 0.0375; a
    // negative level divides nothing.
    for (int i = 0; i <= level; ++i) width /= mean * mean;
  }
  return width;
}
