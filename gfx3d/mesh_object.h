#pragma once
// The 3D object records: a part (MeshObjectX) is a MeshObject of one or more animation frames
// (MeshFrame) that share one palette and one list of texture coordinates. Every list is a
// GrowArray with the default growth values.
//
// Copying a part copies its records but not its OpenGL objects: the copy names the same display
// lists, buffers and texture. Moving a part (as a growing part array does) hands the GL objects
// over, so the moved-from part releases nothing.
#include <cstdint>

#include "runtime/grow_array.h"
#include "gfx3d/mesh_vertex.h"

struct MeshFrame {
  GrowArray<MeshVertex> buildVertices;  // the stream while building or reading text; packing empties it
  GrowArray<MeshVertex> triangles;      // the decoded triangle list, three records a triangle
  GrowArray<PackedVertex> packed;       // the stored stream
  float offset[3] = {0, 0, 0};          // quantisation: value = (byte - offset) x scale
  float scale[3] = {0, 0, 0};
  float radius = 0;                     // bounding sphere
  float centre[3] = {0, 0, 0};

  MeshFrame() = default;
  MeshFrame(const MeshFrame& other) { Assign(other); }
  MeshFrame(MeshFrame&&) noexcept = default;
  MeshFrame& operator=(const MeshFrame& other) {
    if (this != &other) Assign(other);
    return *this;
  }
  MeshFrame& operator=(MeshFrame&&) noexcept = default;

  // Becomes a copy of other, reusing this frame's storage where it is large enough.
  void Assign(const MeshFrame& other);
  // Empties the three lists, keeping their storage.
  void ClearKeepingStorage();
};

class MeshObject {
 public:
  MeshObject() = default;
  MeshObject(const MeshObject& other) { CopyFrom(other); }
  MeshObject(MeshObject&& other) noexcept { TakeFrom(other); }
  MeshObject& operator=(const MeshObject& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  MeshObject& operator=(MeshObject&& other) noexcept {
    if (this != &other) {
      Clear(true);
      TakeFrom(other);
    }
    return *this;
  }
  ~MeshObject() { Clear(true); }

  // Makes the drawable form; a plain MeshObject has none.
  virtual void Build() {}

  // Empties the object. Display lists are always released. With full, all storage is freed;
  // without it, the lists and every frame keep their storage for refilling.
  void Clear(bool full);

  // Copies the records; display-list names are shared, not duplicated.
  void CopyFrom(const MeshObject& other);

  // Quantises every frame's build stream into its packed form (positions on the frame's grid,
  // colours into the palette, normals into the normal table) and empties the build streams.
  // uList and vList are refilled from frame 0; normalsState returns to 0.
  void PackVertices();

  // Writes the part as a binary .ddd file with this build's entry size: 1, or 0 after the
  // build's "can't write to file" report when it cannot be created.
  int SaveDDD(const char* name) const;
  // Reads a binary .ddd file of this build's entry size, or the text form: 1, or 0 with the part
  // empty after the build's "# read error" report (or silently when the file does not open).
  int LoadDDD(const char* name);

  // Computes packed normals (once, while normalsState is 0) and tangents with binormals (once,
  // while frame 0's first entry has none) from the triangles of each frame, then rebuilds the
  // drawable form. With weld, vertices at one packed position share one normal.
  void ComputeNormals(bool normals, bool weld, bool tangents);

  GrowArray<MeshFrame> frames;
  GrowArray<MeshVertex> drawVertices;  // working copy of frame 0's triangles, drawn for every frame
  GrowArray<float> uList;              // texture coordinates per stream position (from frame 0)
  GrowArray<float> vList;              // v as stored in files; decoding negates it
  GrowArray<uint32_t> palette;         // distinct colour words in order of first use
  int32_t normalsState = 0;            // 1 once packed normals are computed
  GrowArray<uint32_t> displayLists;    // one per frame

 private:
  void TakeFrom(MeshObject& other);
};

// One edge of a part's triangles for shadow volumes (gfx3d/shadow_edges.h): the triangle on its
// other side and whether it lies on the silhouette the light sees.
inline constexpr int32_t kNoNeighbour = -1;
struct ShadowEdge {
  int32_t neighbour = kNoNeighbour;
  uint8_t silhouette = 0;
};
static_assert(sizeof(ShadowEdge) == 8, "edges are 8-byte records");

class MeshObjectX final : public MeshObject {
 public:
  MeshObjectX() = default;
  MeshObjectX(const MeshObjectX& other) : MeshObject(other) { CopyPartFields(other); }
  MeshObjectX(MeshObjectX&& other) noexcept : MeshObject(std::move(other)) { TakePartFields(other); }
  MeshObjectX& operator=(const MeshObjectX& other) {
    if (this != &other) {
      CopyFrom(other);
      CopyPartFields(other);
    }
    return *this;
  }
  MeshObjectX& operator=(MeshObjectX&& other) noexcept {
    if (this != &other) {
      Clear(true);
      MeshObject::operator=(std::move(other));
      TakePartFields(other);
    }
    return *this;
  }
  ~MeshObjectX() { ReleaseOwnGLObjects(); }

  // The drawable form: every frame's triangles, drawVertices as frame 0's, hasColours, and the
  // build's display lists (those of an earlier build released). Nothing for a part without
  // frames.
  void Build() override;

  // MeshObject::Clear, then the edge data emptied (freed with full) and the buffers and ramp
  // texture released.
  void Clear(bool full);

  // The bounding sphere of every frame from its triangle list; a frame without triangles gets
  // radius 0 around the origin.
  void ComputeFrameBounds();

  uint32_t staticBuffer = 0;  // frame 0's triangles where buffer objects exist
  uint32_t streamBuffer = 0;  // drawVertices where buffer objects exist
  int32_t hasColours = 0;     // the palette holds a colour other than white
  uint32_t rampTexture = 0;   // cel-shading ramp
  float rampScale = 0;        // palette index to ramp coordinate
  GrowArray<ShadowEdge> edgeList;   // three per triangle of frame 0, for shadow volumes
  GrowArray<uint8_t> edgeFlags;     // per triangle: faces the shadow light
  int32_t ta = -1;  // first and second texture: indices into the slot's texture names, -1 none
  int32_t tb = -1;

 private:
  void CopyPartFields(const MeshObjectX& other);
  void TakePartFields(MeshObjectX& other);
  void ReleaseOwnGLObjects();
};
