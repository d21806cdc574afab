#include "devices/desktop/gl_entry_points.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::set<std::string> gAsked;
std::set<std::string> gOffered;

void StandIn() {}

GLProcedure LookUp(const char* name) {
  gAsked.insert(name);
  // StandIn does nothing. It only has to be non-null to be told apart from an entry point the
  // driver does not give.
  return gOffered.count(name) != 0 ? StandIn : nullptr;
}

class GLEntryPointsTest : public testing::Test {
 protected:
  void SetUp() override {
    gGLEntryPoints = GLEntryPoints{};
    gAsked.clear();
    gOffered = {"glActiveTextureARB", "glGenBuffersARB", "glGetBufferParameterivARB",
                "glCreateProgramObjectARB", "glUniform1iARB"};
  }
  void TearDown() override { gGLEntryPoints = GLEntryPoints{}; }
};

TEST_F(GLEntryPointsTest, MultitextureBringsTheVertexBufferEntryPoints) {
  LoadGLEntryPoints("GL_EXT_x GL_ARB_multitexture GL_EXT_y", LookUp);
  EXPECT_EQ(gAsked.size(), 10u);
  EXPECT_NE(gGLEntryPoints.activeTexture, nullptr);
  EXPECT_NE(gGLEntryPoints.genBuffers, nullptr);
  EXPECT_NE(gGLEntryPoints.getBufferParameteriv, nullptr);
  EXPECT_EQ(gGLEntryPoints.multiTexCoord2f, nullptr);  // the driver does not give it
  EXPECT_EQ(gGLEntryPoints.createProgramObject, nullptr);
}

TEST_F(GLEntryPointsTest, FragmentProgramsBringTheShaderEntryPoints) {
  LoadGLEntryPoints("GL_ARB_fragment_program", LookUp);
  EXPECT_EQ(gAsked.size(), 13u);
  EXPECT_NE(gGLEntryPoints.createProgramObject, nullptr);
  EXPECT_NE(gGLEntryPoints.uniform1i, nullptr);
  EXPECT_EQ(gGLEntryPoints.useProgramObject, nullptr);
  EXPECT_EQ(gGLEntryPoints.activeTexture, nullptr);
}

// The name is followed by "_plus" here, yet it still counts as present.
TEST_F(GLEntryPointsTest, TheExtensionsAreFoundAsPlainSubstrings) {
  LoadGLEntryPoints("GL_ARB_multitexture_plus", LookUp);
  EXPECT_NE(gGLEntryPoints.activeTexture, nullptr);
}

TEST_F(GLEntryPointsTest, NoExtensionStringLoadsNothing) {
  // Neither a null string nor a string without a known extension leads to any lookup.
  LoadGLEntryPoints(nullptr, LookUp);
  LoadGLEntryPoints("GL_EXT_texture", LookUp);
  EXPECT_TRUE(gAsked.empty());
  EXPECT_EQ(gGLEntryPoints.activeTexture, nullptr);
}

}  // namespace
