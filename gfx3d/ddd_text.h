#pragma once
// The text form of .ddd object files: the token "DDDA", a version of at most 1.1, texture
// coordinates, polygons (a colour and corners, each a vertex and a texture-coordinate index)
// and frames of vertices, with normals from version 1.1 on. Every polygon becomes a triangle
// fan around its first corner. There is no writer.
#include <cstddef>
#include <cstdint>

#include "runtime/grow_array.h"
#include "gfx3d/mesh_object.h"

struct DDDTextPolygon {
  int32_t red = 0, green = 0, blue = 0;  // only the low byte of each counts
  GrowArray<int32_t> vertexIndices;
  GrowArray<int32_t> texCoordIndices;
};

struct DDDTextTexCoord {
  float u = 0, v = 0;
};

struct DDDTextVertex {
  float x = 0, y = 0, z = 0;
  float nx = 0, ny = 0, nz = 0;
};

struct DDDTextModel {
  static constexpr int kTokenBytes = 1024;  // a longer token is cut to its first 1023 bytes

  char token[kTokenBytes] = {};
  GrowArray<DDDTextPolygon> polygons;
  GrowArray<DDDTextTexCoord> texCoords;
  GrowArray<GrowArray<DDDTextVertex>> frames;
  // The vertex count each frame declares. Only a frame that the end of the file cuts off holds
  // fewer; its missing vertices read as zeros.
  GrowArray<int32_t> declaredVertexCounts;

  void Empty();
};

// The tokens of a text .ddd file. Tab, blank, LF and CR separate tokens; '#' outside a token,
// or right after one, starts a comment that ends after the next line feed when one comes within
// 512 bytes (else after those 512 bytes, the rest of the line being read as tokens) or at the end.
class DDDTokenReader {
 public:
  DDDTokenReader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}

  // Skips separators and comments: true when a token follows.
  bool AtToken();
  // The next token into buffer (zero-terminated, cut to kTokenBytes - 1 bytes); an empty
  // token at the end of the file.
  void Next(char (&buffer)[DDDTextModel::kTokenBytes]);
  size_t Remaining() const { return size_ - position_; }

 private:
  void SkipComment();

  const uint8_t* bytes_;
  size_t size_;
  size_t position_ = 0;
};

// The next token as a number (decimal text read as a double, narrowed to a float); 0 at the
// end of the file.
float ReadTextNumber(char (&token)[DDDTextModel::kTokenBytes], DDDTokenReader& reader);

// Parses the text form: true when it begins with "DDDA" and a version of at most 1.1. A file
// that ends early still parses: a missing number reads as 0 and an item cut off in its middle
// is completed with zeros, but items that would begin after the end are not made, so a count
// cannot ask for more than the file holds. The vertices a cut frame lacks are not made either:
// they are only counted, and read as zeros when a corner names them.
bool ParseDDDText(DDDTextModel& model, const uint8_t* bytes, size_t size);

// Opens and parses a text .ddd file; false when it does not open or is no text form.
bool LoadDDDText(DDDTextModel& model, const char* name);

// Fills the (empty) part's frames with one build stream per frame of the model: a fan break
// and the corners of every polygon. False, leaving the part without frames, when a corner
// names a vertex beyond its frame's declared count or a texture coordinate outside its list,
// or the streams would exceed what one part may hold.
bool BuildFromText(const DDDTextModel& model, MeshObject& part);
