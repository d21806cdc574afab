#pragma once

#include <cstddef>
#include <cstdint>

// The upper 32 MB of the handheld's memory (physical 0x2000000 to 0x3FFFFFF), handed out in
// 1 KB pages so that the blitter and the display can reach every picture. First fit over a page
// table: the entry of a block's first page holds its length in pages, every other entry is 0.

inline constexpr uint32_t kUpperPhysicalBase = 0x2000000;
inline constexpr uint32_t kUpperBytes = 0x2000000;
inline constexpr int kUpperPageBytes = 1024;
inline constexpr int kUpperPageCount = 32768;

extern int32_t gUpperPageTable[kUpperPageCount];

// Maps upper memory once and reserves the frame buffers and the hardware's own areas.
// Ends the process with status 42 ("MMU hack failed") when the MMU module cannot be loaded.
void MapUpperMemory();
// Closes the memory device of upper memory and forgets the mapping.
void CloseDevMem();
// The mapping's base, null while upper memory is not mapped.
uint8_t* UpperBase();

// A block of at least `bytes`, 1 KB aligned, or null ("UpperMalloc out of mem!").
// Maps upper memory first when it is not mapped yet.
void* UpperMalloc(size_t bytes);
// Frees the block that starts at pointer; foreign pointers are reported and ignored.
void UpperFree(void* pointer);
// The block's size in bytes, or -1 (with a message) for a pointer outside upper memory.
int GetUpperSize(const void* pointer);
// The physical address the blitter and the display registers need.
uint32_t UpperToPhysical(const void* pointer);
