#pragma once
// Parts and files for the tests of drawable objects, object files and collections.
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "devices/bmp_file.h"
#include "devices/png_file.h"
#include "files/file_stream.h"
#include "gfx3d/mesh_object.h"

// A white vertex of a build stream at (x, y, z) with texture coordinates (0, 0).
inline MeshVertex StreamVertex(float x, float y, float z) {
  return StreamVertex(x, y, z, 0, 0, 0xFFFFFF);
}

// A part with one frame per stream, packed as building leaves it (no normals computed).
inline MeshObjectX PackedPart(std::initializer_list<std::vector<MeshVertex>> streams) {
  MeshObjectX part;
  for (const std::vector<MeshVertex>& stream : streams) {
    part.frames.Append(MeshFrame());
    for (const MeshVertex& vertex : stream) part.frames[part.frames.Count() - 1].buildVertices.Append(vertex);
  }
  part.PackVertices();
  return part;
}

// One triangle strip of two triangles, a unit square in the plane z = z, of one colour.
inline std::vector<MeshVertex> SquareStrip(float z, uint32_t colour = 0xFFFFFF) {
  return {BreakRecord(kBreakStrip), StreamVertex(0, 0, z, 0, 0, colour),
          StreamVertex(1, 0, z, 1, 0, colour), StreamVertex(0, 1, z, 0, 1, colour),
          StreamVertex(1, 1, z, 1, 1, colour)};
}

// A text .ddd part of one textured, white square of edge 2 facing +z per frame, frame f
// centred at (xs[f], 0, 0).
inline std::string SquareFramesText(const std::vector<float>& xs) {
  std::ostringstream text;
  text << "DDDA 1.1\n4  0 0  1 0  1 1  0 1\n1  255 255 255 4  0 0  1 1  2 2  3 3\n" << xs.size()
       << "\n";
  for (float x : xs) {
    text << "4 " << x - 1 << " -1 0 0 0 1  " << x + 1 << " -1 0 0 0 1  " << x + 1
         << " 1 0 0 0 1  " << x - 1 << " 1 0 0 0 1\n";
  }
  return text.str();
}

// A width x height 24-bit BMP of one colour 0xBBGGRR at path.
inline bool WriteSolidBmp(const std::string& path, int width, int height, uint32_t colour) {
  FileStream* file = FileCreate(path.c_str());
  if (file == nullptr) return false;
  const bool written = WriteBMP24(file, width, height, [&](int32_t, uint8_t* bgr) {
    for (int x = 0; x < width; ++x) {
      bgr[3 * x] = uint8_t(colour >> 16);
      bgr[3 * x + 1] = uint8_t(colour >> 8);
      bgr[3 * x + 2] = uint8_t(colour);
    }
  });
  return FileClose(file) && written;
}

// A width x height PNG of one colour 0xBBGGRR, opaque, at path.
inline bool WriteSolidPng(const std::string& path, int width, int height, uint32_t colour) {
  std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) {
    pixels[i] = uint8_t(colour >> 16);  // blue, green, red, alpha
    pixels[i + 1] = uint8_t(colour >> 8);
    pixels[i + 2] = uint8_t(colour);
    pixels[i + 3] = 255;
  }
  return SavePNG(path.c_str(), pixels.data(), width, height) == 1;
}
