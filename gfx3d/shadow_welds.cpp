#include "gfx3d/shadow_welds.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "gfx3d/mesh_quantise.h"

namespace {

bool SamePlace(Vector3 a, Vector3 b) {
  return std::fabs(a.x - b.x) < kShadowWeldDistance && std::fabs(a.y - b.y) < kShadowWeldDistance &&
         std::fabs(a.z - b.z) < kShadowWeldDistance;
}

// A position with a coordinate that is not finite is at no distance below the weld distance
// from anything (the difference is infinite or not a number).
bool Finite(Vector3 p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Packed positions are filed in cubic cells several weld distances wide. A position that a
// corner welds to lies less than twice the weld distance from it on every axis, however the
// float difference rounds, and so in the cells that this reach touches: one or two per axis.
// The weld test itself still decides, so the first packed vertex found is the one every
// comparison in order would find.
constexpr double kCellWidth = 8.0 * double(kShadowWeldDistance);
constexpr double kReach = 2.0 * double(kShadowWeldDistance);
// Cell numbers are bounded so that far-off coordinates do not overflow them; bounding keeps
// their order, so neighbouring positions still fall in the same or neighbouring cells.
constexpr double kFarthestCell = 1e15;

int64_t CellNumber(double coordinate) {
  const double cell = std::floor(coordinate / kCellWidth);
  return int64_t(std::fmax(-kFarthestCell, std::fmin(cell, kFarthestCell)));
}

struct Cell {
  int64_t x, y, z;
  bool operator==(const Cell& other) const { return x == other.x && y == other.y && z == other.z; }
};

struct CellHash {
  size_t operator()(const Cell& cell) const {
    uint64_t h = uint64_t(cell.x) * 0x9E3779B97F4A7C15u;
    h ^= uint64_t(cell.y) * 0xC2B2AE3D27D4EB4Fu;
    h ^= uint64_t(cell.z) * 0x165667B19E3779F9u;
    return size_t(h ^ (h >> 31));
  }
};

// The cells that positions within reach of the coordinate lie in, on one axis.
struct CellSpan {
  int64_t low, high;
};
CellSpan SpanAround(float coordinate) {
  return {CellNumber(double(coordinate) - kReach), CellNumber(double(coordinate) + kReach)};
}

Cell CellOf(Vector3 p) { return {CellNumber(p.x), CellNumber(p.y), CellNumber(p.z)}; }

bool SamePosition(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

class PackedPositionCells {
 public:
  explicit PackedPositionCells(const MeshFrame& frame) {
    const int count = frame.packed.Count();
    positions_.reserve(size_t(count));
    nextInCell_.assign(size_t(count), kNoShadowWeld);
    firstInCell_.reserve(size_t(count));
    for (int k = 0; k < count; ++k) {
      positions_.push_back(DecodePackedPosition(frame, frame.packed[k]));
      File(k);
    }
  }

  // The number of the first packed vertex at the position's place, or kNoShadowWeld.
  int FirstAt(Vector3 p) const {
    if (!Finite(p)) return kNoShadowWeld;
    const CellSpan xs = SpanAround(p.x), ys = SpanAround(p.y), zs = SpanAround(p.z);
    int first = kNoShadowWeld;
    for (int64_t x = xs.low; x <= xs.high; ++x) {
      for (int64_t y = ys.low; y <= ys.high; ++y) {
        for (int64_t z = zs.low; z <= zs.high; ++z) first = FirstInCell({x, y, z}, p, first);
      }
    }
    return first;
  }

 private:
  // The lower of first and the first packed vertex of the cell at p's place.
  int FirstInCell(const Cell& cell, Vector3 p, int first) const {
    const auto filed = firstInCell_.find(cell);
    if (filed == firstInCell_.end()) return first;
    for (int k = filed->second; k != kNoShadowWeld; k = nextInCell_[size_t(k)]) {
      if ((first == kNoShadowWeld || k < first) && SamePlace(positions_[size_t(k)], p)) first = k;
    }
    return first;
  }

  // Files packed vertex k in its cell, unless an earlier one lies at the very same position:
  // that one always welds first.
  void File(int k) {
    const Vector3 p = positions_[size_t(k)];
    if (!Finite(p)) return;
    int& head = firstInCell_.try_emplace(CellOf(p), kNoShadowWeld).first->second;
    for (int other = head; other != kNoShadowWeld; other = nextInCell_[size_t(other)]) {
      if (SamePosition(positions_[size_t(other)], p)) return;
    }
    nextInCell_[size_t(k)] = head;
    head = k;
  }

  std::vector<Vector3> positions_;
  std::vector<int> nextInCell_;
  std::unordered_map<Cell, int, CellHash> firstInCell_;
};

}  // namespace

std::vector<int> WeldShadowCorners(const MeshFrame& frame) {
  const PackedPositionCells cells(frame);
  std::vector<int> welds;
  welds.reserve(size_t(frame.triangles.Count()));
  for (const MeshVertex& corner : frame.triangles) {
    welds.push_back(cells.FirstAt({corner.x, corner.y, corner.z}));
  }
  return welds;
}
