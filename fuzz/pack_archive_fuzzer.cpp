// Feeds arbitrary bytes to the pack codec and the pack resolver. The first byte picks the use:
// 0 an LZSS stream, 1 the stored data of an archive entry (LZO), 2 a whole archive file in
// which the resolver looks a name up (through files, as a program does), anything else a whole
// archive read from memory in which a name is looked up and unpacked. Whatever the bytes,
// nothing is read or written outside its buffer, every input the encoders pack decodes back to
// itself, and a lookup either hands back an unpacked file in the temporary directory or leaves
// nothing behind. The codec and buffers live on between inputs, as a resolver context's do.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "files/pack_archive.h"
#include "files/pack_codec.h"
#include "files/pack_temp_file.h"
#include "memory_stream.h"
#include "work_folder.h"

namespace {

std::string gWorkDirectory;  // with its final '/'

void RoundTrip(PackCodec& codec, int32_t mode, const uint8_t* data, size_t size) {
  codec.mode = mode;
  const int32_t packedSize = codec.Encode(data, size);
  const std::unique_ptr<uint8_t[]> packed(new uint8_t[packedSize]);
  std::memcpy(packed.get(), codec.output, static_cast<size_t>(packedSize));
  if (codec.Decode(packed.get(), static_cast<size_t>(packedSize)) != static_cast<int32_t>(size) ||
      !codec.decodedWhole || (size > 0 && std::memcmp(codec.output, data, size) != 0)) {
    std::abort();
  }
}

PackUnpacking& Unpacking() {
  static PackUnpacking* const unpacking = new PackUnpacking;
  return *unpacking;
}

void TouchOutput(const PackCodec& codec) {
  if (codec.outputSize > 0) {
    // Touch the last byte so that an output shorter than its size shows up under ASan.
    volatile uint8_t last = codec.output[codec.outputSize - 1];
    (void)last;
  }
}

void Decode(int32_t mode, const uint8_t* data, size_t size) {
  PackCodec& codec = Unpacking().codec;
  codec.mode = mode;
  codec.Decode(data, size);
  TouchOutput(codec);
  RoundTrip(codec, mode, data, size);
}

void LookUpInMemory(const uint8_t* data, size_t size) {
  PackArchiveReader archive(MemoryStream(data, size));
  PackEntry entry;
  if (UnpackArchiveEntry(archive, "ship.bmp", &entry, Unpacking()) == PackUnpacked::Done) {
    TouchOutput(Unpacking().codec);
  }
}

void LookUp(const uint8_t* data, size_t size) {
  const std::string archive = gWorkDirectory + "data.pak";
  FILE* file = std::fopen(archive.c_str(), "wb");
  std::fwrite(data, 1, size, file);
  std::fclose(file);
  PackArchive context;
  std::snprintf(context.archivePath, sizeof context.archivePath, "%s", archive.c_str());
  char out[PackArchive::kPathBytes];
  const int found = context.Resolve("gfx/ship.bmp", out, sizeof out);
  const std::string unpacked = context.lastTempFile;
  const bool inTempDirectory = unpacked.rfind(PackTempDirectory() + "sbx", 0) == 0;
  if (found == 1 && (unpacked != out || !inTempDirectory || access(out, F_OK) != 0)) {
    std::abort();
  }
  if (found == 0 && !unpacked.empty()) std::abort();
  if (!unpacked.empty()) std::remove(unpacked.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  gWorkDirectory = MakeFuzzWorkFolder("pack-fuzz");
  SetPackTempDirectory(gWorkDirectory.c_str());
  // The handheld's file layer reports every miss on standard output.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  switch (data[0]) {
    case 0: Decode(PackCodec::kModeLzss, data + 1, size - 1); break;
    case 1: Decode(PackCodec::kModeLzo, data + 1, size - 1); break;
    case 2: LookUp(data + 1, size - 1); break;
    default: LookUpInMemory(data + 1, size - 1); break;
  }
  return 0;
}
