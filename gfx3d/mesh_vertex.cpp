/*
 * Converts engine colours into vertex colours and makes the two kinds of stream record: vertices
 * carrying a converted colour, and break records carrying a break word.
 */
#include "gfx3d/mesh_vertex.h"

VertexColour VertexColourOf(uint32_t bbggrr) {
  VertexColour colour;
  if (!IsColourWord(bbggrr)) {
    colour.word = bbggrr;
    return colour;
  }
  colour.r = float(bbggrr & 0xFF) / 255.0f;
  colour.g = float((bbggrr >> 8) & 0xFF) / 255.0f;
  colour.b = float((bbggrr >> 16) & 0xFF) / 255.0f;
  // Scaled components are truncated: channel 128 gives 128/255 x 253 = 126.99, stored as 126; bits
  // above the low 24 are dropped.
  colour.word = uint32_t(colour.b * 253.0f) << 16 | uint32_t(colour.g * 253.0f) << 8 |
                uint32_t(colour.r * 253.0f);
  return colour;
}

void SetColour(MeshVertex& vertex, const VertexColour& colour) {
  vertex.colour = colour.word;
  vertex.r = colour.r;
  vertex.g = colour.g;
  vertex.b = colour.b;
}

MeshVertex StreamVertex(float x, float y, float z, float u, float v, uint32_t bbggrr) {
  MeshVertex vertex;
  vertex.x = x;
  vertex.y = y;
  vertex.z = z;
  vertex.u = u;
  vertex.v = v;
  SetColour(vertex, VertexColourOf(bbggrr));
  return vertex;
}

MeshVertex BreakRecord(uint32_t breakWord) {
  MeshVertex record;
  record.colour = breakWord;
  record.r = record.g = record.b = 1.0f;
  return record;
}
