// Drawing object slots on OpenGL, shared by both builds: collection parts (and on the desktop
// every object) from vertex arrays or buffers with frame blending, texture offsets, frustum
// culling and, where the GL offers multitexture, the effect light's bump mapping and cel
// shading. What one build alone does is behind gfx3d/object_drawing_gl.h.
#include "gfx3d/object_drawing_gl.h"

#include <algorithm>

#include "devices/open_gl_rainbows.h"
#include "gfx3d/mesh_drawing.h"
#include "gfx3d/rainbows3d.h"

namespace {

constexpr GLsizei kStride = sizeof(MeshVertex);

void SetColourToAlpha(float alpha) { glColor4f(alpha, alpha, alpha, alpha); }

// A texture index of a collection part within the slot's names, else none.
int TextureIndexWithin(int32_t index, int count) { return index < count ? index : -1; }

// The vertices drawn: in memory, and whether they are the part's frame 0 as built (which the
// static buffer holds).
struct VertexSource {
  const MeshVertex* records = nullptr;
  int count = 0;
  bool fromFrameZero = false;
};

// Binds the buffer that holds the vertices and gives the base the array pointers are taken
// from: null (offsets into the buffer) with buffer objects, else the records themselves. The
// static buffer is filled once, when it is made; the stream buffer on every draw.
const MeshVertex* BindVertexBuffer(const ObjectDrawingGL& gl, MeshObjectX& part,
                                   const VertexSource& source) {
  if (!gl.Buffers()) return source.records;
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

void SetSphereMapping(bool on) {
  if (on) {
    glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    glEnable(GL_TEXTURE_GEN_S);
    glEnable(GL_TEXTURE_GEN_T);
  } else {
    glDisable(GL_TEXTURE_GEN_S);
    glDisable(GL_TEXTURE_GEN_T);
  }
}

// Texture unit 1 as a draw found it: whether it textures and the texture it holds. A draw
// puts a part's second texture or the cel-shading ramp there for itself only; what is drawn
// after it (a line, a billboard) must not be tinted by them. Nothing where the GL offers no
// multitexture entry points (the handheld device's never does): there is no unit 1 to keep.
class UnitOneKeeper {
 public:
  explicit UnitOneKeeper(const ObjectDrawingGL& gl) : gl_(gl) {
    if (!gl_.Multitexture()) return;
    TakeGLTurn();
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active_);
    gl_.activeTexture(GL_TEXTURE1_ARB);
    textured_ = glIsEnabled(GL_TEXTURE_2D);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
    gl_.activeTexture(GLenum(active_));
  }
  ~UnitOneKeeper() {
    if (!gl_.Multitexture()) return;
    gl_.activeTexture(GL_TEXTURE1_ARB);
    glBindTexture(GL_TEXTURE_2D, GLuint(texture_));
    if (textured_) {
      glEnable(GL_TEXTURE_2D);
    } else {
      glDisable(GL_TEXTURE_2D);
    }
    gl_.activeTexture(GLenum(active_));
  }
  UnitOneKeeper(const UnitOneKeeper&) = delete;
  UnitOneKeeper& operator=(const UnitOneKeeper&) = delete;

 private:
  const ObjectDrawingGL& gl_;
  GLint active_ = GL_TEXTURE0_ARB;
  GLboolean textured_ = GL_FALSE;
  GLint texture_ = 0;
};

// What the shadow light needs of the part before it is drawn: normals (for bump mapping also
// tangents, with normals welded by position under normals mode 2), the cel-shading ramp
// texture, and the drawable form.
void PrepareForLight(MeshObjectX& part, ShadowLightKind kind, int32_t normalsMode) {
  if (kind == ShadowLightKind::BumpMapping) {
    part.ComputeNormals(true, normalsMode == 2, true);
  } else if (kind != ShadowLightKind::None) {
    part.ComputeNormals(true, false, false);
  }
  if (kind == ShadowLightKind::CelShading) CelShadeRampTexture(part);
  if (part.drawVertices.Count() == 0) part.Build();
}

// The vertices drawn: frame x as it was built when nothing changes it (no shadow light, no
// blending, no texture offset), else the working vertices refreshed for this draw with the
// light's effect.
VertexSource SelectVertexSource(const Rainbows3D& renderer, MeshObjectX& part,
                                const FrameBlend& blend, ShadowLightKind kind,
                                const PartLight& light) {
  const float du = renderer.texOffsetU, dv = renderer.texOffsetV;
  if (kind == ShadowLightKind::None && blend.weight == 0 && du == 0 && dv == 0) {
    const GrowArray<MeshVertex>& frame = part.frames[blend.x].triangles;
    return {frame.Data(), std::min(part.drawVertices.Count(), frame.Count()), blend.x == 0};
  }
  RefreshDrawVertices(part, blend, light, du, dv);
  return {part.drawVertices.Data(), part.drawVertices.Count(), false};
}

// Without the light's effect: the bound sprite's texture on unit 0 and, where the GL has unit
// 1, the bound second sprite's there; the vertex colours when the part has some.
void SetPlainArrays(const ObjectDrawingGL& gl, const OpenGLRainbows& device,
                    const MeshObjectX& part, const VertexArrays& arrays, const uint32_t* names) {
  const MeshVertex& v = arrays.First();
  const bool multitexture = gl.Multitexture();
  if (device.boundSprite >= 0) {
    if (device.boundSecondSprite >= 0 && multitexture) {
      gl.SelectUnit(GL_TEXTURE1_ARB);
      glBindTexture(GL_TEXTURE_2D, SpriteTextureName(device, device.boundSecondSprite, names));
      glEnable(GL_TEXTURE_2D);
      TexCoordArray(arrays.At(&v.u));
    }
    if (multitexture) gl.SelectUnit(GL_TEXTURE0_ARB);
    glBindTexture(GL_TEXTURE_2D, SpriteTextureName(device, device.boundSprite, names));
    glEnable(GL_TEXTURE_2D);
    TexCoordArray(arrays.At(&v.u));
  }
  if (part.hasColours != 0) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(3, GL_FLOAT, kStride, arrays.At(&v.r));
  }
}

