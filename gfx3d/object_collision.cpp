// Collision and picking of object slots: query shapes in world coordinates are moved once per
// part into the part's own coordinates, rejected against the frame's bounding sphere, then
// tested against the frame's triangles as they are stored.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "gfx3d/collision_geometry.h"
#include "gfx3d/rainbows3d.h"

namespace {

// The frame of a part that can be tested, or null: frames the part does not have and frames
// without a whole triangle never hit.
const MeshFrame* TestableFrame(const MeshObjectX& part, int f) {
  if (f < 0 || f >= part.frames.Count()) return nullptr;
  const MeshFrame& frame = part.frames[f];
  return frame.triangles.Count() > 2 ? &frame : nullptr;
}

Vector3 Position(const MeshVertex& vertex) { return {vertex.x, vertex.y, vertex.z}; }
Vector3 Centre(const MeshFrame& frame) { return {frame.centre[0], frame.centre[1], frame.centre[2]}; }

// Calls test(vertices) for each whole triangle of the frame until it returns true. A list whose
// count is not a multiple of three has an incomplete last triangle, which is not read.
template <typename Test>
bool AnyTriangle(const MeshFrame& frame, Test test) {
  const GrowArray<MeshVertex>& list = frame.triangles;
  for (int k = 0; k + 2 < list.Count(); k += 3) {
    const Vector3 v[3] = {Position(list[k]), Position(list[k + 1]), Position(list[k + 2])};
    if (test(v)) return true;
  }
  return false;
}

// The best ray hit over triangles and parts: the nearest in front of the origin, else the one
// behind it closest to the origin; 0 stands for no hit.
class NearestRayHit {
 public:
  void Add(float t) {
    if (t > 0 && (ahead_ == 0 || t < ahead_)) ahead_ = t;
    if (t < 0 && (behind_ == 0 || t > behind_)) behind_ = t;
  }
  float Result() const { return ahead_ != 0 ? ahead_ : behind_; }

 private:
  float ahead_ = 0, behind_ = 0;
};

float SquaredDistance(Vector3 a, Vector3 b) { return Dot(a - b, a - b); }

// sqrt(x) estimated from the float's bits: the exponent halved by a logical shift.
float BitHalvingSquareRoot(float x) {
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  bits = ((bits - 0x3F800000u) >> 1) + 0x3F800000u;
  float root;
  std::memcpy(&root, &bits, sizeof root);
  return root;
}

constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

}  // namespace

// The level's composed matrix is the one OpenGL would hold after loading the identity and
// multiplying it on, so it is taken as it is stored rather than read back from GL.
int Rainbows3D::PartHitsBox(const MeshObjectX& part, int f, Vector3 c, Vector3 a1, Vector3 a2,
                            Vector3 a3) {
  const MeshFrame* frame = TestableFrame(part, f);
  if (!frame) return 0;
  ComposeLevelTransform();
  const Matrix4 worldToPart = RigidInverse(CurrentLevel().composed);
  const Vector3 centre = TransformPoint(worldToPart, c);
  const Vector3 span = a1 + a2 + a3;
  // The box's and the frame's radii are compared by their squares added, not the squared sum.
  if (SquaredDistance(centre, Centre(*frame)) > Dot(span, span) + frame->radius * frame->radius) {
    return 0;
  }
  const Vector3 b1 = TransformPoint(worldToPart, c + a1) - centre;
  const Vector3 b2 = TransformPoint(worldToPart, c + a2) - centre;
  const Vector3 b3 = TransformPoint(worldToPart, c + a3) - centre;
  return AnyTriangle(*frame, [&](const Vector3* v) {
    return OrientedBoxHitsTriangle(centre, b1, b2, b3, v[0], v[1], v[2]) == 1;
  });
}

int Rainbows3D::ObjectHitsBox(int n, int f, Vector3 c, Vector3 a1, Vector3 a2, Vector3 a3) {
  const ObjectSlot* slot = Slot(n);
  if (!slot) return 0;
  for (const MeshObjectX& part : slot->parts) {
    if (PartHitsBox(part, f, c, a1, a2, a3)) return 1;
  }
  return 0;
}

