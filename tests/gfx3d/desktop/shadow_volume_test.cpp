// Shadow volumes counted into the stencil buffer: a plane at depth -10 in the view receives the
// shadow of a caster at about depth -5, lit from behind the viewer.
#include <GL/gl.h>

#include <vector>

#include "gfx3d/shadow_edges.h"
#include "gfx3d/shadow_fixtures.h"
#include "shadow_fixture.h"

namespace {

constexpr float kPlaneDepth = -10;
constexpr int32_t kGrey = 0x808080;

class ShadowVolumeTest : public ShadowTest {
 protected:
  // The plane in the depth buffer, then the pass on, so that volumes only count.
  void PrepareScene() {
    LookDownMinusZ();
    DrawPlane(kPlaneDepth, kGrey);
    renderer_->SetShadowPassState(1);
  }
  void CastShadow(MeshObjectX& part, Vector3 light, bool caps) {
    BuildShadowEdges(part);
    const MeshVertex* vertices = part.frames[0].triangles.Data();
    FindSilhouetteEdges(part, vertices, light);
    renderer_->DrawShadowVolume(part, vertices, light, caps);
  }
  // Where the ray from the light through p meets the plane.
  static Vector3 OnPlane(Vector3 p, Vector3 light) {
    const float t = (kPlaneDepth - p.z) / (p.z - light.z);
    return p + (p - light) * t;
  }
};

// A triangle at depth -5 that faces a light at (0, 0, 5): (p0 - p1) x (p2 - p1) points at it.
const Vector3 kTriangle[3] = {{-2, -1.5f, -5}, {0, 2, -5}, {2, -1.5f, -5}};
const Vector3 kBehindTheViewer = {0, 0, 5};

TEST_F(ShadowVolumeTest, ATriangleFacingTheLightMarksItsShadowOnThePlaneWhicheverFacesAreFront) {
  // The ring between the triangle's outline and its smaller shadow's is entered through the
  // triangle and left through a side of the volume before the plane: counted up and down.
  for (GLenum front : {GL_CW, GL_CCW}) {
    PrepareScene();
    glFrontFace(front);
    MeshObjectX part = TrianglePart({kTriangle[0], kTriangle[1], kTriangle[2]});
    CastShadow(part, kBehindTheViewer, true);
    std::vector<ScreenPoint> shadow;
    for (const Vector3& corner : kTriangle) shadow.push_back(ShownAt(OnPlane(corner, kBehindTheViewer)));
    const StencilMismatches mismatches = CompareStencil(shadow, 1);
    EXPECT_GT(mismatches.judgedInside, 3000) << front;
    EXPECT_EQ(mismatches.inside, 0) << front;
    EXPECT_EQ(mismatches.outside, 0) << front;
    renderer_->SetShadowPassState(0);
  }
}

TEST_F(ShadowVolumeTest, WithoutCapsAViewIntoTheVolumeCountsNothing) {
  PrepareScene();
  MeshObjectX part = TrianglePart({kTriangle[0], kTriangle[1], kTriangle[2]});
  CastShadow(part, kBehindTheViewer, false);
  EXPECT_EQ(CountedPixels(), 0);
}

TEST_F(ShadowVolumeTest, ATriangleTurnedAwayFromTheLightCastsNoSidesAndItsCapGoesToInfinity) {
  // The light beyond the plane sees the triangle's back: no silhouette, and the cap drawn at
  // infinity away from it lies behind the viewer.
  PrepareScene();
  MeshObjectX part = TrianglePart({kTriangle[0], kTriangle[1], kTriangle[2]});
  CastShadow(part, {0, 0, -50}, true);
  EXPECT_EQ(part.edgeFlags[0], 0);
  for (const ShadowEdge& edge : part.edgeList) EXPECT_EQ(edge.silhouette, 0);
  EXPECT_EQ(CountedPixels(), 0);
}

TEST_F(ShadowVolumeTest, AClosedCubeShadowsThePlaneWithItsFarFacesAtInfinity) {
  // Placed by the model-view matrix; the light is given in the cube's own coordinates. Drawn in
  // place, the faces turned away from the light would close the volume in front of the plane.
  PrepareScene();
  glTranslatef(0, 0, -5);
  MeshObjectX cube = TrianglePart(CubeCorners());
  const Vector3 light = kBehindTheViewer - Vector3{0, 0, -5};
  CastShadow(cube, light, true);
  glLoadIdentity();
  // The face toward the light, at depth -4, throws the shadow.
  std::vector<ScreenPoint> shadow;
  for (Vector3 corner : {Vector3{-1, -1, -4}, Vector3{1, -1, -4}, Vector3{1, 1, -4}, Vector3{-1, 1, -4}}) {
    shadow.push_back(ShownAt(OnPlane(corner, kBehindTheViewer)));
  }
  const StencilMismatches mismatches = CompareStencil(shadow, 1);
  EXPECT_GT(mismatches.judgedInside, 2000);
  EXPECT_EQ(mismatches.inside, 0);
  EXPECT_EQ(mismatches.outside, 0);
}

TEST_F(ShadowVolumeTest, DrawingAVolumeLeavesTheGLStateAsItFoundIt) {
  PrepareScene();
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_LIGHTING);
  glDisable(GL_CULL_FACE);
  glCullFace(GL_FRONT_AND_BACK);
  glFrontFace(GL_CCW);
  glStencilFunc(GL_EQUAL, 3, 0x0F);
  glStencilOp(GL_ZERO, GL_REPLACE, GL_INVERT);
  MeshObjectX part = TrianglePart({kTriangle[0], kTriangle[1], kTriangle[2]});
  CastShadow(part, kBehindTheViewer, true);
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  GLint value = 0;
  const struct {
    GLenum name;
    GLint expected;
  } values[] = {
      {GL_CULL_FACE_MODE, GL_FRONT_AND_BACK}, {GL_FRONT_FACE, GL_CCW},
      {GL_STENCIL_FUNC, GL_EQUAL},            {GL_STENCIL_REF, 3},
      {GL_STENCIL_VALUE_MASK, 0x0F},          {GL_STENCIL_FAIL, GL_ZERO},
      {GL_STENCIL_PASS_DEPTH_FAIL, GL_REPLACE}, {GL_STENCIL_PASS_DEPTH_PASS, GL_INVERT},
  };
  for (const auto& v : values) {
    glGetIntegerv(v.name, &value);
    EXPECT_EQ(value, v.expected) << std::hex << v.name;
  }
  EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
