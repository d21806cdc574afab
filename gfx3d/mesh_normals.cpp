#include <cmath>
#include <vector>

#include "gfx3d/mesh_object.h"
#include "gfx3d/mesh_quantise.h"
#include "gfx3d/packed_normal_table.h"

namespace {

enum class Primitive { kTriangles, kStrip, kFan };

Primitive PrimitiveOfBreak(uint32_t word) {
  if (word == kBreakTriangles) return Primitive::kTriangles;
  if (word == kBreakFan) return Primitive::kFan;
  return Primitive::kStrip;
}

// The sums of face directions for the stream entries that share one key.
struct UniqueVertex {
  int32_t key = 0;
  Vector3 normal;
  Vector3 tangent;
  Vector3 binormal;
};

struct Corner {
  Vector3 position;
  float u = 0, v = 0;
  int unique = 0;
};

// Walks one frame's stream, sums every triangle's directions into the unique vertices of its
// corners and notes each entry's unique vertex.
class FaceAccumulator {
 public:
  FaceAccumulator(const MeshObject& part, bool weld, bool tangents, int firstCapacity)
      : part_(part), weld_(weld), tangents_(tangents), unique_(128, firstCapacity) {}

  // Each frame starts afresh, so an animation frame's directions are those of its own faces.
  void AccumulateFrame(const MeshFrame& frame) {
    unique_.Clear();
    primitive_ = Primitive::kTriangles;
    uniqueOfEntry_.assign(static_cast<size_t>(frame.packed.Count()), 0);
    cornerCount_ = 0;
    parity_ = 0;
    for (int j = 0; j < frame.packed.Count(); ++j) TakeEntry(frame, j);
  }

  int UniqueOfEntry(int j) const { return uniqueOfEntry_[static_cast<size_t>(j)]; }
  // A break record's entry names unique vertex 0, which a stream of breaks only lacks.
  const UniqueVertex& Unique(int index) const {
    static const UniqueVertex kNone;
    return index < unique_.Count() ? unique_[index] : kNone;
  }

 private:
  bool IsBreak(const PackedVertex& entry, uint32_t* word) const {
    if (entry.paletteIndex >= part_.palette.Count()) return false;
    *word = part_.palette[entry.paletteIndex];
    return !IsColourWord(*word);
  }

  void TakeEntry(const MeshFrame& frame, int j) {
    const PackedVertex& entry = frame.packed[j];
    uint32_t word = 0;
    if (IsBreak(entry, &word)) {
      primitive_ = PrimitiveOfBreak(word);
      cornerCount_ = 0;
      parity_ = 0;
      return;
    }
    Corner& corner = corners_[cornerCount_];
    corner.position = DecodePackedPosition(frame, entry);
    if (tangents_) {
      corner.u = j < part_.uList.Count() ? part_.uList[j] : 0.0f;
      corner.v = j < part_.vList.Count() ? -part_.vList[j] : 0.0f;
    }
    const int32_t key = weld_ ? entry.px + 256 * entry.py + 65536 * entry.pz : j;
    corner.unique = FindOrAddUnique(key);
    uniqueOfEntry_[static_cast<size_t>(j)] = corner.unique;
    if (++cornerCount_ == 3) CompleteTriangle();
  }

  // Searched from the newest entry back: strip neighbours are found after a few steps.
  int FindOrAddUnique(int32_t key) {
    for (int i = unique_.Count() - 1; i >= 0; --i) {
      if (unique_[i].key == key) return i;
    }
    UniqueVertex fresh;
    fresh.key = key;
    unique_.Append(fresh);
    return unique_.Count() - 1;
  }

  // The triangles are those the drawable form draws: every second strip triangle is flipped.
  void CompleteTriangle() {
    bool flipped = false;
    if (primitive_ == Primitive::kTriangles) {
      cornerCount_ = 0;
    } else {
      flipped = primitive_ == Primitive::kStrip && parity_ == 1;
      parity_ ^= 1;
      cornerCount_ = 2;
    }
    const Vector3 p0 = corners_[0].position, p1 = corners_[1].position, p2 = corners_[2].position;
    Vector3 face = Cross(p2 - p1, p1 - p0);
    if (flipped) face = face * -1.0f;
    for (const Corner& corner : corners_) unique_[corner.unique].normal = unique_[corner.unique].normal + face;
    if (tangents_) AddTangents();
    if (primitive_ == Primitive::kStrip) corners_[0] = corners_[1];
    if (primitive_ != Primitive::kTriangles) corners_[1] = corners_[2];
  }

  // The surface derivatives along u and v. A triangle whose texture mapping is degenerate has
  // none and adds nothing.
  void AddTangents() {
    const Corner &c0 = corners_[0], &c1 = corners_[1], &c2 = corners_[2];
    const float du1 = c1.u - c0.u, dv1 = c1.v - c0.v;
    const float du2 = c2.u - c0.u, dv2 = c2.v - c0.v;
    const float c = du1 * dv2 - dv1 * du2;
    if (!(std::fabs(c) > 0.00001f)) return;
    const Vector3 e1 = c1.position - c0.position, e2 = c2.position - c0.position;
    const Vector3 alongU = (e2 * dv1 - e1 * dv2) * (-1.0f / c);
    const Vector3 alongV = (e1 * du2 - e2 * du1) * (-1.0f / c);
    for (const Corner& corner : corners_) {
      UniqueVertex& target = unique_[corner.unique];
      target.tangent = target.tangent + alongU;
      target.binormal = target.binormal + alongV;
    }
  }

  const MeshObject& part_;
  const bool weld_;
  const bool tangents_;
  GrowArray<UniqueVertex> unique_;
  std::vector<int> uniqueOfEntry_;
  Primitive primitive_ = Primitive::kTriangles;
  Corner corners_[3];
  int cornerCount_ = 0;
  int parity_ = 0;
};

uint8_t PackedDirection(Vector3 sum) { return NearestNormalIndex(NormalisedDirection(sum)); }

// Room for frame 0's stream from the start where the default first capacity is too small.
int UniqueFirstCapacity(const MeshObject& part) {
  const int n = part.frames[0].packed.Count() + 1;
  return n > 512 ? (n & ~127) + 128 : 512;
}

}  // namespace

void MeshObject::ComputeNormals(bool normals, bool weld, bool tangents) {
  if (frames.Count() == 0 || frames[0].packed.Count() == 0) return;
  const PackedVertex& first = frames[0].packed[0];
  const bool computeNormals = normals && normalsState == 0;
  const bool computeTangents = tangents && first.tangentIndex == 0 && first.binormalIndex == 0;
  if (!computeNormals && !computeTangents) return;
  normalsState = 1;

  FaceAccumulator faces(*this, weld, computeTangents, UniqueFirstCapacity(*this));
  for (MeshFrame& frame : frames) {
    faces.AccumulateFrame(frame);
    for (int j = 0; j < frame.packed.Count(); ++j) {
      const UniqueVertex& sums = faces.Unique(faces.UniqueOfEntry(j));
      PackedVertex& entry = frame.packed[j];
      if (computeNormals) entry.normalIndex = PackedDirection(sums.normal);
      if (computeTangents) {
        entry.binormalIndex = PackedDirection(sums.binormal);
        entry.tangentIndex = PackedDirection(sums.tangent);
      }
    }
  }
  Build();
}