int Rainbows3D::PartHitsSphere(const MeshObjectX& part, int f, Vector3 centre, float radius) {
  const MeshFrame* frame = TestableFrame(part, f);
  if (!frame) return 0;
  ComposeLevelTransform();
  const Vector3 c = TransformPoint(RigidInverse(CurrentLevel().composed), centre);
  const float reach = radius + frame->radius;
  if (SquaredDistance(c, Centre(*frame)) > reach * reach) return 0;
  if (SquaredDistance(c, Position(frame->triangles[0])) <= radius * radius) return 1;
  return AnyTriangle(*frame, [&](const Vector3* v) { return SphereHitsTriangle(v, c, 3, radius) == 1; });
}

int Rainbows3D::ObjectHitsSphere(int n, int f, Vector3 centre, float radius) {
  const ObjectSlot* slot = Slot(n);
  if (!slot) return 0;
  for (const MeshObjectX& part : slot->parts) {
    if (PartHitsSphere(part, f, centre, radius)) return 1;
  }
  return 0;
}

float Rainbows3D::RayHitPart(const MeshObjectX& part, int f, Vector3 origin, Vector3 direction) {
  const MeshFrame* frame = TestableFrame(part, f);
  if (!frame) return 0;
  const Vector3 end = origin + NormalisedDirection(direction);
  ComposeLevelTransform();
  const Matrix4 worldToPart = RigidInverse(CurrentLevel().composed);
  const Vector3 from = TransformPoint(worldToPart, origin), to = TransformPoint(worldToPart, end);
  NearestRayHit nearest;
  AnyTriangle(*frame, [&](const Vector3* v) {
    nearest.Add(RayHitsTriangle(v, from, to));
    return false;
  });
  return nearest.Result();
}

float Rainbows3D::RayHitObject(int n, int f, Vector3 origin, Vector3 direction) {
  const ObjectSlot* slot = Slot(n);
  if (!slot) return 0;
  NearestRayHit nearest;
  for (const MeshObjectX& part : slot->parts) nearest.Add(RayHitPart(part, f, origin, direction));
  return nearest.Result();
}

int Rainbows3D::ConeHitsPart(const MeshObjectX& part, int f, Vector3 apex, Vector3 direction,
                             float halfAngle) {
  const MeshFrame* frame = TestableFrame(part, f);
  if (!frame) return 0;
  const float angle = halfAngle * kDegreesToRadians;
  const Vector3 axis = NormalisedDirection(direction * 10000.0f);
  const Vector3 toCentre = Centre(*frame) - apex;
  const float along = Dot(axis, toCentre);
  const float radiusSquared = frame->radius * frame->radius;
  if (along >= 0) {
    const float coneRadius = BitHalvingSquareRoot(along * along) * std::tan(angle);
    const Vector3 offAxis = axis * along - toCentre;
    if (coneRadius * coneRadius + radiusSquared < Dot(offAxis, offAxis)) return 0;
  } else if (Dot(toCentre, toCentre) > radiusSquared) {
    return 0;
  }
  ComposeLevelTransform();
  const Matrix4 worldToPart = RigidInverse(CurrentLevel().composed);
  const Vector3 partApex = TransformPoint(worldToPart, apex);
  const Vector3 partAxis = TransformPoint(worldToPart, apex + axis) - partApex;
  const float cosine = std::cos(angle);
  return AnyTriangle(*frame, [&](const Vector3* v) {
    return ConeHitsTriangle(partAxis, partApex, cosine, v) == 1;
  });
}

float Rainbows3D::ConeHitsObject(int n, int f, Vector3 apex, Vector3 direction, float halfAngle) {
  const ObjectSlot* slot = Slot(n);
  if (!slot) return 0;
  for (const MeshObjectX& part : slot->parts) {
    if (ConeHitsPart(part, f, apex, direction, halfAngle)) return 1.0f;
  }
  return 0.0f;
}
