// The memory device and the register blocks of the simulated handheld: physical memory is one
// 32 MB block, and registers are reached through accessors that give them their behaviour.
#include <cstdio>

#include "platform/gp2x_hw.h"
#include "platform/gp2x_sim/sim_state.h"

namespace gp2x {

struct RegisterBlock {
  uint32_t physical;
};

namespace {

RegisterBlock gDisplayBlock{sim::kDisplayPhysical};
RegisterBlock gBlitterBlock{sim::kBlitterPhysical};

bool IsDisplay(const RegisterBlock* block) { return block == &gDisplayBlock; }
bool IsBlitter(const RegisterBlock* block) { return block == &gBlitterBlock; }

// The status register's vertical-blank bit changes with every look, so a wait for either
// edge ends after at most two reads.
uint16_t ReadStatus(sim::SimState& sim) {
  sim.verticalBlank = !sim.verticalBlank;
  uint16_t value = sim.displayRegisters[sim::kStatus / 2] & ~sim::kVerticalBlankBit;
  return sim.verticalBlank ? value | sim::kVerticalBlankBit : value;
}

// The serial port that reads the device identifier: every step it is asked for is done at
// once; in read mode each step after the address step brings the next identifier byte.
void WriteIdControl(sim::SimState& sim, uint16_t value) {
  if (value != 0xEF || sim.displayRegisters[sim::kIdMode / 2] != 0xB0) return;
  ++sim.idReadIndex;
  if (sim.idReadIndex >= 0 && sim.idReadIndex < static_cast<int>(sim.deviceId.size()))
    sim.displayRegisters[sim::kIdData / 2] = static_cast<uint8_t>(sim.deviceId[sim.idReadIndex]);
}

void WriteDisplay(sim::SimState& sim, uint32_t offset, uint16_t value) {
  sim.displayRegisters[offset / 2] = value;
  switch (offset) {
    case sim::kCpuPll:
      sim.record.cpuPllWrites.push_back(value);
      break;
    case sim::kIdMode:
      if (value == 0xB0) sim.idReadIndex = -2;
      break;
    case sim::kIdControl:
      WriteIdControl(sim, value);
      break;
    case sim::kFrameHigh1:
      // The controller takes a new frame address when the first pair's high word is written.
      sim::PresentFrame(sim);
      break;
    default:
      break;
  }
}

uint16_t ReadDisplay(sim::SimState& sim, uint32_t offset) {
  switch (offset) {
    case sim::kStatus:
      return ReadStatus(sim);
    case sim::kIdControl:
      return sim.deviceIdChipPresent ? sim.displayRegisters[offset / 2] | 0x10
                                     : sim.displayRegisters[offset / 2] & ~0x10;
    default:
      return sim.displayRegisters[offset / 2];
  }
}

const uint32_t kRunRegister = 0x34;

uint32_t ReadBlitter(sim::SimState& sim, uint32_t offset) {
  if (offset == kRunRegister) {
    if (sim.blitterBusyPolls == 0) return 0;
    --sim.blitterBusyPolls;
    return 1;
  }
  return sim.blitterRegisters[offset / 4];
}

void WriteBlitter(sim::SimState& sim, uint32_t offset, uint32_t value) {
  if (offset != kRunRegister) {
    sim.blitterRegisters[offset / 4] = value;
    return;
  }
  if ((value & 1) == 0) return;
  sim::RunBlitterOperation(sim);
  // The operation is done at once, but reads busy for one poll as the hardware would.
  sim.blitterBusyPolls = 1;
}

void BadAccess(const char* what, uint32_t offset) {
  std::fprintf(stderr, "gp2x: %s at register offset 0x%X ignored\n", what, offset);
}

}  // namespace

int OpenMemoryDevice() {
  sim::SimState& sim = sim::Sim();
  int handle = sim.nextHandle++;
  sim.openMemoryHandles.insert(handle);
  ++sim.record.memoryDeviceOpens;
  return handle;
}

void CloseMemoryDevice(int handle) {
  sim::SimState& sim = sim::Sim();
  if (sim.openMemoryHandles.erase(handle) > 0) ++sim.record.memoryDeviceCloses;
}

void* MapPhysical(int handle, uint32_t physical, size_t bytes) {
  sim::SimState& sim = sim::Sim();
  if (sim.openMemoryHandles.count(handle) == 0) return nullptr;
  return sim::MemoryRange(sim, physical, bytes);
}

void UnmapPhysical(void*, size_t) {}

RegisterBlock* MapRegisters(int handle, uint32_t physical, size_t bytes) {
  if (sim::Sim().openMemoryHandles.count(handle) == 0) return nullptr;
  if (physical == sim::kDisplayPhysical && bytes <= sim::kDisplayRegisterBytes)
    return &gDisplayBlock;
  if (physical == sim::kBlitterPhysical && bytes <= sim::kBlitterRegisterBytes)
    return &gBlitterBlock;
  return nullptr;
}

void UnmapRegisters(RegisterBlock*, size_t) {}

uint16_t Read16(RegisterBlock* block, uint32_t offset) {
  if (!IsDisplay(block) || offset >= sim::kDisplayRegisterBytes || offset % 2 != 0) {
    BadAccess("16-bit read", offset);
    return 0;
  }
  return ReadDisplay(sim::Sim(), offset);
}

void Write16(RegisterBlock* block, uint32_t offset, uint16_t value) {
  if (!IsDisplay(block) || offset >= sim::kDisplayRegisterBytes || offset % 2 != 0) {
    BadAccess("16-bit write", offset);
    return;
  }
  WriteDisplay(sim::Sim(), offset, value);
}

uint32_t Read32(RegisterBlock* block, uint32_t offset) {
  if (!IsBlitter(block) || offset >= sim::kBlitterRegisterBytes || offset % 4 != 0) {
    BadAccess("32-bit read", offset);
    return 0;
  }
  return ReadBlitter(sim::Sim(), offset);
}

void Write32(RegisterBlock* block, uint32_t offset, uint32_t value) {
  if (!IsBlitter(block) || offset >= sim::kBlitterRegisterBytes || offset % 4 != 0) {
    BadAccess("32-bit write", offset);
    return;
  }
  WriteBlitter(sim::Sim(), offset, value);
}

}  // namespace gp2x
