/*
 * Tests that LoadFramebufferEntryPoints fills the global gFramebufferEntryPoints record by asking
 * a lookup function for each EXT name in turn. LookUp answers from kNames and records every name
 * it is asked in gAsked, and it refuses the renderbuffer names while gKnowsRenderbuffers is false.
 * Loaded reads the record back in field order so it can be compared with kStandIns. The fixture
 * resets both globals before each test and empties the record afterwards, so the tests do not
 * depend on the order they run in.
 */
#include "devices/framebuffer_entry_points.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The names in the order of the record's fields.
const char* const kNames[] = {
    "glGenFramebuffersEXT",    "glDeleteFramebuffersEXT",  "glBindFramebufferEXT",
    "glFramebufferTexture2DEXT", "glCheckFramebufferStatusEXT", "glGenRenderbuffersEXT",
    "glDeleteRenderbuffersEXT", "glBindRenderbufferEXT",   "glRenderbufferStorageEXT",
    "glFramebufferRenderbufferEXT"};

// Stand-ins for the GL's functions, one apart for each name; they are compared, never called.
int gLastStandIn = -1;
// Each N instantiates its own function, so the ten addresses differ and show which name a field
// was loaded from.
template <int N>
void StandIn() {
  gLastStandIn = N;
}
const GLProcedure kStandIns[] = {StandIn<0>, StandIn<1>, StandIn<2>, StandIn<3>, StandIn<4>,
                                 StandIn<5>, StandIn<6>, StandIn<7>, StandIn<8>, StandIn<9>};

std::vector<std::string> gAsked;
bool gKnowsRenderbuffers = true;

// A GL layer that offers the framebuffer entry points, the renderbuffer ones only while
// gKnowsRenderbuffers is set.
GLProcedure LookUp(const char* name) {
  gAsked.push_back(name);
  // Five of the names contain "Renderbuffer"; all five get null here, including
  // glFramebufferRenderbufferEXT.
  if (!gKnowsRenderbuffers && std::strstr(name, "Renderbuffer") != nullptr) return nullptr;
  // Index i of kNames pairs with index i of kStandIns, so the returned pointer identifies the name
  // that was asked for.
  for (int i = 0; i < 10; ++i) {
    if (std::strcmp(name, kNames[i]) == 0) return kStandIns[i];
  }
  return nullptr;
}

// The order matches kNames, so element i of the result lines up with kStandIns[i].
std::vector<GLProcedure> Loaded() {
  const FramebufferEntryPoints& gl = gFramebufferEntryPoints;
  return {reinterpret_cast<GLProcedure>(gl.genFramebuffers),
          reinterpret_cast<GLProcedure>(gl.deleteFramebuffers),
          reinterpret_cast<GLProcedure>(gl.bindFramebuffer),
          reinterpret_cast<GLProcedure>(gl.framebufferTexture2D),
          reinterpret_cast<GLProcedure>(gl.checkFramebufferStatus),
          reinterpret_cast<GLProcedure>(gl.genRenderbuffers),
          reinterpret_cast<GLProcedure>(gl.deleteRenderbuffers),
          reinterpret_cast<GLProcedure>(gl.bindRenderbuffer),
          reinterpret_cast<GLProcedure>(gl.renderbufferStorage),
          reinterpret_cast<GLProcedure>(gl.framebufferRenderbuffer)};
}

class FramebufferEntryPointsTest : public testing::Test {
 protected:
  void SetUp() override {
    gAsked.clear();
    gKnowsRenderbuffers = true;
  }
  // Without this, pointers loaded by one test would stay in the global record for the next test.
  void TearDown() override { gFramebufferEntryPoints = FramebufferEntryPoints{}; }
};

TEST_F(FramebufferEntryPointsTest, EachIsLookedUpByItsExtName) {
  LoadFramebufferEntryPoints(LookUp);
  EXPECT_EQ(Loaded(), std::vector<GLProcedure>(std::begin(kStandIns), std::end(kStandIns)));
  // Ten lookups means each name was asked for exactly once.
  EXPECT_EQ(gAsked.size(), 10u);
}

TEST_F(FramebufferEntryPointsTest, NamesTheGLLacksStayNullAndEarlierOnesAreForgotten) {
  LoadFramebufferEntryPoints(LookUp);
  gKnowsRenderbuffers = false;
  // The record already holds all ten pointers here, so this load must null out the missing ones,
  // not keep the earlier ones.
  LoadFramebufferEntryPoints(LookUp);
  const std::vector<GLProcedure> loaded = Loaded();
  for (int i = 0; i < 10; ++i) {
    const bool renderbuffer = std::strstr(kNames[i], "Renderbuffer") != nullptr;
    EXPECT_EQ(loaded[i], renderbuffer ? nullptr : kStandIns[i]) << kNames[i];
  }
}

}  // namespace
