// The handheld writes unpacked entries to its memory card.
#include "files/pack_temp_file.h"

std::string DefaultPackTempDirectory() { return "/mnt/sd/"; }
