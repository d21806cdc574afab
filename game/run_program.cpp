#include "game/game_main.h"
#include "runtime/engine_lifecycle.h"

namespace {

// 320 x 240 at 60 frames per second, windowed, debug off, pointer shown.
constexpr ProgramDescription kSkarnfeld = {
    ProjectSettings{320, 240, 60, 0, 0, 0, 0},
    "Skarnfeld",
    GameMain,
};

}  // namespace

int RunProgram(void* instance, void* reserved, const char* commandLine, int reserved2) {
  RunProgramWith(kSkarnfeld, instance, reserved, commandLine, reserved2);
}
