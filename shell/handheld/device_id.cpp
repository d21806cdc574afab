/*
 * Reads the handheld's identifier through display-controller registers, falling back to the hard
 * disk's serial number. ReadDeviceId prepares the chip, AddressChip and ReadIdBytes run the
 * transfer, and PutChipToRest always ends it; each step writes a register and then waits in
 * WaitIdRegisterReady for the done bit.
 */
#include "shell/handheld/device_id.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "devices/handheld/video_driver.h"
#include "platform/gp2x_hw.h"
#include "runtime/system_commands.h"

namespace {

// The chip's registers in the display-controller block.
constexpr uint32_t kIdControl = 0xD00;
constexpr uint32_t kIdMode = 0xD02;
constexpr uint32_t kIdOwnAddress = 0xD04;
constexpr uint32_t kIdData = 0xD06;
constexpr uint16_t kIdStepDone = 0x10;

constexpr uint32_t kDriveIdentityRequest = 0x307;
// The serial number's bytes in the drive-identity block, padded with blanks.
constexpr int kSerialOffset = 20;
constexpr int kSerialBytes = 20;
constexpr const char* kUnknownIdentifier = "FA17ED";

void WriteId(gp2x::RegisterBlock* registers, uint32_t offset, uint16_t value) {
  gp2x::Write16(registers, offset, value);
}

// Steps 2 to 5 of the transfer: the chip is addressed and set to reading.
bool AddressChip(gp2x::RegisterBlock* registers) {
  WriteId(registers, kIdData, 0xA0);
  WriteId(registers, kIdMode, 0xF0);
  // When a wait runs out, addressing stops at once; ReadDeviceId then skips reading but still puts
  // the chip to rest.
  if (!WaitIdRegisterReady()) return false;
  WriteId(registers, kIdData, 0x00);
  WriteId(registers, kIdControl, 0xEF);
  if (!WaitIdRegisterReady()) return false;
  WriteId(registers, kIdData, 0x20);
  WriteId(registers, kIdControl, 0xEF);
  if (!WaitIdRegisterReady()) return false;
  WriteId(registers, kIdData, 0xA0);
  WriteId(registers, kIdMode, 0xB0);
  WriteId(registers, kIdControl, 0xEF);
  return WaitIdRegisterReady() != 0;
}

// Stops at the first wait that runs out, so the count shows how far the transfer got: any result
// below kDeviceIdBytes is a failed read.
int ReadIdBytes(gp2x::RegisterBlock* registers, char* buffer) {
  int read = 0;
  while (read < kDeviceIdBytes) {
    WriteId(registers, kIdControl, 0xEF);
    if (!WaitIdRegisterReady()) break;
    buffer[read] = static_cast<char>(gp2x::Read16(registers, kIdData) & 0xFF);
    // The zero after each byte keeps the buffer a string at every point; the last one lands at
    // index 24 of the 32-byte buffer.
    buffer[read + 1] = 0;
    ++read;
  }
  return read;
}

void PutChipToRest(gp2x::RegisterBlock* registers) {
  WriteId(registers, kIdMode, 0x90);
  WriteId(registers, kIdControl, 0xEF);
  // The pause goes through the sleep command, so a sleep recorder set by SetSleepFunction sees it
  // too.
  CmdSleepMs(10);
  WriteId(registers, kIdControl, 0x40);
  WriteId(registers, kIdMode, 0);
}

// The disk's serial number without its padding blanks; empty when there is no disk or it
// does not answer.
std::string DiskSerialNumber() {
  const int disk = gp2x::OpenHardDisk();
  if (disk < 0) return "";
  uint8_t block[gp2x::kDiskIdentityBytes] = {};
  const bool identified = gp2x::RequestDiskIdentity(disk, kDriveIdentityRequest, block);
  gp2x::CloseHardDisk(disk);
  if (!identified) return "";
  const char* field = reinterpret_cast<const char*>(block + kSerialOffset);
  // strnlen caps the field at 20 bytes, since it need not end in a zero. Example: "  AB12  " gives
  // first 2, last 5 and substr(2, 4), "AB12".
  std::string serial(field, strnlen(field, kSerialBytes));
  const size_t first = serial.find_first_not_of(' ');
  // A field made only of blanks counts as no serial number.
  if (first == std::string::npos) return "";
  return serial.substr(first, serial.find_last_not_of(' ') - first + 1);
}

}  // namespace

int WaitIdRegisterReady() {
  gp2x::RegisterBlock* registers = gVideo.DisplayRegisters();
  if (registers == nullptr) return 0;
  // The polls run back to back with no sleep, so how long the wait lasts depends on the
  // processor's speed.
  for (int poll = 0; poll < kIdWaitPolls; ++poll) {
    if (gp2x::Read16(registers, kIdControl) & kIdStepDone) return 1;
  }
  return 0;
}

int ReadDeviceId(char* buffer) {
  gp2x::RegisterBlock* registers = gVideo.DisplayRegisters();
  if (registers == nullptr) return 0;
  WriteId(registers, kIdControl, 0xEF);
  WriteId(registers, kIdOwnAddress, 0xA0);
  WriteId(registers, kIdMode, 0x10);
  // When addressing fails, an empty string stays in the buffer.
  buffer[0] = 0;
  const int read = AddressChip(registers) ? ReadIdBytes(registers, buffer) : 0;
  PutChipToRest(registers);
  return read == kDeviceIdBytes ? 1 : 0;
}

BasicString DeviceIdentifierText() {
  char buffer[kDeviceIdBufferBytes] = {};
  // A partial read is dropped here, even though its bytes stay in the buffer.
  if (ReadDeviceId(buffer)) return BasicString(buffer);
  const std::string serial = DiskSerialNumber();
  return BasicString(serial.empty() ? kUnknownIdentifier : serial.c_str());
}
