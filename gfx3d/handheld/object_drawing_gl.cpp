// Drawing object slots on the handheld's OpenGL: objects built by commands and single files from
// one display list per frame, collection parts from vertex arrays with frame blending, texture
// offsets, frustum culling and, where the GL offers multitexture, the shadow light's effects.
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstddef>

#include "devices/handheld/extension_entry_points.h"
#include "devices/handheld/gl_context.h"
#include "devices/handheld/open_gl_rainbows.h"
#include "gfx3d/mesh_drawing.h"
#include "gfx3d/rainbows3d.h"

namespace {

constexpr GLsizei kStride = sizeof(MeshVertex);

// The texture of a sprite: from the slot's own names when the part has them, else the
// device's texture of that sprite.
uint32_t TextureName(const OpenGLRainbows& device, int sprite, const uint32_t* names) {
  if (names != nullptr) return names[sprite];
  return OpenGLRainbows::IsSprite(sprite) ? device.firstTextureNames[size_t(sprite)] : 0;
}

void SetColourToAlpha(float alpha) { glColor4f(alpha, alpha, alpha, alpha); }

// A texture index of a collection part within the slot's names, else none.
int TextureIndexWithin(int32_t index, int count) { return index < count ? index : -1; }

// Where the arrays of the drawn vertices start: in memory, or at offsets into the bound buffer.
struct VertexSource {
  const MeshVertex* records = nullptr;
  int count = 0;
  bool fromFrameZero = false;  // the part's frame 0 as built: the static buffer holds it
};

// Binds the buffer that holds the vertices and gives the base the array pointers are taken
// from: null (offsets into the buffer) with buffer objects, else the records themselves.
const MeshVertex* BindVertexBuffer(MeshObjectX& part, const VertexSource& source) {
  const BufferObjectEntryPoints& gl = gBufferObjectEntryPoints;
  if (!gl.Present()) return source.records;
  uint32_t& name = source.fromFrameZero ? part.staticBuffer : part.streamBuffer;
  const bool made = name == 0;
  if (made) gl.genBuffers(1, &name);
  gl.bindBuffer(GL_ARRAY_BUFFER_ARB, name);
  const GLsizeiptrARB bytes = GLsizeiptrARB(source.count) * kStride;
  if (!source.fromFrameZero) {
    gl.bufferData(GL_ARRAY_BUFFER_ARB, bytes, source.records, GL_STREAM_DRAW_ARB);
  } else if (made) {
    gl.bufferData(GL_ARRAY_BUFFER_ARB, bytes, source.records, GL_STATIC_DRAW_ARB);
  }
  return nullptr;
}

// A vertex field's array pointer relative to the base BindVertexBuffer gave.
class VertexArrays {
 public:
  VertexArrays(const MeshVertex* base, const MeshVertex* records) : base_(base), records_(records) {}
  const GLvoid* At(const float* field) const {
    if (base_ != nullptr) return field;
    return reinterpret_cast<const GLvoid*>(reinterpret_cast<const char*>(field) -
                                           reinterpret_cast<const char*>(records_));
  }
  const MeshVertex& First() const { return *records_; }

 private:
  const MeshVertex* base_;
  const MeshVertex* records_;
};

void SelectUnit(GLenum unit) {
  gMultitextureEntryPoints.activeTexture(unit);
  gMultitextureEntryPoints.clientActiveTexture(unit);
}

void TexCoordArray(const GLvoid* pointer) {
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glTexCoordPointer(2, GL_FLOAT, kStride, pointer);
}

// The dot-product combiner that lights the first texture, a normal map, with the light vector
// given as the vertex colour.
void SetBumpCombiner() {
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, float(GL_COMBINE_ARB));
  glTexEnvf(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, float(GL_DOT3_RGB_EXT));
  glTexEnvf(GL_TEXTURE_ENV, GL_SOURCE0_RGB_ARB, float(GL_PRIMARY_COLOR_ARB));
  glTexEnvf(GL_TEXTURE_ENV, GL_OPERAND0_RGB_ARB, float(GL_SRC_COLOR));
  glTexEnvf(GL_TEXTURE_ENV, GL_SOURCE1_RGB_ARB, float(GL_TEXTURE));
  glTexEnvf(GL_TEXTURE_ENV, GL_OPERAND1_RGB_ARB, float(GL_SRC_COLOR));
}

}  // namespace

void Rainbows3D::DrawObject(int n, int a, int b, float t, uint8_t interpolate) {
  ObjectSlot* slot = Slot(n);
  if (slot == nullptr) return;
  if (slot->fromCollection == 0) {
    if (slot->parts.Count() > 0) DrawObjectSimple(slot->parts[0], a, b, t, nullptr);
    return;
  }
  const int nameCount = slot->textureNames.Count();
  const uint32_t* names = nameCount > 0 ? slot->textureNames.Data() : nullptr;
  for (MeshObjectX& part : slot->parts) {
    if (names != nullptr) {
      device->BindSpriteTexture(TextureIndexWithin(part.ta, nameCount),
                                TextureIndexWithin(part.tb, nameCount), 0, names);
    } else {
      device->BindSpriteTexture(-1, -1, 0, nullptr);
    }
    DrawMeshObject(part, a, b, t, interpolate, names);
  }
}

