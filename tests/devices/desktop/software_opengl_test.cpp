/*
 * Checks IsSoftwareOpenGL: a generic pixel format is software whatever the renderer; otherwise
 * only the exact listed renderer name is, while variants, empty and null are not.
 */
#include "devices/desktop/software_opengl.h"

#include <gtest/gtest.h>

namespace {

TEST(SoftwareOpenGL, TheGenericFormatOrExactlyTheGdiRendererIsSoftware) {
  const struct {
    bool generic;
    const char* renderer;
    bool software;
  } cases[] = {
      {true, "Any Hardware", true},
      {false, "Mesa Windows GDI Driver", true},
      {false, "Mesa Windows GDI Driver (new)", false},
      {false, "GDI Generic", false},
      {false, "", false},
      {false, nullptr, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsSoftwareOpenGL(c.generic, c.renderer), c.software)
        << c.generic << " " << (c.renderer != nullptr ? c.renderer : "(none)");
  }
}

}  // namespace
