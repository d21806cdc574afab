#pragma once
// A Rainbows3D on the opened handheld device with its GL context, as start-up makes it, and
// read-back helpers for OpenGL's state.
#include <GL/gl.h>

#include <memory>

#include "devices/handheld/gl_device_fixture.h"
#include "gfx3d/rainbows3d.h"

class RendererTest : public OpenDeviceTest {
 protected:
  void SetUp() override {
    OpenDeviceTest::SetUp();
    renderer_ = std::make_unique<Rainbows3D>(device_.get());
    gRainbows3D = renderer_.get();
  }
  void TearDown() override {
    gRainbows3D = nullptr;
    renderer_.reset();
    OpenDeviceTest::TearDown();
  }

  static Matrix4 GLMatrix(GLenum which) {
    Matrix4 m;
    glGetFloatv(which, m.m);
    return m;
  }
  static void ExpectMatrixNear(const Matrix4& actual, const Matrix4& expected, float tolerance) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
  }
  static Matrix4 Translation(float x, float y, float z) {
    Matrix4 m = IdentityMatrix();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
  }

  std::unique_ptr<Rainbows3D> renderer_;
};
