// Feeds arbitrary bytes to the text form of .ddd files (the first token "DDDA" is put in front,
// so every input gets past it). A text that parses and builds gives frames of one stream length
// each, which pack and decode within their lists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gfx3d/ddd_file.h"
#include "gfx3d/ddd_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text = "DDDA ";
  text.append(reinterpret_cast<const char*>(data), size);
  DDDTextModel model;
  if (!ParseDDDText(model, reinterpret_cast<const uint8_t*>(text.data()), text.size())) return 0;
  MeshObjectX part;
  if (!BuildFromText(model, part)) {
    if (part.frames.Count() != 0) std::abort();
    return 0;
  }
  for (const MeshFrame& frame : part.frames) {
    if (frame.buildVertices.Count() != part.frames[0].buildVertices.Count()) std::abort();
  }
  part.PackVertices();
  part.Build();
  part.ComputeFrameBounds();
  part.ComputeNormals(true, false, true);
  if (part.frames.Count() > 0 && part.drawVertices.Count() != part.frames[0].triangles.Count()) {
    std::abort();
  }
  return 0;
}