// Bump mapping: BindSpriteTexture put the normal map on unit 0 and the picture on unit 1; the
// light vectors go in as the vertex colours.
void SetBumpMappingArrays(const ObjectDrawingGL& gl, const VertexArrays& arrays) {
  const MeshVertex& v = arrays.First();
  gl.SelectUnit(GL_TEXTURE1_ARB);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  TexCoordArray(arrays.At(&v.u));
  gl.SelectUnit(GL_TEXTURE0_ARB);
  SetBumpCombiner();
  TexCoordArray(arrays.At(&v.u));
  glEnableClientState(GL_COLOR_ARRAY);
  glColorPointer(3, GL_FLOAT, kStride, arrays.At(v.lightVector));
}

// Cel shading: the part's ramp on unit 1, its u the lighting term and its v the row of the
// vertex's palette colour; the bound sprite's texture on unit 0.
void SetCelShadingArrays(const ObjectDrawingGL& gl, const OpenGLRainbows& device,
                         const MeshObjectX& part, const VertexArrays& arrays,
                         const uint32_t* names) {
  const MeshVertex& v = arrays.First();
  gl.SelectUnit(GL_TEXTURE1_ARB);
  glBindTexture(GL_TEXTURE_2D, part.rampTexture);
  glEnable(GL_TEXTURE_2D);
  TexCoordArray(arrays.At(v.binormal));
  gl.SelectUnit(GL_TEXTURE0_ARB);
  if (device.boundSprite >= 0) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, SpriteTextureName(device, device.boundSprite, names));
    TexCoordArray(arrays.At(&v.u));
  }
}

// The arrays and textures of a draw: the positions, and what the light's effect or a plain
// draw takes.
void SetArrays(const ObjectDrawingGL& gl, const OpenGLRainbows& device, const MeshObjectX& part,
               const VertexArrays& arrays, ShadowLightKind effect, const uint32_t* names) {
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, kStride, arrays.At(&arrays.First().x));
  if (effect == ShadowLightKind::BumpMapping) {
    SetBumpMappingArrays(gl, arrays);
  } else if (effect == ShadowLightKind::CelShading) {
    SetCelShadingArrays(gl, device, part, arrays, names);
  } else {
    SetPlainArrays(gl, device, part, arrays, names);
  }
}

// The triangles from the arrays set, with the normals where lights or sphere mapping need them.
void DrawTriangles(const Rainbows3D& renderer, const ObjectDrawingGL& gl,
                   const VertexArrays& arrays, int count) {
  if (renderer.lightMask != 0 || renderer.sphereMapFlag != 0) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, kStride, arrays.At(&arrays.First().nx));
  }
  const bool sphereMapped = gl.sphereMapping && renderer.sphereMapFlag != 0;
  if (sphereMapped) SetSphereMapping(true);
  glDrawArrays(GL_TRIANGLES, 0, count);
  if (sphereMapped) SetSphereMapping(false);
}

