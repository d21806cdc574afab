/*
 * Parses the text form of .ddd files and turns it into a part's build streams. DDDTokenReader
 * splits the bytes into tokens, skipping separators and '#' comments, and ReadTextNumber turns
 * each token into a float. TextParser reads the "DDDA" token, the version, the texture
 * coordinates, the polygons and then the frames into a DDDTextModel, in that order. BuildFromText
 * first checks the stream size and every corner index against the model and only then writes one
 * fan stream per frame, so it can index without further checks.
 */
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gfx3d/ddd_file.h"
#include "gfx3d/ddd_text.h"
#include "gfx3d/object_file_io.h"

namespace {

bool IsSeparator(uint8_t c) { return c == 9 || c == 32 || c == 10 || c == 13; }

// A comment looks this far ahead for the line feed that ends it.
constexpr size_t kCommentReach = 512;

// Corner arrays start small: a file may hold very many polygons of a few corners.
constexpr int kCornerGrowStep = 128;
constexpr int kCornerFirstCapacity = 8;

// A count, colour or index: the number truncated toward zero, NaN as 0, the far ends of the
// float range at the ends of the 32-bit range.
int32_t TruncatedNumber(float value) {
  // Casting a float outside the int32 range is undefined, so the range is clamped first: 3.9 gives
  // 3, -3.9 gives -3, and 1e10 gives INT32_MAX.
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0f) return INT32_MAX;
  if (value <= -2147483648.0f) return INT32_MIN;
  return static_cast<int32_t>(value);
}

class TextParser {
 public:
  TextParser(DDDTextModel& model, const uint8_t* bytes, size_t size)
      : model_(model), reader_(bytes, size) {}

  bool Parse() {
    reader_.Next(model_.token);
    if (std::strcmp(model_.token, "DDDA") != 0) return false;
    const float version = Number();
    // A missing version reads as 0 and passes without normals; the text "1.1" narrows to exactly
    // 1.1f and turns normals on.
    if (version > 1.1f) return false;
    withNormals_ = version >= 1.1f;
    ReadTexCoords();
    ReadPolygons();
    ReadFrames();
    return true;
  }

 private:
  float Number() { return ReadTextNumber(model_.token, reader_); }
  int32_t Integer() { return TruncatedNumber(Number()); }

  // Items are made while the file still holds a token to begin them with.
  bool ItemBegins(int32_t index, int32_t count) { return index < count && reader_.AtToken(); }

  void ReadTexCoords() {
    const int32_t count = Integer();
    // A negative count makes no items, and a huge count stops where the file's tokens end.
    for (int32_t i = 0; ItemBegins(i, count); ++i) {
      DDDTextTexCoord pair;
      pair.u = Number();
      // When the file ends after u, v reads as 0.
      pair.v = Number();
      model_.texCoords.Append(pair);
    }
  }

  void ReadPolygons() {
    const int32_t count = Integer();
    for (int32_t i = 0; ItemBegins(i, count); ++i) {
      const int index = model_.polygons.Count();
      model_.polygons.Reserve(index + 1);
      model_.polygons.SetCount(index + 1);
      DDDTextPolygon& polygon = model_.polygons[index];
      // The new slot is reset to a default polygon before its growth is set, whatever SetCount
      // left in it.
      polygon = DDDTextPolygon();
      polygon.vertexIndices.SetGrowth(kCornerGrowStep, kCornerFirstCapacity);
      polygon.texCoordIndices.SetGrowth(kCornerGrowStep, kCornerFirstCapacity);
      polygon.red = Integer();
      polygon.green = Integer();
      polygon.blue = Integer();
      const int32_t corners = Integer();
      for (int32_t k = 0; ItemBegins(k, corners); ++k) {
        // The two index lists are appended in pairs and so always have equal counts;
        // CornersInsideLists and BuildFromText index both by the same k.
        polygon.vertexIndices.Append(Integer());
        polygon.texCoordIndices.Append(Integer());
      }
    }
  }

  void ReadFrames() {
    const int32_t count = Integer();
    for (int32_t f = 0; ItemBegins(f, count); ++f) {
      model_.frames.Append(GrowArray<DDDTextVertex>());
      GrowArray<DDDTextVertex>& vertices = model_.frames[model_.frames.Count() - 1];
      const int32_t vertexCount = Integer();
      // A negative declared count is kept as 0, so any corner fails CornersInsideLists for that
      // frame.
      model_.declaredVertexCounts.Append(vertexCount > 0 ? vertexCount : 0);
      for (int32_t i = 0; ItemBegins(i, vertexCount); ++i) {
        DDDTextVertex vertex;
        vertex.x = Number();
        vertex.y = Number();
        vertex.z = Number();
        // Before version 1.1 the normals stay 0.
        if (withNormals_) {
          vertex.nx = Number();
          vertex.ny = Number();
          vertex.nz = Number();
        }
        vertices.Append(vertex);
      }
    }
  }

  DDDTextModel& model_;
  DDDTokenReader reader_;
  bool withNormals_ = false;
};

// The polygon colour 0xBBGGRR from the low bytes of its three numbers.
uint32_t PolygonColour(const DDDTextPolygon& polygon) {
  // For example red 1, green 2, blue 3 gives 0x030201, and a red of 0x1FF counts as 0xFF.
  return uint32_t(polygon.red & 0xFF) | uint32_t(polygon.green & 0xFF) << 8 |
         uint32_t(polygon.blue & 0xFF) << 16;
}

