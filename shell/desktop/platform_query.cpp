#include "shell/desktop/platform_query.h"

#include <windows.h>

#include <cstring>
#include <ctime>

#include "runtime/platform_commands.h"
#include "runtime/string_commands.h"
#include "runtime/system_commands.h"

namespace {

// Mixed into the volume serial so that the identifier is this program's own, not a number
// other programs read the same way.
constexpr uint32_t kIdentifierMix = 0x5CA4F1E7;
constexpr uint32_t kSerialWhenUnreadable = 0xFA17ED;
// The root of volume C: (the call wants the trailing backslash).
constexpr const char* kSystemVolumeRoot = "C:\\";

// Some drivers answer a missing entry point with a small number instead of null.
bool IsEntryPoint(PROC address) {
  const auto value = reinterpret_cast<intptr_t>(address);
  return value != 0 && value != 1 && value != 2 && value != 3 && value != -1;
}

// The name is looked up as the program wrote it: entry point names are case-sensitive, so the
// upper-cased key would never match one.
BasicString GlEntryPointAnswer(const char* name) {
  if (wglGetCurrentContext() == nullptr) return BasicString("0");
  return BasicString(IsEntryPoint(wglGetProcAddress(name)) ? "1" : "0");
}

std::tm LocalTimeNow() {
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  std::tm local = {};
  local.tm_year = now.wYear - 1900;
  local.tm_mon = now.wMonth - 1;
  local.tm_mday = now.wDay;
  local.tm_hour = now.wHour;
  local.tm_min = now.wMinute;
  local.tm_sec = now.wSecond;
  return local;
}

}  // namespace

uint32_t MachineIdentifier() {
  DWORD serial = 0;
  if (!GetVolumeInformationA(kSystemVolumeRoot, nullptr, 0, &serial, nullptr, nullptr, nullptr,
                             0)) {
    serial = kSerialWhenUnreadable;
  }
  return static_cast<uint32_t>(serial) ^ kIdentifierMix;
}

BasicString MachineIdentifierText(uint32_t identifier) {
  const unsigned char bytes[4] = {
      static_cast<unsigned char>(identifier), static_cast<unsigned char>(identifier >> 8),
      static_cast<unsigned char>(identifier >> 16), static_cast<unsigned char>(identifier >> 24)};
  return CmdBytesToHex(bytes, 4);
}

BasicString CmdSystemQuery(BasicString& key) {
  const BasicString asWritten(key);
  key = CmdUpperCase(key);
  const char* asked = key.CStr();
  if (asked[0] == '\0') return BasicString("WIN32");
  if (std::strncmp(asked, kGlExtensionKeyPrefix, kGlExtensionKeyPrefixLength) == 0) {
    return GlEntryPointAnswer(asWritten.CStr() + kGlExtensionKeyPrefixLength);
  }
  if (std::strcmp(asked, "ID") == 0) return MachineIdentifierText(MachineIdentifier());
  if (std::strcmp(asked, "DEVICE") == 0) return BasicString("DESKTOP");
  if (std::strcmp(asked, "TIME") == 0) return PlatformTimeText(LocalTimeNow());
  return BasicString("NO_DATA");
}
