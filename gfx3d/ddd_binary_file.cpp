/*
 * Reads and writes binary .ddd parts, and sends other bytes to the text form. LoadDDD reads the
 * file into memory and ReadDDD clears the part and checks the magic number. BinaryReader then
 * fills the palette, texture coordinates and packed frames in file order; failing that,
 * ParseDDDText and BuildFromText fill it and PackVertices packs it. SaveDDD builds the image with
 * ByteWriter in DDDFileBytes, in the same order BinaryReader reads it, and hands it to
 * FileReplacement. The entry size depends on the build target on both paths, and a failed read
 * leaves the part empty.
 */
#include <cstring>
#include <vector>

#include "files/file_replacement.h"
#include "gfx3d/ddd_file.h"
#include "gfx3d/ddd_text.h"
#include "gfx3d/object_file_io.h"
#include "gfx3d/packed_normal_table.h"

namespace {

// Bytes of a frame block before its entries: the entry count, the offset and the scale.
constexpr size_t kFrameHeaderBytes = 4 + 12 + 12;

// Bytes are taken by shifts, low byte first, so the image is little-endian on any host; floats and
// doubles keep their exact bits through memcpy.
class ByteWriter {
 public:
  void U32(uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(uint8_t(value >> (8 * i)));
  }
  void I32(int32_t value) { U32(static_cast<uint32_t>(value)); }
  void Float(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    U32(bits);
  }
  void Double(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int i = 0; i < 8; ++i) bytes_.push_back(uint8_t(bits >> (8 * i)));
  }
  void Byte(uint8_t value) { bytes_.push_back(value); }
  std::vector<uint8_t>& Bytes() { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
};

// The wrong version is kept apart from other breakage so that ReadBinary can print its own line
// before the read-error lines.
enum class BinaryRead { kDone, kWrongVersion, kBroken };

// Reads what follows the magic number. Nothing is made for a count before the bytes left are
// known to hold it.
class BinaryReader {
 public:
  // entryBytes comes from DddEntryBytes, 5 or 8, which ReadEntry's 8-byte buffer relies on.
  BinaryReader(MeshObject& part, ByteCursor& cursor, int entryBytes)
      : part_(part), cursor_(cursor), entryBytes_(size_t(entryBytes)) {}

  // The palette is read before any frame because ReadEntry checks palette indices against its
  // count.
  BinaryRead Read() {
    double version = 0;
    int32_t frameCount = 0, paletteCount = 0, texCoordCount = 0;
    if (!cursor_.ReadDouble(&version)) return BinaryRead::kBroken;
    // An exact comparison works because the writer stores kDddVersion's bits unchanged.
    if (version != kDddVersion) return BinaryRead::kWrongVersion;
    // The frame check counts only the 28-byte headers. For example, 3 frames with 60 bytes left
    // need 84 bytes and fail before Reserve.
    if (!ReadCount(&frameCount) || !ReadCount(&paletteCount) || !ReadCount(&texCoordCount) ||
        !ReadPalette(paletteCount) || !ReadTexCoords(texCoordCount) ||
        !HasRoom(frameCount, kFrameHeaderBytes)) {
      return BinaryRead::kBroken;
    }
    part_.frames.Reserve(frameCount);
    for (int32_t f = 0; f < frameCount; ++f) {
      if (!ReadFrame()) return BinaryRead::kBroken;
    }
    // What follows the last frame is not the part's: files with bytes appended exist and load.
    part_.normalsState = 1;
    return BinaryRead::kDone;
  }

 private:
  // Counts below 0 read as 0.
  bool ReadCount(int32_t* count) {
    if (!cursor_.ReadI32(count)) return false;
    if (*count < 0) *count = 0;
    return true;
  }
  // The rest of the file holds count records of the given size.
  bool HasRoom(int32_t count, size_t bytesEach) const {
    // The product is taken in 64 bits, so a count near INT32_MAX times 8 cannot wrap; ReadCount
    // has already made the count 0 or more. For example, 1000 desktop entries need 5000 bytes.
    return uint64_t(count) * bytesEach <= cursor_.Remaining();
  }

  bool ReadPalette(int32_t count) {
    if (!HasRoom(count, 4)) return false;
    part_.palette.Reserve(count);
    for (int32_t i = 0; i < count; ++i) {
      uint32_t word = 0;
      // These reads are not checked, since HasRoom proved the bytes are there.
      cursor_.ReadU32(&word);
      part_.palette.Append(word);
    }
    return true;
  }

  bool ReadTexCoords(int32_t count) {
    if (!HasRoom(count, 8)) return false;
    part_.uList.Reserve(count);
    part_.vList.Reserve(count);
    for (int32_t i = 0; i < count; ++i) {
      float u = 0, v = 0;
      cursor_.ReadFloat(&u);
      cursor_.ReadFloat(&v);
      part_.uList.Append(u);
      part_.vList.Append(v);
    }
    return true;
  }

