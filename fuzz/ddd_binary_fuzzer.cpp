// Feeds arbitrary bytes to the .ddd reader as a file image. The first byte picks the entry size
// (odd: the handheld's 8 bytes, even: the desktop's 5), so both layouts are read. A part that
// is read from the binary form must write back to a file no longer than the one read (bytes after
// the last frame are not read, so they are not written) that reads back to itself (only the
// padding of handheld entries may differ), and every part must survive the
// drawable form, the bounds and the normal computation, whatever it holds.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gfx3d/ddd_file.h"
#include "gfx3d/mesh_build.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The reader reports every refused file on standard output.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const BuildTarget target = data[0] & 1 ? BuildTarget::Handheld : BuildTarget::Desktop;
  const uint8_t* file = data + 1;
  const size_t fileSize = size - 1;
  MeshObjectX part;
  if (ReadDDD(part, file, fileSize, "fuzz.ddd", target) == 0) {
    if (part.frames.Count() != 0 || part.palette.Count() != 0 || part.uList.Count() != 0) std::abort();
    return 0;
  }
  if (part.normalsState == 1) {  // read as binary
    const std::vector<uint8_t> written = DDDFileBytes(part, target);
    MeshObjectX again;
    if (written.size() > fileSize ||
        ReadDDD(again, written.data(), written.size(), "again.ddd", target) != 1 ||
        DDDFileBytes(again, target) != written) {
      std::abort();
    }
  }
  DecodeTriangles(part, target == BuildTarget::Handheld ? BuildTarget::Desktop : BuildTarget::Handheld);
  part.Build();
  part.ComputeFrameBounds();
  part.normalsState = 0;
  part.ComputeNormals(true, true, true);
  for (const MeshFrame& frame : part.frames) {
    if (frame.triangles.Count() % 3 != 0 || !(frame.radius >= 0)) std::abort();
  }
  return 0;
}
