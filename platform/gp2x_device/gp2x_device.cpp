// The handheld's hardware reached directly: "/dev/mem" mappings, the MMU module, the ARM920T
// data cache, and the system's button, touchscreen and calibration files.
#include <fcntl.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/gp2x_hw.h"

// Passed to posix_spawn, so the loader inherits this process's environment.
extern char** environ;

namespace gp2x {

struct RegisterBlock;

namespace {

// RegisterBlock is only declared, so a block pointer is turned into bytes here and offsets count
// in bytes from the start of the mapping.
volatile uint8_t* Bytes(RegisterBlock* block, uint32_t offset) {
  return reinterpret_cast<volatile uint8_t*>(block) + offset;
}

}  // namespace

int OpenMemoryDevice() {
  int handle = open("/dev/mem", O_RDWR);
  return handle >= 0 ? handle : -1;
}

void CloseMemoryDevice(int handle) { close(handle); }

// The physical address is used as the mmap offset into the memory device, so it must be page
// aligned.
void* MapPhysical(int handle, uint32_t physical, size_t bytes) {
  void* address = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, handle, physical);
  return address == MAP_FAILED ? nullptr : address;
}

void UnmapPhysical(void* address, size_t bytes) { munmap(address, bytes); }

RegisterBlock* MapRegisters(int handle, uint32_t physical, size_t bytes) {
  return static_cast<RegisterBlock*>(MapPhysical(handle, physical, bytes));
}

void UnmapRegisters(RegisterBlock* block, size_t bytes) { munmap(block, bytes); }

// Each access goes through a volatile pointer, so every read and write reaches the register in
// program order and none is merged or dropped.
uint16_t Read16(RegisterBlock* block, uint32_t offset) {
  return *reinterpret_cast<volatile uint16_t*>(Bytes(block, offset));
}

void Write16(RegisterBlock* block, uint32_t offset, uint16_t value) {
  *reinterpret_cast<volatile uint16_t*>(Bytes(block, offset)) = value;
}

uint32_t Read32(RegisterBlock* block, uint32_t offset) {
  return *reinterpret_cast<volatile uint32_t*>(Bytes(block, offset));
}

void Write32(RegisterBlock* block, uint32_t offset, uint32_t value) {
  *reinterpret_cast<volatile uint32_t*>(Bytes(block, offset)) = value;
}

bool MmuModulePresent() {
  int handle = open("/dev/mmuhack", O_RDWR);
  if (handle < 0) return false;
  close(handle);  // loading the module is its whole effect
  return true;
}

// Runs the loader itself (no shell) and waits for it.
bool LoadMmuModule() {
  // Writable arrays, because posix_spawn takes its arguments as char pointers rather than const
  // ones.
  char program[] = "/sbin/insmod";
  char module[] = "mmuhack.o";
  char* arguments[] = {program, module, nullptr};
  pid_t child;
  // Without file actions or attributes, a nonzero result means the loader never started.
  if (posix_spawn(&child, program, nullptr, nullptr, arguments, environ) != 0) return false;
  int status = 0;
  // Retries any failed wait, so an interrupted wait does not lose the exit status.
  while (waitpid(child, &status, 0) < 0) {
  }
  // Only a normal exit with status 0 counts; a loader killed by a signal is a failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// ARM920T: clean and invalidate every data cache line by set and way (8 segments x 64
// entries), then drain the write buffer.
void CleanDataCache() {
  for (unsigned segment = 0; segment < 8; ++segment) {
    for (unsigned entry = 0; entry < 64; ++entry) {
      // The entry index goes in bits 26 and up and the segment in bits 5 to 7; segment 3, entry 1
      // gives 0x04000060.
      unsigned setWay = (entry << 26) | (segment << 5);
      asm volatile("mcr p15, 0, %0, c7, c14, 2" : : "r"(setWay) : "memory");
    }
  }
  // The drain comes once, after every line is cleaned, so the written-back data has left the write
  // buffer when this returns.
  asm volatile("mcr p15, 0, %0, c7, c10, 4" : : "r"(0) : "memory");
}

void GetTimeOfDay(int32_t* seconds, int32_t* microseconds) {
  timeval now;
  // No time zone is asked for, and both values are narrowed to 32 bits.
  gettimeofday(&now, nullptr);
  *seconds = int32_t(now.tv_sec);
  *microseconds = int32_t(now.tv_usec);
}

int OpenButtonPort() {
  int handle = open("/dev/GPIO", O_RDWR | O_NDELAY);
  return handle >= 0 ? handle : -1;
}

// Returns read's own result; on this non-blocking handle that can be -1 when nothing is waiting.
int ReadButtonWord(int handle, uint32_t* word) {
  return int(read(handle, word, sizeof *word));
}

int OpenTouchscreen() {
  int handle = open("/dev/touchscreen/wm97xx", O_RDONLY);
  return handle >= 0 ? handle : -1;
}

int ReadTouchEvent(int handle, uint8_t event[kTouchEventBytes]) {
  return int(read(handle, event, kTouchEventBytes));
}

void CloseInputDevice(int handle) {
  // Only handles above 0 are closed, so the -1 of a failed open is passed over.
  if (handle > 0) close(handle);
}

// Reads once: a file longer than capacity is cut short, and the buffer gets no terminating zero.
int ReadPointercal(char* buffer, size_t capacity) {
  int handle = open("/etc/pointercal", O_RDONLY);
  if (handle < 0) return -1;
  ssize_t bytes = read(handle, buffer, capacity);
  close(handle);
  return bytes < 0 ? -1 : int(bytes);
}

int OpenHardDisk() {
  int handle = open("/dev/hda", O_RDONLY | O_NONBLOCK);
  return handle >= 0 ? handle : -1;
}

void CloseHardDisk(int handle) {
  if (handle > 0) close(handle);
}

// The request code goes to ioctl unchanged; block needs room for 512 bytes.
bool RequestDiskIdentity(int handle, uint32_t request, uint8_t block[kDiskIdentityBytes]) {
  return ioctl(handle, request, block) == 0;
}

// A string literal, so callers must neither change nor free it.
const char* MemoryCardDirectory() { return "/mnt/sd/"; }

// Sets nothing in this implementation.
void PrepareSdlEnvironment() {}

}  // namespace gp2x