// Every corner's indices lie inside their lists, in every frame: a vertex within the count
// its frame declares, whether the file holds it or was cut before it.
bool CornersInsideLists(const DDDTextModel& model) {
  const int texCoordCount = model.texCoords.Count();
  // Corners are checked against every frame's count, so no frames means no checks. With no texture
  // coordinates the texture indices go unchecked, since BuildFromText never uses them then.
  for (int32_t vertexCount : model.declaredVertexCounts) {
    for (const DDDTextPolygon& polygon : model.polygons) {
      for (int k = 0; k < polygon.vertexIndices.Count(); ++k) {
        const int32_t vi = polygon.vertexIndices[k];
        const int32_t ti = polygon.texCoordIndices[k];
        if (vi < 0 || vi >= vertexCount) return false;
        if (texCoordCount != 0 && (ti < 0 || ti >= texCoordCount)) return false;
      }
    }
  }
  return true;
}

// Stream records of one frame: a break per polygon and its corners.
int64_t RecordsPerFrame(const DDDTextModel& model) {
  int64_t records = 0;
  // For example, polygons of 3 and 4 corners give 4 + 5 = 9 records.
  for (const DDDTextPolygon& polygon : model.polygons) records += 1 + polygon.vertexIndices.Count();
  return records;
}

}  // namespace

void DDDTextModel::Empty() {
  polygons.Free();
  texCoords.Free();
  frames.Free();
  declaredVertexCounts.Free();
  token[0] = '\0';
}

bool DDDTokenReader::AtToken() {
  while (position_ < size_) {
    const uint8_t c = bytes_[position_];
    // A '#' starts a comment even between tokens.
    if (c == '#') {
      ++position_;
      SkipComment();
    } else if (IsSeparator(c)) {
      ++position_;
    } else {
      return true;
    }
  }
  return false;
}

void DDDTokenReader::SkipComment() {
  // The reach is capped at the bytes left so memchr stays inside the buffer; with no line feed
  // within 512 bytes the rest of the line is read as tokens.
  const size_t reach = std::min(kCommentReach, Remaining());
  const void* lineFeed = std::memchr(bytes_ + position_, '\n', reach);
  position_ = lineFeed != nullptr
                  ? size_t(static_cast<const uint8_t*>(lineFeed) - bytes_) + 1
                  : position_ + reach;
}

void DDDTokenReader::Next(char (&buffer)[DDDTextModel::kTokenBytes]) {
  size_t length = 0;
  if (AtToken()) {
    while (position_ < size_) {
      const uint8_t c = bytes_[position_];
      if (IsSeparator(c)) break;
      ++position_;
      // A '#' ends the current token and starts a comment; the '#' itself is not part of the
      // token.
      if (c == '#') {
        SkipComment();
        break;
      }
      // Bytes past 1023 are consumed but dropped, so a 1500-byte token keeps its first 1023.
      if (length < sizeof buffer - 1) buffer[length++] = char(c);
    }
  }
  buffer[length] = '\0';
}

float ReadTextNumber(char (&token)[DDDTextModel::kTokenBytes], DDDTokenReader& reader) {
  reader.Next(token);
  // strtod reads the longest numeric prefix: "2abc" gives 2, and a token without one, or an empty
  // one, gives 0.
  return static_cast<float>(std::strtod(token, nullptr));
}

bool ParseDDDText(DDDTextModel& model, const uint8_t* bytes, size_t size) {
  // The model is emptied first so an earlier file's items never mix with this one's.
  model.Empty();
  TextParser parser(model, bytes, size);
  return parser.Parse();
}

bool LoadDDDText(DDDTextModel& model, const char* name) {
  model.Empty();
  std::vector<uint8_t> bytes;
  if (!ReadObjectFileBytes(name, &bytes)) return false;
  return ParseDDDText(model, bytes.data(), bytes.size());
}

bool BuildFromText(const DDDTextModel& model, MeshObject& part) {
  const int64_t perFrame = RecordsPerFrame(model);
  // The limit is checked in 64 bits before any frame is made. For example, 100 triangles give 400
  // records per frame, and 3000 frames give 1,200,000, which is over 1,048,576 and is refused.
  if (perFrame * model.frames.Count() > kMaxPartStreamEntries) return false;
  if (!CornersInsideLists(model)) return false;
  part.frames.Reserve(model.frames.Count());
  for (const GrowArray<DDDTextVertex>& vertices : model.frames) {
    part.frames.Append(MeshFrame());
    GrowArray<MeshVertex>& stream = part.frames[part.frames.Count() - 1].buildVertices;
    // Once a frame exists, perFrame is at most kMaxPartStreamEntries, so it fits an int.
    stream.Reserve(static_cast<int>(perFrame));
    for (const DDDTextPolygon& polygon : model.polygons) {
      // Each polygon begins with its own fan break, so the fans of neighbouring polygons never
      // join.
      stream.Append(BreakRecord(kBreakFan));
      const VertexColour colour = VertexColourOf(PolygonColour(polygon));
      for (int k = 0; k < polygon.vertexIndices.Count(); ++k) {
        const int32_t vi = polygon.vertexIndices[k];
        // A vertex inside the declared count but beyond what the cut-off file held reads as zeros.
        const DDDTextVertex source = vi < vertices.Count() ? vertices[vi] : DDDTextVertex();
        MeshVertex corner;
        corner.x = source.x;
        corner.y = source.y;
        corner.z = source.z;
        corner.nx = source.nx;
        corner.ny = source.ny;
        corner.nz = source.nz;
        // Without texture coordinates the corner's u and v keep MeshVertex's defaults.
        if (model.texCoords.Count() != 0) {
          const DDDTextTexCoord& pair = model.texCoords[polygon.texCoordIndices[k]];
          corner.u = pair.u;
          corner.v = pair.v;
        }
        SetColour(corner, colour);
        stream.Append(corner);
      }
    }
  }
  return true;
}
