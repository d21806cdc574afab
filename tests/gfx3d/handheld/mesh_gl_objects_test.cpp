// Display lists of parts on the handheld's GL context: clearing releases them, copying shares
// them, and moving parts into grown storage hands them over without releasing them.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "devices/handheld/gl_device_fixture.h"
#include "gfx3d/mesh_object.h"

namespace {

class MeshGLObjectsTest : public OpenDeviceTest {
 protected:
  static uint32_t NewList() {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEndList();
    return list;
  }
};

TEST_F(MeshGLObjectsTest, ClearReleasesTheDisplayListsWithOrWithoutFull) {
  for (bool full : {false, true}) {
    MeshObjectX part;
    part.frames.Append(MeshFrame());
    const uint32_t list = NewList();
    part.displayLists.Append(list);
    ASSERT_TRUE(glIsList(list));
    part.Clear(full);
    EXPECT_FALSE(glIsList(list)) << full;
    EXPECT_EQ(part.displayLists.Count(), 0);
    EXPECT_EQ(part.displayLists.Capacity(), 0);  // freed in both cases
  }
}

TEST_F(MeshGLObjectsTest, ClearReleasesTheRampTexture) {
  MeshObjectX part;
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  ASSERT_TRUE(glIsTexture(texture));
  part.rampTexture = texture;
  part.Clear(false);
  EXPECT_FALSE(glIsTexture(texture));
  EXPECT_EQ(part.rampTexture, 0u);
}

TEST_F(MeshGLObjectsTest, DestroyingAPartReleasesItsLists) {
  const uint32_t list = NewList();
  {
    MeshObjectX part;
    part.displayLists.Append(list);
  }
  EXPECT_FALSE(glIsList(list));
}

TEST_F(MeshGLObjectsTest, GrowingThePartArrayHandsTheListsToTheMovedParts) {
  GrowArray<MeshObjectX> parts;
  parts.Reserve(1);
  parts.SetCount(1);
  const uint32_t list = NewList();
  parts[0].displayLists.Append(list);
  parts.Reserve(600);  // moves part 0 into new storage and destroys the old
  EXPECT_EQ(parts.Capacity(), 640);
  ASSERT_EQ(parts[0].displayLists.Count(), 1);
  EXPECT_EQ(parts[0].displayLists[0], list);
  EXPECT_TRUE(glIsList(list));
  parts[0].Clear(true);
  EXPECT_FALSE(glIsList(list));
}

TEST_F(MeshGLObjectsTest, ACopyNamesTheSameListsAndTheOriginalStillOwnsThem) {
  MeshObjectX original;
  const uint32_t list = NewList();
  original.displayLists.Append(list);
  {
    MeshObjectX copy(original);
    ASSERT_EQ(copy.displayLists.Count(), 1);
    EXPECT_EQ(copy.displayLists[0], list);
    copy.displayLists.Free();  // the copy leaves the release to the original here
  }
  EXPECT_TRUE(glIsList(list));
}

}  // namespace
