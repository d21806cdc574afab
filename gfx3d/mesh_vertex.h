#pragma once
// The vertex records of 3D objects: the full vertex that streams and triangle lists hold, the
// packed 8-byte form that frames store, and the colour words that both carry.
#include <cstdint>

// One vertex of a vertex stream or of a triangle list. A record whose colour word is a break
// word starts a new primitive and carries no geometry.
struct MeshVertex {
  float x = 0, y = 0, z = 0;
  float nx = 0, ny = 0, nz = 0;
  float u = 0, v = 0;
  float lightVector[3] = {0, 0, 0};  // light direction in the tangent frame, mapped to 0..1
  float tangent[3] = {0, 0, 0};      // surface direction in which u grows
  float binormal[3] = {0, 0, 0};     // surface direction in which v grows
  uint32_t colour = 0;
  uint8_t paletteIndex = 0;
  float r = 0, g = 0, b = 0;
};

// The stored form of one stream entry: position on the frame's quantisation grid, directions as
// indices into PackedNormalTable, colour as an index into the part's palette.
struct PackedVertex {
  uint8_t px = 0, py = 0, pz = 0;
  uint8_t normalIndex = 0, tangentIndex = 0, binormalIndex = 0;
  uint8_t unused = 0;
  uint8_t paletteIndex = 0;
};
static_assert(sizeof(PackedVertex) == 8, "packed vertices are 8-byte file entries");

// Colour words of the break records: the primitive that the following vertices form.
inline constexpr uint32_t kBreakTriangles = 0xFFFFFFFF;
inline constexpr uint32_t kBreakStrip = 0xFFFFFFFE;
inline constexpr uint32_t kBreakFan = 0xFFFFFFFD;
// Words at or below this are colours; above it they are kept as given.
inline constexpr uint32_t kLastColourWord = 0xFFFFFFFB;

inline bool IsColourWord(uint32_t word) { return word <= kLastColourWord; }

// A vertex colour: the colour word and its components 0..1.
struct VertexColour {
  uint32_t word = 0;
  float r = 1, g = 1, b = 1;
};

// The vertex colour of an engine colour 0xBBGGRR. Channels are scaled by 253 into the word, so
// white gives 0x00FDFDFD; a value above the colour range stays as it is, with white components.
VertexColour VertexColourOf(uint32_t bbggrr);

// A zero-filled break record of the given break word with white components.
MeshVertex BreakRecord(uint32_t breakWord);

void SetColour(MeshVertex& vertex, const VertexColour& colour);

// A vertex of a build stream at (x, y, z) with texture coordinates (u, v) and the vertex colour
// of the engine colour bbggrr; its directions are not set.
MeshVertex StreamVertex(float x, float y, float z, float u, float v, uint32_t bbggrr);
