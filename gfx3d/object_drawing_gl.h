#pragma once
// What the shared drawing of objects (gfx3d/object_drawing_gl.cpp) takes from each build: the
// GL's extension entry points and the parts of drawing that only one build has. Defined in
// gfx3d/handheld/object_drawing_gl.cpp and gfx3d/desktop/object_drawing_gl.cpp.
#include <cstdint>

#include "gfx3d/gl_api.h"
#include "gfx3d/matrix4.h"
#include "gfx3d/mesh_object.h"

class OpenGLRainbows;
class Rainbows3D;

// The multitexture and buffer-object entry points the GL offers (null where it offers none),
// and whether the sphere-mapping flag makes GL generate the texture coordinates.
struct ObjectDrawingGL {
  PFNGLACTIVETEXTUREARBPROC activeTexture = nullptr;
  PFNGLCLIENTACTIVETEXTUREARBPROC clientActiveTexture = nullptr;
  PFNGLGENBUFFERSARBPROC genBuffers = nullptr;
  PFNGLBINDBUFFERARBPROC bindBuffer = nullptr;
  PFNGLBUFFERDATAARBPROC bufferData = nullptr;
  bool sphereMapping = false;

  bool Multitexture() const { return activeTexture != nullptr && clientActiveTexture != nullptr; }
  bool Buffers() const {
    return genBuffers != nullptr && bindBuffer != nullptr && bufferData != nullptr;
  }
  // Makes the unit (GL_TEXTURE0_ARB + n) the active and the client-active one.
  void SelectUnit(GLenum unit) const {
    activeTexture(unit);
    clientActiveTexture(unit);
  }
};
ObjectDrawingGL ObjectDrawingEntryPoints();

// The GL texture of a sprite for 3D drawing: from the slot's names when given, else the
// device's first or second texture of the sprite as its variant flag chooses.
uint32_t SpriteTextureName(const OpenGLRainbows& device, int sprite, const uint32_t* names);

// An object that is not a collection: the handheld draws it from its display lists, the desktop
// like a collection part, both with the textures bound last.
void DrawWholeObject(Rainbows3D& renderer, MeshObjectX& part, int a, int b, float t,
                     uint8_t interpolate);

// The part's cel-shading ramp texture, made when it has none (the handheld makes none).
void CelShadeRampTexture(MeshObjectX& part);

// Under the shadow-volume light, in place of the part: its shadow volume from the main frame,
// with the light in the part's coordinates (the handheld draws nothing).
void DrawPartShadowVolume(Rainbows3D& renderer, MeshObjectX& part, int mainFrame,
                          const Matrix4& composed, Vector3 light);

// After a cel-shaded part has been drawn, with its placement still on the model-view matrix
// and the cull mode not 0: its black outline (the handheld draws none).
void DrawCelOutline(Rainbows3D& renderer, MeshObjectX& part, const MeshFrame& mainFrame,
                    const Matrix4& composed, const ObjectDrawingGL& gl);
