// The hard disk: present only when a test gives it an identity block, and then it answers
// only the drive-identity request.
#include <cstring>

#include "platform/gp2x_hw.h"
#include "platform/gp2x_sim/sim_state.h"

namespace gp2x {

namespace {
constexpr uint32_t kDriveIdentityRequest = 0x307;
}

int OpenHardDisk() {
  sim::SimState& sim = sim::Sim();
  if (!sim.diskIdentity) return -1;
  ++sim.record.hardDiskOpens;
  return sim.nextHandle++;
}

void CloseHardDisk(int handle) {
  if (handle > 0) ++sim::Sim().record.hardDiskCloses;
}

bool RequestDiskIdentity(int handle, uint32_t request, uint8_t block[kDiskIdentityBytes]) {
  const sim::SimState& sim = sim::Sim();
  if (handle <= 0 || !sim.diskIdentity || request != kDriveIdentityRequest) return false;
  std::memcpy(block, sim.diskIdentity->data(), kDiskIdentityBytes);
  return true;
}

}  // namespace gp2x
