#pragma once

#include <cstddef>
#include <cstdint>

// The handheld's hardware as the engine reaches it, and nothing more. One implementation maps
// the real device's memory; the simulated handheld implements the same calls on this machine.
namespace gp2x {

// ---- Memory and registers -------------------------------------------------------------------

// Opens the memory device ("/dev/mem"); a handle > 0, or -1.
int OpenMemoryDevice();
void CloseMemoryDevice(int handle);
// Maps `bytes` of physical memory read-write and shared; null on failure.
void* MapPhysical(int handle, uint32_t physical, size_t bytes);
void UnmapPhysical(void* address, size_t bytes);

// A mapped block of hardware registers, reached only through the accessors below.
struct RegisterBlock;
RegisterBlock* MapRegisters(int handle, uint32_t physical, size_t bytes);
void UnmapRegisters(RegisterBlock* block, size_t bytes);
uint16_t Read16(RegisterBlock* block, uint32_t offset);
void Write16(RegisterBlock* block, uint32_t offset, uint16_t value);
uint32_t Read32(RegisterBlock* block, uint32_t offset);
void Write32(RegisterBlock* block, uint32_t offset, uint32_t value);

// ---- Processor ------------------------------------------------------------------------------

// True when the MMU module's device ("/dev/mmuhack") opens for reading and writing.
bool MmuModulePresent();
// Loads the MMU module ("/sbin/insmod mmuhack.o"); true when the loader ran and succeeded.
bool LoadMmuModule();
// Cleans and invalidates the data cache and drains the write buffer.
void CleanDataCache();

// ---- Clock ----------------------------------------------------------------------------------

// Wall clock: seconds and microseconds since the Unix epoch.
void GetTimeOfDay(int32_t* seconds, int32_t* microseconds);

// ---- Buttons, touchscreen, calibration, memory card -----------------------------------------

// The button port ("/dev/GPIO"), opened for reading and writing without blocking: a handle > 0,
// or -1. A read gives the 32-bit button word (a bit set while pressed); the result is the
// number of bytes read (4, or less on failure).
int OpenButtonPort();
int ReadButtonWord(int handle, uint32_t* word);

// The touchscreen ("/dev/touchscreen/wm97xx"), opened for reading: a handle > 0, or -1.
// An event is 16 bytes: pressure, x and y as uint16, then padding.
inline constexpr size_t kTouchEventBytes = 16;
int OpenTouchscreen();
// Reads one event; the number of bytes read (16, or less / -1 on failure).
int ReadTouchEvent(int handle, uint8_t event[kTouchEventBytes]);

void CloseInputDevice(int handle);

// Reads up to `capacity` bytes of the calibration file ("/etc/pointercal"); -1 when missing.
int ReadPointercal(char* buffer, size_t capacity);

// ---- Hard disk ----------------------------------------------------------------------------

// The first hard disk ("/dev/hda"), opened for reading without blocking: a handle > 0, or -1.
int OpenHardDisk();
void CloseHardDisk(int handle);
// Asks the disk for its identity block with the request code given (the drive-identity
// request is 0x307); true when the block was filled.
inline constexpr size_t kDiskIdentityBytes = 512;
bool RequestDiskIdentity(int handle, uint32_t request, uint8_t block[kDiskIdentityBytes]);

// The memory card's directory ("/mnt/sd/"), ending with '/'.
const char* MemoryCardDirectory();

// Sets up SDL's environment before anything initialises SDL: without a display the video and
// audio drivers are the dummy ones (else SDL takes over the terminal). Harmless to repeat.
void PrepareSdlEnvironment();

}  // namespace gp2x
