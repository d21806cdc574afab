#pragma once
// The desktop device's window with a 3D renderer of its own, GLSL shader files in the scratch
// directory, and the logs the shader operations hand on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devices/desktop/gl_entry_points.h"
#include "gfx3d/rainbows3d.h"
#include "tests/devices/desktop/drawing_fixture.h"

// A vertex shader as the fixed pipeline's, passing the colour on.
inline constexpr char kPlainVertexShader[] =
    "void main() {\n"
    "  gl_FrontColor = gl_Color;\n"
    "  gl_Position = ftransform();\n"
    "}\n";
// Red from the uniform "brightness", a quarter of green.
inline constexpr char kBrightnessFragmentShader[] =
    "uniform float brightness;\n"
    "void main() { gl_FragColor = vec4(brightness, 0.25, 0.0, 1.0); }\n";
// Everything drawn blue, whatever its colour; the fixed pipeline colours the fragments.
inline constexpr char kBlueVertexShader[] =
    "void main() {\n"
    "  gl_FrontColor = vec4(0.0, 0.0, 1.0, 1.0);\n"
    "  gl_Position = ftransform();\n"
    "}\n";
inline constexpr char kBrokenFragmentShader[] =
    "void main() { gl_FragColor = vec4(1.0) nonsense; }\n";

class ShaderTest : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    ASSERT_NE(gGLEntryPoints.createShaderObject, nullptr) << "this GL offers no shader objects";
    entryPoints_ = gGLEntryPoints;
    renderer_ = std::make_unique<Rainbows3D>(device_.get());
    gRainbows3D = renderer_.get();
    logs_.clear();
    vertexFile_ = scratch_.Write("shaders/plain.vert", kPlainVertexShader);
    fragmentFile_ = scratch_.Write("shaders/brightness.frag", kBrightnessFragmentShader);
  }
  void TearDown() override {
    gGLEntryPoints = entryPoints_;
    renderer_.reset();
    gRainbows3D = nullptr;
    DrawingTest::TearDown();
  }

  static void CollectLog(const char* text) { logs_.push_back(text); }

  // The red and green bytes of the frame's pixel.
  int Red(int x, int y) const { return int(FrameColour(x, y) & 0xFF); }
  int Green(int x, int y) const { return int((FrameColour(x, y) >> 8) & 0xFF); }

  GLEntryPoints entryPoints_;  // as the screen loaded them, put back after each test
  std::unique_ptr<Rainbows3D> renderer_;
  std::string vertexFile_;
  std::string fragmentFile_;
  static inline std::vector<std::string> logs_;
};
