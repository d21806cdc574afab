// Loading an object slot from a file: a single .ddd part, or a collection, an INI file that
// starts with ";DDW" and names textures and .ddd parts, each part with up to two textures.
#include <cctype>
#include <cstring>
#include <string>

#include "devices/bmp_file.h"
#include "devices/open_gl_rainbows.h"
#include "devices/png_file.h"
#include "devices/rgba_image.h"
#include "files/file_stream.h"
#include "files/ini_table.h"
#include "files/pack_archive.h"
#include "gfx3d/collection_textures.h"
#include "gfx3d/rainbows3d.h"
#include "runtime/number_convert.h"
#include "runtime/number_text.h"

namespace {

constexpr char kCollectionMark[] = ";DDW";

bool StartsWithCollectionMark(const char* name) {
  FileStream* file = FileOpenRead(name);
  if (file == nullptr) return false;
  char start[4] = {};
  const size_t got = FileRead(file, start, sizeof start);
  FileClose(file);
  return got == sizeof start && std::memcmp(start, kCollectionMark, sizeof start) == 0;
}

bool HasPackedData(const MeshObjectX& part) {
  for (const MeshFrame& frame : part.frames) {
    if (frame.packed.Count() > 0) return true;
  }
  return false;
}

// The path a media name is opened under; false when the pack resolver knows no such file.
bool ResolveMediaName(BasicString& name) {
  return gPackArchive == nullptr || gPackArchive->Resolve(name) != 0;
}

int32_t IniInteger(const IniTable& table, const char* section, const char* key) {
  return NumberToInt32(ReadNumberText(table.Lookup(section, key).CStr(), kBuildTarget));
}

// The number a key of decimal digits without a leading zero stands for, else 0.
int32_t KeyNumber(const BasicString& key) {
  const char* text = key.CStr();
  const size_t length = std::strlen(text);
  if (length == 0 || length > 9 || text[0] == '0') return 0;
  int32_t number = 0;
  for (size_t i = 0; i < length; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return 0;
    number = number * 10 + (text[i] - '0');
  }
  return number;
}

// A collection names at most this many textures and as many parts.
constexpr int32_t kMaxCollectionItems = 65536;

// The count of a section, cut to the items the file can name: none beyond the highest numbered
// key of the section (they would all be missing) and no more than a collection may hold.
int32_t ItemCount(const IniTable& table, const char* section) {
  const int32_t count = IniInteger(table, section, "count");
  const int index = table.FindSection(section);
  if (count <= 0 || index < 0) return 0;
  int32_t highest = 0;
  for (const IniEntry& entry : table.sections[index].entries) {
    const int32_t number = KeyNumber(entry.key);
    if (number > highest) highest = number;
  }
  int32_t items = count < highest ? count : highest;
  return items < kMaxCollectionItems ? items : kMaxCollectionItems;
}

// The file an item names, relative to the collection's folder; false for a missing key.
bool ItemFile(const IniTable& table, const char* section, int32_t number, const BasicString& folder,
              BasicString* path) {
  const BasicString value = table.Lookup(section, BasicString(number).CStr());
  if (std::strcmp(value.CStr(), "NO_DATA") == 0) return false;
  *path = folder;
  path->Append(value);
  return ResolveMediaName(*path);
}

// The collection's folder with its last '/' or '\', empty for a name without one.
BasicString FolderOf(const char* name) {
  const char* slash = std::strrchr(name, '/');
  const char* backslash = std::strrchr(name, '\\');
  const char* last = slash > backslash ? slash : backslash;
  return BasicString(last != nullptr ? std::string(name, last + 1).c_str() : "");
}

uint32_t LoadTexture(const char* path, int32_t colourKey) {
  RGBAImage image;
  if (LoadBMPImage(image, path, colourKey) == 0 && LoadPNGImage(image, path, colourKey) == 0) return 0;
  return MakeCollectionTexture(image, colourKey);
}

// A part's texture: 1 selects the first, and so do 0 and a missing key; a number beyond the
// list selects none, a negative number keeps its value (none).
int32_t TextureIndex(const IniTable& table, int32_t part, const char* suffix, int32_t textureCount) {
  BasicString key(part);
  key.Append(suffix);
  int32_t index = IniInteger(table, "objects", key.CStr());
  if (index > 0) --index;
  return index < textureCount ? index : -1;
}

}  // namespace

int32_t Rainbows3D::DeviceColourKey() const {
  return device != nullptr ? device->colourKey : OpenGLRainbows::kDefaultColourKey;
}

int Rainbows3D::LoadObject(const char* name, int slotNumber) {
  ObjectSlot* slot = Slot(slotNumber);
  if (slot == nullptr) return 0;
  if (gCurrentBuildSlot == slotNumber) gCurrentBuildSlot = -1;  // its parts are about to go
  slot->Clear();
  if (StartsWithCollectionMark(name)) return LoadObjectCollection(name, slotNumber, DeviceColourKey());
  ResizeSlotParts(slot->parts, 1);
  slot->parts.SetCount(1);
  MeshObjectX& part = slot->parts[0];
  if (part.LoadDDD(name) == 0 || !HasPackedData(part)) return 0;
  slot->fromCollection = 0;
  slot->present = 1;
  part.Build();
  part.ComputeFrameBounds();
  return 1;
}

int Rainbows3D::LoadObjectCollection(const char* name, int slotNumber, int32_t colourKey) {
  ObjectSlot* slot = Slot(slotNumber);
  if (slot == nullptr) return 0;
  slot->fromCollection = 1;
  slot->present = 1;
  IniTable table;
  table.LoadResolved(name);
  const BasicString folder = FolderOf(name);

  const int32_t textureCount = ItemCount(table, "textures");
  slot->textureNames.Reserve(textureCount);
  slot->textureNames.SetCount(textureCount);
  for (int32_t i = 1; i <= textureCount; ++i) {
    BasicString path;
    slot->textureNames[i - 1] =
        ItemFile(table, "textures", i, folder, &path) ? LoadTexture(path.CStr(), colourKey) : 0;
  }

  const int32_t partCount = ItemCount(table, "objects");
  ResizeSlotParts(slot->parts, partCount);
  slot->parts.SetCount(partCount);
  for (int32_t k = 1; k <= partCount; ++k) {
    MeshObjectX& part = slot->parts[k - 1];
    BasicString path;
    // Each file is read whole here: the next lookup removes what this one unpacked.
    if (ItemFile(table, "objects", k, folder, &path)) part.LoadDDD(path.CStr());
    part.ta = TextureIndex(table, k, "ta", textureCount);
    part.tb = TextureIndex(table, k, "tb", textureCount);
    part.Build();
    part.ComputeFrameBounds();
  }
  return 1;
}
