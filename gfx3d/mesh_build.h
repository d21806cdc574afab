#pragma once
// The drawable form of a part: every frame's packed stream decoded into a plain triangle list,
// three records a triangle, which drawing, the face queries and the collision tests read.
#include <cstdint>

#include "gfx3d/mesh_object.h"
#include "runtime/build_target.h"

// The vertex colour of a palette word. The handheld reads the word like an engine colour
// 0xBBGGRR, so its channels are scaled to 253 once more (0x00FDFDFD gives 0x00FBFBFB); the
// desktop keeps the word and takes its bytes / 255. Words above the colour range are white.
VertexColour PaletteVertexColour(uint32_t word, BuildTarget target);

// Fills every frame's triangles from its packed stream (break words switch between triangle
// lists, strips and fans) and makes drawVertices a copy of frame 0's. A stream entry whose
// palette index lies outside the palette is a white vertex, and one beyond the texture
// coordinates has u = v = 0, so a part whose lists disagree still decodes within them.
void DecodeTriangles(MeshObject& part, BuildTarget target);

// 1 when the palette holds a colour other than 0x00FFFFFF (break words are no colours).
int32_t PaletteHasColours(const GrowArray<uint32_t>& palette);

// Per build: the handheld compiles one display list per frame from its triangles (releasing
// the lists of an earlier build first); the desktop draws from arrays and makes none.
void CompileFrameDisplayLists(MeshObjectX& part);