void Rainbows3D::DrawObjectSimple(MeshObjectX& part, int a, int b, float t, const uint32_t* names) {
  const int f = SimpleFrameIndex(a, b, t, part.frames.Count());
  BeginGLDrawing();
  glEnableClientState(GL_VERTEX_ARRAY);
  const int sprite = device->boundSprite;
  if (sprite >= 0) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, TextureName(*device, sprite, names));
  }
  if (part.hasColours != 0) glEnableClientState(GL_COLOR_ARRAY);
  glEnable(GL_COLOR_MATERIAL);
  glPushMatrix();
  ApplyLevelTransform();
  if (f < part.displayLists.Count()) glCallList(part.displayLists[f]);
  glPopMatrix();
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  SetColourToAlpha(device->globalAlpha);
}

void Rainbows3D::DrawMeshObject(MeshObjectX& part, int a, int b, float t, uint8_t interpolate,
                                const uint32_t* names) {
  if (part.frames.Count() == 0 || part.frames[0].packed.Count() == 0) return;
  const FrameBlend blend = SelectBlendFrames(a, b, t, interpolate != 0, part.frames.Count());
  ComposeLevelTransform();
  const Matrix4 composed = CurrentLevel().composed;
  if (SphereOutsidePlanes(part.frames[blend.y], composed, frustumPlanes)) return;
  BeginGLDrawing();
  SetColourToAlpha(device->globalAlpha);
  const bool lit = shadowLight.on != 0;
  if (lit && shadowLight.kind == 1) part.ComputeNormals(true, normalsMode == 2, true);
  if (lit && shadowLight.kind != 1) part.ComputeNormals(true, false, false);
  if (part.drawVertices.Count() == 0) part.Build();
  if (lit && shadowLight.kind == 3) return;  // shadow volumes are drawn by the desktop only

  const bool multitexture = gMultitextureEntryPoints.Present();
  const bool effect = lit && multitexture;
  VertexSource source;
  if (!lit && blend.weight == 0 && texOffsetU == 0 && texOffsetV == 0) {
    const GrowArray<MeshVertex>& frame = part.frames[blend.x].triangles;
    source = {frame.Data(), std::min(part.drawVertices.Count(), frame.Count()), blend.x == 0};
  } else {
    PartLight light;
    if (effect) {
      light.kind = shadowLight.kind;
      light.position = IntoPartCoordinates(composed, shadowLight.position);
      light.rampScale = part.rampScale;
    }
    RefreshDrawVertices(part, blend, light, texOffsetU, texOffsetV);
    source = {part.drawVertices.Data(), part.drawVertices.Count(), false};
  }
  if (source.records == nullptr || source.count == 0) {
    SetColourToAlpha(device->globalAlpha);
    return;
  }

  const VertexArrays arrays(BindVertexBuffer(part, source), source.records);
  const MeshVertex& v = arrays.First();
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, kStride, arrays.At(&v.x));
  const int sprite = device->boundSprite;
  const int second = device->boundSecondSprite;
  if (!effect) {
    if (sprite >= 0) {
      if (second >= 0 && multitexture) {
        SelectUnit(GL_TEXTURE1_ARB);
        glBindTexture(GL_TEXTURE_2D, TextureName(*device, second, names));
        glEnable(GL_TEXTURE_2D);
        TexCoordArray(arrays.At(&v.u));
      }
      if (multitexture) SelectUnit(GL_TEXTURE0_ARB);
      glBindTexture(GL_TEXTURE_2D, TextureName(*device, sprite, names));
      glEnable(GL_TEXTURE_2D);
      TexCoordArray(arrays.At(&v.u));
    }
    if (part.hasColours != 0) {
      glEnableClientState(GL_COLOR_ARRAY);
      glColorPointer(3, GL_FLOAT, kStride, arrays.At(&v.r));
    }
  } else if (shadowLight.kind == 1) {
    SelectUnit(GL_TEXTURE1_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    TexCoordArray(arrays.At(&v.u));
    SelectUnit(GL_TEXTURE0_ARB);
    SetBumpCombiner();
    TexCoordArray(arrays.At(&v.u));
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(3, GL_FLOAT, kStride, arrays.At(v.lightVector));
  } else {
    SelectUnit(GL_TEXTURE1_ARB);
    glBindTexture(GL_TEXTURE_2D, part.rampTexture);
    glEnable(GL_TEXTURE_2D);
    TexCoordArray(arrays.At(v.binormal));
    SelectUnit(GL_TEXTURE0_ARB);
    if (sprite >= 0) {
      glEnable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, TextureName(*device, sprite, names));
      TexCoordArray(arrays.At(&v.u));
    }
  }

  glEnable(GL_COLOR_MATERIAL);
  glPushMatrix();
  glMultMatrixf(composed.m);
  if (lightMask != 0 || sphereMapFlag != 0) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, kStride, arrays.At(&v.nx));
  }
  glDrawArrays(GL_TRIANGLES, 0, source.count);

  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  if (multitexture) {
    SelectUnit(GL_TEXTURE1_ARB);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    SelectUnit(GL_TEXTURE0_ARB);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  }
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  if (gBufferObjectEntryPoints.Present()) gBufferObjectEntryPoints.bindBuffer(GL_ARRAY_BUFFER_ARB, 0);
  glPopMatrix();
  SetColourToAlpha(device->globalAlpha);
}