// Every array a draw may have switched on, on both units, and the vertex buffer unbound.
void DisableArrays(const ObjectDrawingGL& gl) {
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  if (gl.Multitexture()) {
    gl.SelectUnit(GL_TEXTURE1_ARB);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    gl.SelectUnit(GL_TEXTURE0_ARB);
  }
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  if (gl.Buffers()) gl.bindBuffer(GL_ARRAY_BUFFER_ARB, 0);
}

// Both units back to modulating, whatever combiner the light's effect set.
void ModulateBothUnits(const ObjectDrawingGL& gl) {
  if (!gl.Multitexture()) return;
  gl.SelectUnit(GL_TEXTURE1_ARB);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  gl.SelectUnit(GL_TEXTURE0_ARB);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

}  // namespace

uint32_t SpriteTextureName(const OpenGLRainbows& device, int sprite, const uint32_t* names) {
  if (names != nullptr) return names[sprite];
  if (!OpenGLRainbows::IsSprite(sprite)) return 0;
  const auto& table = device.boundVariant != 0 ? device.secondTextureNames : device.firstTextureNames;
  return table[size_t(sprite)];
}

void Rainbows3D::DrawObject(int n, int a, int b, float t, uint8_t interpolate) {
  ObjectSlot* slot = Slot(n);
  if (slot == nullptr) return;
  if (slot->fromCollection == 0) {
    if (slot->parts.Count() > 0) DrawWholeObject(*this, slot->parts[0], a, b, t, interpolate);
    return;
  }
  const int nameCount = slot->textureNames.Count();
  const uint32_t* names = nameCount > 0 ? slot->textureNames.Data() : nullptr;
  // Each part binds its own pair (a pair puts its first texture on unit 1); what follows the
  // slot finds unit 1 as the program left it.
  const ObjectDrawingGL gl = ObjectDrawingEntryPoints();
  const UnitOneKeeper unitOne(gl);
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

void Rainbows3D::DrawMeshObject(MeshObjectX& part, int a, int b, float t, uint8_t interpolate,
                                const uint32_t* names) {
  if (part.frames.Count() == 0 || part.frames[0].packed.Count() == 0) return;
  const FrameBlend blend = SelectBlendFrames(a, b, t, interpolate != 0, part.frames.Count());
  ComposeLevelTransform();
  const Matrix4 composed = CurrentLevel().composed;
  const MeshFrame& mainFrame = part.frames[blend.y];
  if (SphereOutsidePlanes(mainFrame, composed, frustumPlanes)) return;
  TakeGLTurn();
  SetColourToAlpha(device->globalAlpha);
  const ShadowLightKind kind = shadowLight.on != 0 ? shadowLight.kind : ShadowLightKind::None;
  PrepareForLight(part, kind, normalsMode);
  const Vector3 light = IntoPartCoordinates(composed, shadowLight.position);
  if (kind == ShadowLightKind::ShadowVolumes) {
    DrawPartShadowVolume(*this, part, blend.y, composed, light);
    return;
  }

  const ObjectDrawingGL gl = ObjectDrawingEntryPoints();
  const UnitOneKeeper unitOne(gl);
  // The light's effect needs a second texture unit; without one the part is drawn plain.
  const ShadowLightKind effect = gl.Multitexture() ? kind : ShadowLightKind::None;
  const VertexSource source =
      SelectVertexSource(*this, part, blend, kind, {effect, light, part.rampScale});
  if (source.records == nullptr || source.count == 0) return;

  const VertexArrays arrays(BindVertexBuffer(gl, part, source), source.records);
  SetArrays(gl, *device, part, arrays, effect, names);
  glEnable(GL_COLOR_MATERIAL);
  glPushMatrix();
  glMultMatrixf(composed.m);
  DrawTriangles(*this, gl, arrays, source.count);
  DisableArrays(gl);
  if (kind == ShadowLightKind::CelShading && cullMode != 0) {
    DrawCelOutline(*this, part, mainFrame, composed, gl);
  }
  ModulateBothUnits(gl);
  glPopMatrix();
  SetColourToAlpha(device->globalAlpha);
}
