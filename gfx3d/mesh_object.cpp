/*
 * Copies, moves and empties mesh records along with the OpenGL names they hold. Frames copy
 * through Assign. MeshObject copies every list, including its display-list names, and a move hands
 * the lists over and zeroes the source's normalsState. MeshObjectX adds its buffers, ramp texture
 * and edge lists. ReleaseOwnGLObjects zeroes each name after releasing it, so a later call or the
 * destructor releases nothing twice.
 */
#include "gfx3d/mesh_object.h"

#include <utility>

#include "gfx3d/gl_names.h"

namespace {

template <typename T>
void Empty(GrowArray<T>& array, bool freeStorage) {
  if (freeStorage) {
    // Free releases the storage; Clear only empties the array for refilling.
    array.Free();
  } else {
    array.Clear();
  }
}

// Reserves room for the source's elements, then appends copies of them in order.
template <typename T>
void AssignElements(GrowArray<T>& target, const GrowArray<T>& source) {
  // Reserving before emptying lets the appends below fill existing capacity.
  target.Reserve(source.Count());
  target.Clear();
  for (const T& element : source) target.Append(element);
}

}  // namespace

void MeshFrame::Assign(const MeshFrame& other) {
  AssignElements(buildVertices, other.buildVertices);
  AssignElements(triangles, other.triangles);
  AssignElements(packed, other.packed);
  // The fixed per-axis arrays are copied element by element.
  for (int axis = 0; axis < 3; ++axis) {
    offset[axis] = other.offset[axis];
    scale[axis] = other.scale[axis];
    centre[axis] = other.centre[axis];
  }
  radius = other.radius;
}

void MeshFrame::ClearKeepingStorage() {
  buildVertices.Clear();
  triangles.Clear();
  packed.Clear();
}

void MeshObject::Clear(bool full) {
  // Free afterwards drops the names, so a second Clear releases no display lists.
  if (displayLists.Count() > 0) ReleaseGLDisplayLists(displayLists.Data(), displayLists.Count());
  displayLists.Free();
  Empty(uList, full);
  Empty(vList, full);
  Empty(palette, full);
  Empty(drawVertices, full);
  if (full) {
    frames.Free();
  } else {
    for (MeshFrame& frame : frames) frame.ClearKeepingStorage();
    frames.Clear();
  }
  // Resetting to 0 lets ComputeNormals compute normals again for new contents.
  normalsState = 0;
}

void MeshObject::CopyFrom(const MeshObject& other) {
  AssignElements(frames, other.frames);
  AssignElements(drawVertices, other.drawVertices);
  AssignElements(uList, other.uList);
  AssignElements(vList, other.vList);
  AssignElements(palette, other.palette);
  normalsState = other.normalsState;
  AssignElements(displayLists, other.displayLists);
}

void MeshObject::TakeFrom(MeshObject& other) {
  frames = std::move(other.frames);
  drawVertices = std::move(other.drawVertices);
  uList = std::move(other.uList);
  vList = std::move(other.vList);
  palette = std::move(other.palette);
  // std::exchange leaves the source's normalsState at 0.
  normalsState = std::exchange(other.normalsState, 0);
  displayLists = std::move(other.displayLists);
}

void MeshObjectX::Clear(bool full) {
  // The base runs first, releasing display lists and emptying the shared lists; the edge data and
  // this part's GL objects follow.
  MeshObject::Clear(full);
  Empty(edgeList, full);
  Empty(edgeFlags, full);
  ReleaseOwnGLObjects();
}

void MeshObjectX::ReleaseOwnGLObjects() {
  if (staticBuffer != 0) ReleaseGLBuffers(&staticBuffer, 1);
  if (streamBuffer != 0) ReleaseGLBuffers(&streamBuffer, 1);
  if (rampTexture != 0) ReleaseGLTextures(&rampTexture, 1);
  // The names are zeroed so the destructor and later Clears skip them.
  staticBuffer = streamBuffer = rampTexture = 0;
}

void MeshObjectX::CopyPartFields(const MeshObjectX& other) {
  // GL names are copied as they are, so both parts name the same buffers and texture.
  staticBuffer = other.staticBuffer;
  streamBuffer = other.streamBuffer;
  hasColours = other.hasColours;
  rampTexture = other.rampTexture;
  rampScale = other.rampScale;
  AssignElements(edgeList, other.edgeList);
  AssignElements(edgeFlags, other.edgeFlags);
  ta = other.ta;
  tb = other.tb;
}

void MeshObjectX::TakePartFields(MeshObjectX& other) {
  // std::exchange leaves 0 in the source, so its destructor's ReleaseOwnGLObjects releases
  // nothing.
  staticBuffer = std::exchange(other.staticBuffer, 0);
  streamBuffer = std::exchange(other.streamBuffer, 0);
  hasColours = other.hasColours;
  rampTexture = std::exchange(other.rampTexture, 0);
  rampScale = other.rampScale;
  edgeList = std::move(other.edgeList);
  edgeFlags = std::move(other.edgeFlags);
  ta = other.ta;
  tb = other.tb;
}
