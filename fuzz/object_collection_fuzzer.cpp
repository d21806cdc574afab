// Feeds arbitrary bytes to the object loader as a collection file (";DDW" is put in front). The
// collection's folder holds a part, a picture and a broken part that it may name; whatever the
// file says, the slot loads with a part count and texture list it can hold, every part within
// its lists; each load of the slot replaces the one before.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "devices/bmp_file.h"
#include "files/file_stream.h"
#include "files/pack_archive.h"
#include "gfx3d/ddd_file.h"
#include "gfx3d/rainbows3d.h"
#include "work_folder.h"

namespace {

std::string gFolder;
std::unique_ptr<Rainbows3D> gRenderer;

void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen((gFolder + name).c_str(), "wb");
  if (file == nullptr) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

std::vector<uint8_t> PartFile() {
  MeshObjectX part;
  part.frames.Append(MeshFrame());
  const float corners[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  part.frames[0].buildVertices.Append(BreakRecord(kBreakStrip));
  for (const auto& corner : corners) {
    MeshVertex vertex;
    vertex.x = corner[0];
    vertex.y = corner[1];
    vertex.colour = 0x00FDFDFD;
    part.frames[0].buildVertices.Append(vertex);
  }
  part.PackVertices();
  return DDDFileBytes(part, kBuildTarget);
}

void WritePicture() {
  FileStream* file = FileCreate((gFolder + "skin.bmp").c_str());
  if (file == nullptr) std::abort();
  WriteBMP24(file, 2, 2, [](int32_t, uint8_t* bgr) {
    for (int i = 0; i < 6; ++i) bgr[i] = uint8_t(40 * i);
  });
  FileClose(file);
}

void CheckSlot(const ObjectSlot& slot) {
  if (slot.present != 1 || slot.fromCollection != 1) std::abort();
  const int textures = slot.textureNames.Count();
  for (const MeshObjectX& part : slot.parts) {
    if (part.ta >= textures || part.tb >= textures) std::abort();
    for (const MeshFrame& frame : part.frames) {
      if (frame.triangles.Count() % 3 != 0) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gFolder = MakeFuzzWorkFolder("collection-fuzz");
  WriteFile("part.ddd", PartFile());
  WriteFile("broken.ddd", {0x17, 0xB3, 0xC6, 0x00, 1, 2, 3});
  WritePicture();
  gPackArchive = new PackArchive();  // no archive: a missing file stays missing
  gRenderer = std::make_unique<Rainbows3D>(nullptr);
  // The loaders report missing and broken files on standard output.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> collection = {';', 'D', 'D', 'W'};
  collection.insert(collection.end(), data, data + size);
  WriteFile("c.ddw", collection);
  const std::string name = gFolder + "c.ddw";
  if (gRenderer->LoadObject(name.c_str(), 7) != 1) std::abort();
  CheckSlot(gRenderer->slots[7]);
  return 0;
}
