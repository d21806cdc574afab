#include "devices/handheld/upper_memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/gp2x_hw.h"

int32_t gUpperPageTable[kUpperPageCount];

namespace {

uint8_t* gUpperBase = nullptr;
int gUpperMemHandle = 0;

// Areas the hardware uses: kept out of the allocator for good.
struct ReservedArea {
  uint32_t physical;
  int32_t pages;
};
constexpr ReservedArea kReservedAreas[] = {
    {0x3000000, 512},
    {0x3101000, 150},  // primary frame buffer
    {0x3381000, 150},  // second frame buffer
    {0x3600000, 32},
};

// Byte offset of pointer from the mapping's base; negative or beyond the area when foreign.
int64_t OffsetInUpper(const void* pointer) {
  return int64_t(reinterpret_cast<uintptr_t>(pointer) - reinterpret_cast<uintptr_t>(gUpperBase));
}

bool InUpper(int64_t offset) { return gUpperBase != nullptr && offset >= 0 && offset < kUpperBytes; }

int PageOf(uint32_t physical) { return int((physical - kUpperPhysicalBase) / kUpperPageBytes); }

bool IsReservedPage(int page) {
  for (const ReservedArea& area : kReservedAreas)
    if (PageOf(area.physical) == page) return true;
  return false;
}

void LoadMmuModuleOrExit() {
  if (gp2x::MmuModulePresent()) return;
  gp2x::LoadMmuModule();
  if (gp2x::MmuModulePresent()) return;
  std::puts("MMU hack failed");
  std::fflush(stdout);
  std::exit(42);
}

// Pages p + 1 .. p + pages - 1 free, all inside the table; else the first busy page (or the
// table's end) where the scan goes on.
int FirstBusyPageAfter(int page, int pages) {
  for (int next = page + 1; next < page + pages; ++next)
    if (next >= kUpperPageCount || gUpperPageTable[next] != 0) return next;
  return -1;
}

}  // namespace

uint8_t* UpperBase() { return gUpperBase; }

void MapUpperMemory() {
  if (gUpperBase != nullptr) return;
  LoadMmuModuleOrExit();
  gUpperMemHandle = gp2x::OpenMemoryDevice();
  void* base = gUpperMemHandle > 0
                   ? gp2x::MapPhysical(gUpperMemHandle, kUpperPhysicalBase, kUpperBytes)
                   : nullptr;
  if (base == nullptr) {
    std::printf("Failed to map /dev/mem\n");
    std::fflush(stdout);
    std::exit(42);
  }
  gUpperBase = static_cast<uint8_t*>(base);
  std::printf("Got /dev/mem at %p\n", base);
  std::memset(gUpperPageTable, 0, sizeof gUpperPageTable);
  for (const ReservedArea& area : kReservedAreas) gUpperPageTable[PageOf(area.physical)] = area.pages;
}

void CloseDevMem() {
  if (gUpperMemHandle > 0) {
    gp2x::UnmapPhysical(gUpperBase, kUpperBytes);
    gp2x::CloseMemoryDevice(gUpperMemHandle);
  }
  gUpperMemHandle = 0;
  gUpperBase = nullptr;
}

void* UpperMalloc(size_t bytes) {
  MapUpperMemory();
  // A request for nothing still gets a page of its own, so that it can be told apart and freed.
  size_t wanted = bytes == 0 ? 1 : ((bytes - 1) >> 10) + 1;
  int pages = wanted > size_t(kUpperPageCount) ? kUpperPageCount + 1 : int(wanted);
  int page = 0;
  while (page < kUpperPageCount) {
    if (gUpperPageTable[page] != 0) {
      page += gUpperPageTable[page];
      continue;
    }
    int busy = FirstBusyPageAfter(page, pages);
    if (busy < 0) {
      gUpperPageTable[page] = pages;
      return gUpperBase + size_t(page) * kUpperPageBytes;
    }
    page = busy;
  }
  std::printf("UpperMalloc out of mem!");
  return nullptr;
}

void UpperFree(void* pointer) {
  int64_t offset = OffsetInUpper(pointer);
  if (!InUpper(offset)) {
    std::fprintf(stderr, "UpperFree of not UpperMalloced mem: %p\n", pointer);
    return;
  }
  if (offset % kUpperPageBytes != 0) std::fprintf(stderr, "delete error: %p\n", pointer);
  int page = int(offset / kUpperPageBytes);
  if (IsReservedPage(page)) {
    std::fprintf(stderr, "UpperFree of not UpperMalloced mem: %p\n", pointer);
    return;
  }
  gUpperPageTable[page] = 0;
}

int GetUpperSize(const void* pointer) {
  int64_t offset = OffsetInUpper(pointer);
  if (!InUpper(offset)) {
    std::fprintf(stderr, "GetUpperSize of not UpperMalloced mem: %p\n", pointer);
    return -1;
  }
  return gUpperPageTable[offset / kUpperPageBytes] * kUpperPageBytes;
}

uint32_t UpperToPhysical(const void* pointer) {
  return uint32_t(OffsetInUpper(pointer)) + kUpperPhysicalBase;
}
