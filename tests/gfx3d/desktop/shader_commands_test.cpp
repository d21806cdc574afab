// The shader commands on the engine as the desktop program starts it: logs in the error log, the
// current program until the next frame step.
#include <GL/gl.h>

#include <string>

#include "gfx3d/rainbows3d.h"
#include "gfx3d/shader_commands.h"
#include "runtime/show_frame.h"
#include "shader_fixture.h"
#include "tests/shell/desktop/desktop_engine_fixture.h"
#include "tests/devices/desktop/frame_pixels.h"

namespace {

// Runs the shader commands on the engine as the desktop program starts it. SetUp stops the test at
// once when the GL has no shader-object entry point, before any shader file is written to the
// scratch directory.
class ShaderCommandTest : public DesktopEngineTest {
 protected:
  void SetUp() override {
    DesktopEngineTest::SetUp();
    ASSERT_NE(gGLEntryPoints.createShaderObject, nullptr) << "this GL offers no shader objects";
    vertexFile_ = scratch_.Write("plain.vert", kPlainVertexShader);
    fragmentFile_ = scratch_.Write("brightness.frag", kBrightnessFragmentShader);
  }

  // The colour 0xBBGGRR of the frame's pixel, y counted from the top.
  static uint32_t FrameColour(int x, int y) { return ReadFramePixels(x, 239 - y, 1, 1).Colour(0, 0); }

  ScratchDirectory scratch_;
  std::string vertexFile_;
  std::string fragmentFile_;
};

TEST_F(ShaderCommandTest, LoadingGivesOneOrZeroWithTheLogsInTheErrorLog) {
  EXPECT_EQ(CmdLoadShader(3.9, vertexFile_.c_str(), fragmentFile_.c_str()), 1.0);
  // Slot number 3.9 truncates to slot 3, so that slot now holds a linked program.
  EXPECT_NE(gRainbows3D->shaderSlots[3].program, 0u);  // the number truncated
  EXPECT_FALSE(temp_.HasErrorLog());

  const std::string broken = scratch_.Write("broken.frag", kBrokenFragmentShader);
  EXPECT_EQ(CmdLoadShader(4, vertexFile_.c_str(), broken.c_str()), 0.0);
  const std::string log = temp_.ErrorLog();
  EXPECT_NE(log.find("error"), std::string::npos) << log;
  // Each entry in the error log ends with a CRLF pair, including the last one.
  EXPECT_EQ(log.substr(log.size() - 2), "\r\n");

  // Slot 255 is refused with 0. The whole log is compared so that any appended text would show.
  EXPECT_EQ(CmdLoadShader(255, vertexFile_.c_str(), fragmentFile_.c_str()), 0.0);
  EXPECT_EQ(temp_.ErrorLog(), log);  // no message for a number outside the slots
}

TEST_F(ShaderCommandTest, UniformsChangeWhatIsDrawnAndNumbersOutsideTheSlotsDrawFixed) {
  ASSERT_EQ(CmdLoadShader(0, vertexFile_.c_str(), fragmentFile_.c_str()), 1.0);
  CmdUseShader(0);
  CmdSetShaderUniform("brightness", 1);
  gRainbows->FillRect(0, 0, 20, 20, 0xFFFFFF);
  CmdSetShaderUniform("brightness", 0.5);
  gRainbows->FillRect(30, 0, 20, 20, 0xFFFFFF);
  CmdUseShader(300);
  gRainbows->FillRect(60, 0, 20, 20, 0xFFFFFF);
  // The fragment shader writes red from the uniform and a fixed green of 0.25, so only the low
  // byte is checked. Brightness 1 gives 255 and 0.5 gives about 128. The third rectangle, drawn
  // under number 300, keeps its full white through the fixed pipeline.
  EXPECT_EQ(FrameColour(5, 5) & 0xFF, 0xFFu);
  EXPECT_NEAR(double(FrameColour(35, 5) & 0xFF), 128, 1);
  EXPECT_EQ(FrameColour(65, 5), 0xFFFFFFu);
  // A number outside the slots is still stored as current.
  EXPECT_EQ(gRainbows3D->currentShader, 300);
}

TEST_F(ShaderCommandTest, TheFrameStepReturnsToTheFixedPipeline) {
  ASSERT_EQ(CmdLoadShader(9, vertexFile_.c_str(), fragmentFile_.c_str()), 1.0);
  CmdUseShader(9);
  CmdSetShaderUniform("brightness", 0);
  // Under the program, brightness 0 would draw the rectangle without red. It comes out white, so
  // the frame step has put the current shader back to -1.
  CmdShowFrame();
  EXPECT_EQ(gRainbows3D->currentShader, -1);
  gRainbows->FillRect(0, 0, 20, 20, 0xFFFFFF);
  EXPECT_EQ(FrameColour(5, 5), 0xFFFFFFu);
}

}  // namespace
