#pragma once
// The game's routines run in process on the engine's devices over the simulated handheld
// (virtual clock, no display), in a directory holding a copy of the game's data files.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/handheld/engine_devices_fixture.h"
#include "support/scratch_directory.h"

// Handheld buttons by their bit in the button word.
inline constexpr uint32_t kStickUp = 1u << 0;
inline constexpr uint32_t kStickLeft = 1u << 2;
inline constexpr uint32_t kStickDown = 1u << 4;
inline constexpr uint32_t kStickRight = 1u << 6;
inline constexpr uint32_t kButtonStart = 1u << 8;
inline constexpr uint32_t kButtonSelect = 1u << 9;
inline constexpr uint32_t kButtonR = 1u << 11;
inline constexpr uint32_t kVolumeButton16 = 1u << 16;  // answers Page Down
inline constexpr uint32_t kVolumeButton17 = 1u << 17;  // answers Page Up

// Every data file the game loads or plays.
const std::vector<std::string>& GameDataFiles();

// Copies the data files into the directory, with a fresh highscore file: the one next to the
// program holds whatever a run from there stored.
void CopyGameData(const ScratchDirectory& directory);

class GameTest : public EngineDevicesFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Holds the buttons from the frame being drawn on.
  static void HoldButtons(uint32_t word);
  static int FramesPresented();

  // The text calls traced since the last ClearCalls: "font text x y".
  static std::vector<std::string> PrintedTexts();

  // Sets every game variable back to its value at process start and dimensions the asteroid
  // arrays, as the game's main routine does before its first pass.
  static void ResetGameVariables();

  std::unique_ptr<ScratchDirectory> directory_;
};