  bool ReadFrame() {
    // The frame is appended before its fields are read, so a frame cut short stays in the part
    // until ReadDDD clears it.
    part_.frames.Append(MeshFrame());
    MeshFrame& frame = part_.frames[part_.frames.Count() - 1];
    int32_t entries = 0;
    if (!ReadCount(&entries)) return false;
    for (float& offset : frame.offset) {
      if (!cursor_.ReadFloat(&offset)) return false;
    }
    for (float& scale : frame.scale) {
      if (!cursor_.ReadFloat(&scale)) return false;
    }
    // The running total covers all frames, so the cap applies to the whole part; it is checked
    // before Reserve.
    entriesRead_ += entries;
    if (!HasRoom(entries, entryBytes_) || entriesRead_ > kMaxPartStreamEntries) return false;
    frame.packed.Reserve(entries);
    for (int32_t i = 0; i < entries; ++i) {
      PackedVertex entry;
      if (!ReadEntry(&entry)) return false;
      frame.packed.Append(entry);
    }
    return true;
  }

  // An entry whose normal or palette index lies outside its list is broken.
  bool ReadEntry(PackedVertex* entry) {
    uint8_t bytes[8] = {};
    if (!cursor_.ReadBytes(bytes, entryBytes_)) return false;
    entry->px = bytes[0];
    entry->py = bytes[1];
    entry->pz = bytes[2];
    entry->normalIndex = bytes[3];
    entry->paletteIndex = bytes[4];
    // With an empty palette no index passes, so any frame with entries makes the file broken; on
    // the handheld, bytes 5 to 7 are read and dropped.
    return entry->normalIndex < kPackedNormalCount && entry->paletteIndex < part_.palette.Count();
  }

  MeshObject& part_;
  ByteCursor& cursor_;
  size_t entryBytes_;
  int64_t entriesRead_ = 0;
};

void ReportReadError(const char* name) {
  ReportObjectFileLine("# read error");
  ReportObjectFileLine(name);
}

bool ReadBinary(MeshObject& part, ByteCursor& cursor, const char* name, BuildTarget target) {
  BinaryReader reader(part, cursor, DddEntryBytes(target));
  const BinaryRead result = reader.Read();
  if (result == BinaryRead::kDone) return true;
  if (result == BinaryRead::kWrongVersion) ReportObjectFileLine("Wrong .ddd version.");
  ReportReadError(name);
  return false;
}

// The text form is parsed from byte 0, not from after the four bytes the magic check consumed.
bool ReadText(MeshObject& part, const uint8_t* bytes, size_t size, const char* name) {
  DDDTextModel model;
  if (!ParseDDDText(model, bytes, size) || !BuildFromText(model, part)) {
    ReportReadError(name);
    return false;
  }
  part.PackVertices();
  return true;
}

}  // namespace

int DddEntryBytes(BuildTarget target) { return target == BuildTarget::Handheld ? 8 : 5; }

// The texture-coordinate count written is uList's; a shorter vList is padded with 0, and vList
// values past uList's count are not written.
std::vector<uint8_t> DDDFileBytes(const MeshObject& part, BuildTarget target) {
  ByteWriter out;
  out.U32(kDddMagic);
  out.Double(kDddVersion);
  out.I32(part.frames.Count());
  out.I32(part.palette.Count());
  out.I32(part.uList.Count());
  for (uint32_t word : part.palette) out.U32(word);
  for (int i = 0; i < part.uList.Count(); ++i) {
    out.Float(part.uList[i]);
    out.Float(i < part.vList.Count() ? part.vList[i] : 0.0f);
  }
  // The padding is 3 zero bytes per entry on the handheld and none on desktop.
  const int padding = DddEntryBytes(target) - 5;
  for (const MeshFrame& frame : part.frames) {
    out.I32(frame.packed.Count());
    for (float offset : frame.offset) out.Float(offset);
    for (float scale : frame.scale) out.Float(scale);
    for (const PackedVertex& entry : frame.packed) {
      for (uint8_t byte : {entry.px, entry.py, entry.pz, entry.normalIndex, entry.paletteIndex}) {
        out.Byte(byte);
      }
      for (int i = 0; i < padding; ++i) out.Byte(0);
    }
  }
  return std::move(out.Bytes());
}

int SaveDDD(const MeshObject& part, const char* name, BuildTarget target) {
  FileReplacement file;
  if (!file.BeginOrReport(name)) return 0;
  const std::vector<uint8_t> bytes = DDDFileBytes(part, target);
  // By the && order, Commit runs only after Write has taken every byte.
  return file.Write(bytes.data(), bytes.size()) && file.Commit() ? 1 : 0;
}

int ReadDDD(MeshObject& part, const uint8_t* bytes, size_t size, const char* name,
            BuildTarget target) {
  // The part is cleared on entry so every path starts empty, and cleared again on failure to drop
  // partly read frames.
  part.Clear(true);
  ByteCursor cursor(bytes, size);
  uint32_t magic = 0;
  // A buffer shorter than 4 bytes fails ReadU32 and is parsed as text.
  const bool binary = cursor.ReadU32(&magic) && magic == kDddMagic;
  const bool read = binary ? ReadBinary(part, cursor, name, target) : ReadText(part, bytes, size, name);
  if (!read) {
    part.Clear(true);
    return 0;
  }
  return 1;
}

int LoadDDD(MeshObject& part, const char* name, BuildTarget target) {
  // Clearing first means a file that does not open still leaves the part empty.
  part.Clear(true);
  std::vector<uint8_t> bytes;
  if (!ReadObjectFileBytes(name, &bytes)) return 0;
  return ReadDDD(part, bytes.data(), bytes.size(), name, target);
}

int MeshObject::SaveDDD(const char* name) const { return ::SaveDDD(*this, name, kBuildTarget); }

int MeshObject::LoadDDD(const char* name) { return ::LoadDDD(*this, name, kBuildTarget); }
