// Writes the seed files of the 3D object fuzzers: object_seed_corpus <directory> creates
// <directory>/ddd_binary (binary .ddd files of both entry sizes, led by the fuzzer's byte that
// picks the size), <directory>/ddd_text (text .ddd files without their first token) and
// <directory>/collection (collection files without their ";DDW").
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gfx3d/ddd_file.h"

namespace {

void WriteSeed(const std::filesystem::path& directory, const std::string& name,
               const std::string& bytes) {
  std::filesystem::create_directories(directory);
  std::ofstream(directory / name, std::ios::binary) << bytes;
}

// Two frames of a strip, a fan and a triangle list, in two colours.
MeshObjectX SeedPart() {
  MeshObjectX part;
  for (int f = 0; f < 2; ++f) {
    part.frames.Append(MeshFrame());
    GrowArray<MeshVertex>& stream = part.frames[f].buildVertices;
    for (uint32_t breakWord : {kBreakStrip, kBreakFan, kBreakTriangles}) {
      stream.Append(BreakRecord(breakWord));
      for (int i = 0; i < 4; ++i) {
        MeshVertex vertex;
        vertex.x = float(i + f);
        vertex.y = float(i % 2);
        vertex.z = float(f);
        vertex.u = 0.25f * float(i);
        vertex.colour = i % 2 ? 0x000000FDu : 0x00FDFDFDu;
        stream.Append(vertex);
      }
    }
  }
  part.PackVertices();
  part.ComputeNormals(true, true, false);
  return part;
}

void WriteBinarySeeds(const std::filesystem::path& directory) {
  const MeshObjectX part = SeedPart();
  for (BuildTarget target : {BuildTarget::Handheld, BuildTarget::Desktop}) {
    const std::vector<uint8_t> bytes = DDDFileBytes(part, target);
    const char choice = target == BuildTarget::Handheld ? 1 : 0;
    WriteSeed(directory, target == BuildTarget::Handheld ? "handheld.ddd" : "desktop.ddd",
              std::string(1, choice) + std::string(bytes.begin(), bytes.end()));
  }
}

void WriteTextSeeds(const std::filesystem::path& directory) {
  WriteSeed(directory, "triangle.txt",
            "1.1\n0\n1  255 0 0 3  0 0  1 0  2 0\n1 3  0 0 0 0 0 1  1 0 0 0 0 1  0 1 0 0 0 1\n");
  WriteSeed(directory, "textured.txt",
            "1.0 # two frames\n4 0 0 1 0 1 1 0 1\n1 9 9 9 4 0 0 1 1 2 2 3 3\n"
            "2 4 0 0 0 1 0 0 1 1 0 0 1 0\n4 0 0 1 1 0 1 1 1 1 0 1 1\n");
}

void WriteCollectionSeeds(const std::filesystem::path& directory) {
  WriteSeed(directory, "textured.ini",
            "\r\n[textures]\r\ncount=1\r\n1=skin.bmp\r\n[objects]\r\ncount=2\r\n"
            "1=part.ddd\r\n1ta=1\r\n1tb=2\r\n2=broken.ddd\r\n2ta=-1\r\n");
  WriteSeed(directory, "plain.ini", "\n[objects]\ncount=3\n1=part.ddd\n3=part.ddd\n3tb=1\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::filesystem::path root = argv[1];
  WriteBinarySeeds(root / "ddd_binary");
  WriteTextSeeds(root / "ddd_text");
  WriteCollectionSeeds(root / "collection");
  return 0;
}
