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
  colour.word = uint32_t(colour.b * 253.0f) << 16 | uint32_t(colour.g * 253.0f) << 8 |
                uint32_t(colour.r * 253.0f);
  return colour;
}

MeshVertex BreakRecord(uint32_t breakWord) {
  MeshVertex record;
  record.colour = breakWord;
  record.r = record.g = record.b = 1.0f;
  return record;
}
