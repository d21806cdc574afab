#pragma once
// The state of the engine's 3D layer over OpenGL (global gRainbows3D): made by start-up with
// the 2D device and kept for the whole run; the program never deletes it. It owns the numbered
// object slots, the transform stack, the camera with its frustum planes, the light, fog and
// render options, and the projection of the current 3D frame.
//
// A program draws 3D inside an ordinary 2D frame: CmdStart3D switches OpenGL to a 3D
// projection inside the 2D device's viewport, 3D commands follow, the frame step presents.
//
// The engine is shared code, its talk to OpenGL in gfx3d/*_gl.cpp. What a build does its own
// way sits in its folder, gfx3d/handheld/ or gfx3d/desktop/, which provides, a line each:
//   - Rainbows3D's operations marked "per build" below (shaders.cpp, shadow_pass.cpp; the
//     desktop's cel-shading ramp in cel_shading.cpp);
//   - the Rainbows3D members of its own section below, which the other build does not have
//     (the handheld's in object_drawing_gl.cpp, the desktop's in shadow_volumes.cpp);
//   - its part of drawing objects, gfx3d/object_drawing_gl.h (object_drawing_gl.cpp);
//   - its steps around the switch to 3D, gfx3d/scene_start.h, and CmdViewportFullScreen of
//     gfx3d/scene_commands.h (scene_start.cpp);
//   - CmdSetViewport of devices/commands/draw_commands.h (viewport_command.cpp);
//   - the shader commands of gfx3d/shader_commands.h (shader_commands.cpp);
//   - MakeCollectionTexture of gfx3d/collection_textures.h (collection_textures*.cpp);
//   - CompileFrameDisplayLists of gfx3d/mesh_build.h (mesh_display_lists*.cpp);
//   - ReleaseGLBuffers of gfx3d/gl_names.h (gl_names.cpp);
//   - ReportObjectFileLine of gfx3d/object_file_io.h (object_file_report.cpp).
#include <cstdint>

#include "runtime/grow_array.h"
#include "gfx3d/matrix4.h"
#include "gfx3d/mesh_object.h"
#include "gfx3d/shadow_light_kind.h"
#include "gfx3d/transform_level.h"
#include "gfx3d/vector3.h"

class OpenGLRainbows;

// One numbered 3D object. It owns its parts and the GL textures named in textureNames.
struct ObjectSlot {
  uint8_t present = 0;         // built or loaded
  uint8_t fromCollection = 0;  // drawn part by part with the slot's own textures
  GrowArray<MeshObjectX> parts;
  GrowArray<uint32_t> textureNames;

  // Every part cleared in full and freed, the flags cleared, the textures released and the
  // name list freed.
  void Clear();
};

// A plane a x + b y + c z + d = 0 with (a, b, c) of length 1; points with a positive value lie
// inside.
struct Plane {
  float a = 0, b = 0, c = 0, d = 0;
};

// A GLSL program and its two shader objects (GL handles, 0 = none).
struct ShaderSlot {
  uint32_t program = 0;
  uint32_t vertexShader = 0;
  uint32_t fragmentShader = 0;
};

// The light of the per-object effects.
struct ShadowLight {
  uint8_t on = 0;
  ShadowLightKind kind = ShadowLightKind::None;
  Vector3 position;
  float r = 0, g = 0, b = 0;
};

// The components 0..1 of a light or fog colour 0xBBGGRR (channels divided by 255).
struct LightColour {
  float r = 0, g = 0, b = 0;
};
LightColour LightColourOf(uint32_t colour);

// What a fog request gives OpenGL: off, exponential fog of a density, or linear fog between two
// distances; in a colour with alpha 0.
struct FogSettings {
  bool on = false;
  bool exponential = false;
  float density = 0;
  float start = 0, end = 0;
  float colour[4] = {0, 0, 0, 0};
};
// Colour 0xFFFFFFFF is off; linear fog with a and b both 0 spans the projection's near and far
// distances.
FogSettings FogFor(uint32_t colour, int32_t exponential, float a, float b, float nearPlane,
                   float farPlane);

class Rainbows3D {
 public:
  static constexpr int kSlotCount = 4096;
  static constexpr int kLevelCount = 16;
  static constexpr int kShaderSlotCount = 255;
  enum FrustumPlaneIndex { kRight, kLeft, kBottom, kTop, kFar, kNear, kPlaneCount };

  explicit Rainbows3D(OpenGLRainbows* screenDevice);
  // Deletes every shader slot's objects and clears the slots from the last to the first.
  virtual ~Rainbows3D();
  Rainbows3D(const Rainbows3D&) = delete;
  Rainbows3D& operator=(const Rainbows3D&) = delete;

  // The slot of a number, or null for a number outside 0..4095: the commands' slot numbers
  // come from programs and are not trusted with memory.
  ObjectSlot* Slot(int n);

  // ---- Building objects vertex by vertex ------------------------------------------------------

  // Empties the slot (parts kept for refilling, textures released) and starts one part of one
  // frame in it, with a first primitive of the kind (see BeginPrimitive). A slot number outside
  // 0..4095 ends any building and starts none.
  void StartObject(int slot, int kind);
  // Appends a vertex of colour 0xBBGGRR to the object being built; nothing when none is.
  void AddVertex(float x, float y, float z, float u, float v, uint32_t colour);
  // Starts a new primitive in the object being built: 0 independent triangles, 2 a fan, any
  // other kind a strip. Nothing when no object is being built.
  void BeginPrimitive(int kind);
  // Ends the object being built: packed, given normals by normalsMode (1 per stream entry, 2
  // welded by position, other values none), made drawable and bounded; a stream of 2 records
  // or fewer leaves the part empty. The slot is present either way.
  void EndObject();
  // A cube of edge length `edge` centred on the origin, white, as one strip of 14 triangles.
  void BuildCube(int slot, float edge);
  // Makes room for n parts; the count is the caller's to set.
  static void ResizeSlotParts(GrowArray<MeshObjectX>& parts, int n);

  // ---- Drawing objects ------------------------------------------------------------------------

  // Draws slot n at the frame between a and b that t selects (with interpolate, blended between
  // whole frames): a collection part by part with its own textures (a texture number outside
  // the slot's list is none), any other object as its one part with the textures bound last
  // (the handheld from its display lists). An empty slot or a number outside 0..4095 draws
  // nothing.
  void DrawObject(int n, int a, int b, float t, uint8_t interpolate);
  // A part from vertex arrays (from buffers where the GL has them): frames blended (see
  // SelectBlendFrames), culled by its placed bounding sphere, the texture offset applied, the
  // bound sprites' textures (from names when given). Under the effect light its normals (and
  // for bump mapping tangents) are computed and, where the GL offers multitexture, it is
  // bump-mapped or cel-shaded (on the desktop with an outline while faces are culled). Under
  // the shadow-volume light the part itself is not drawn.
  void DrawMeshObject(MeshObjectX& part, int a, int b, float t, uint8_t interpolate,
                      const uint32_t* names);

  // ---- Debug drawings -------------------------------------------------------------------------

  // Red, green and blue arrows 20 units long along x, y and z at the world point, whatever the
  // transform stack holds.
  void DrawAxes(Vector3 at);
  // The twelve edges of the box C + s1 A1 + s2 A2 + s3 A3 (each s -1 or 1).
  void DrawDebugBox(Vector3 c, Vector3 a1, Vector3 a2, Vector3 a3, uint32_t colour, float width);

  // ---- Shaders (per build) --------------------------------------------------------------------
  // The handheld has no shaders: its operations do nothing and load nothing. On the desktop
  // every operation does nothing when the GL lacks an entry point it needs.

  // Takes one zero-terminated text: a compile or link log, or the missing-support message.
  using ShaderLog = void (*)(const char* text);
  // Empties slot n (0..254) and fills it from the shader files (either may be null or fail to
  // open: that stage is left out); 1 when a program was linked. Compile and link failures pass
  // their logs to log (when given); without shader support "No OpenGL 2.0 Shader Support" goes
  // to log once per process. A number outside 0..254 gives 0 without a message.
  int LoadShader(int n, const char* vertexFile, const char* fragmentFile, ShaderLog log);
  // Slot n's program for the following drawing; other numbers the fixed-function pipeline.
  void UseShader(int n);
  // Sets the current program's float uniform of that name; nothing without a current slot or
  // when the program has no such uniform.
  void SetShaderUniformByName(const char* name, float value);
  // Deletes slot n's program and shaders and empties it.
  void DeleteShader(int n);

  // ---- Loading objects from files -------------------------------------------------------------

  // Empties the slot (ending any building in it) and loads it from a collection file (one that
  // starts with ";DDW") or a single .ddd part. 1 when a collection or a part with packed data
  // was loaded; otherwise 0 and the slot is not present.
  int LoadObject(const char* name, int slot);
  // Fills the slot from a collection: its textures (images whose colourKey pixels are
  // transparent) and its parts, each file named relative to the collection's folder and
  // resolved through the pack archive. Always 1; a texture or part that cannot be loaded stays
  // empty. The name is opened as it is (it was resolved already).
  int LoadObjectCollection(const char* name, int slot, int32_t colourKey);
  // The 2D device's colour key; the default key without a device.
  int32_t DeviceColourKey() const;

  // ---- The switch to 3D -----------------------------------------------------------------------

  // Switches OpenGL to 3D inside the 2D device's viewport: a perspective projection for a
  // positive field of view (degrees), else an orthographic box; identity model-view, transform
  // stack reset, depth test on, culling off, no texture.
  void SetupProjection(float nearPlane, float farPlane, float fieldOfView);
  // Begins (1) or ends (0) the shadow pass; a flag equal to the stored one does nothing. The
  // handheld only records it. The desktop begins by turning colour and depth writes off and the
  // stencil test on, so that shadow volumes only count in the stencil buffer; it ends by
  // darkening every pixel whose count is not 0 (unless the colour key is black), clearing the
  // stencil buffer and restoring every GL and device state the pass changed (per build).
  void SetShadowPassState(uint8_t flag);
  // Clears OpenGL's depth buffer.
  void ClearDepth();
  // 0: no culling; 1: culls faces clockwise in GL's terms (front face CW); -1: front face CCW.
  // Other values are stored and change no GL state.
  void SetCullMode(int8_t mode);

  // ---- Transform stack ------------------------------------------------------------------------

  TransformLevel& CurrentLevel() { return levels[currentLevel]; }
  // Brings the current level's composed matrix up to date.
  void ComposeLevelTransform();
  // Composes, then multiplies the composed matrix onto the current GL matrix.
  void ApplyLevelTransform();
  // Level 0 current with the identity.
  void ResetTransformStack();
  // Adds a rotation; a 17th and later rotation in a level is ignored.
  void TransformRotate(float angle, Vector3 axis);
  // Restart the level (rotations and user matrices dropped) with a new translation / scaling;
  // the other of the two is kept.
  void TransformTranslate(Vector3 translation);
  void TransformScale(Vector3 scaling);
  // Adds a user matrix; a 17th and later one in a level is ignored.
  void TransformMultMatrix(const Matrix4& matrix);
  // Opens a child level of the composed current one; at the top level (15) the push changes
  // nothing else, so the levels below stay intact.
  void TransformPush();
  // Back to the parent level as it was; level 0 is reset to the identity instead.
  void TransformPop();

  // ---- Camera and frustum ---------------------------------------------------------------------

  // Takes effect at the next SetCamera.
  void SetCameraUp(Vector3 up);
  // Loads the look-at view into GL's model-view matrix, keeps it as viewMatrix, resets the
  // transform stack and extracts the frustum planes.
  void SetCamera(Vector3 eye, Vector3 target);
  // The frustum planes from GL's current projection and model-view matrices.
  void ExtractFrustumPlanes();
  // The frustum planes of the clip matrix projection x view.
  void SetFrustumFromMatrices(const Matrix4& projection, const Matrix4& view);
  // 1 when the sphere is at least partly inside the frustum; touching a plane from outside is
  // outside.
  int SphereInFrustum(Vector3 centre, float radius) const;

  // ---- Collision and picking ----------------------------------------------------------------
  // Slot n's parts at animation frame f against query shapes in world coordinates, each part
  // tested where it would be drawn under the current transform level. A slot number outside
  // 0..4095, a slot without parts, a negative frame number or a frame a part does not have (or
  // whose triangle list holds no whole triangle) is a miss.

  // 1 when any part touches the box C + s1 A1 + s2 A2 + s3 A3 (each s in -1..1).
  int ObjectHitsBox(int n, int f, Vector3 c, Vector3 a1, Vector3 a2, Vector3 a3);
  int PartHitsBox(const MeshObjectX& part, int f, Vector3 c, Vector3 a1, Vector3 a2, Vector3 a3);
  // 1 when any part touches the sphere.
  int ObjectHitsSphere(int n, int f, Vector3 centre, float radius);
  int PartHitsSphere(const MeshObjectX& part, int f, Vector3 centre, float radius);
  // The distance along the ray (direction made unit length) to the nearest hit in front of the
  // origin; else minus the distance to the nearest hit behind it; 0 for no hit.
  float RayHitObject(int n, int f, Vector3 origin, Vector3 direction);
  float RayHitPart(const MeshObjectX& part, int f, Vector3 origin, Vector3 direction);
  // 1 when the cone from apex along direction with the half-angle (degrees) touches a part.
  float ConeHitsObject(int n, int f, Vector3 apex, Vector3 direction, float halfAngle);
  int ConeHitsPart(const MeshObjectX& part, int f, Vector3 apex, Vector3 direction,
                   float halfAngle);

  // ---- Lights, fog and render options ---------------------------------------------------------

  // Light n (0..7, wrapping modulo 8) with the colour 0xBBGGRR: cut-off 0 switches it off;
  // 180 makes a directional light shining along (dx, dy, dz); above 90 a point light at
  // (x, y, z); otherwise a spot light there with that direction and cut-off angle. All six
  // coordinates 0 give a directional light from +z. A negative n sets the shadow light instead
  // (-1 bump mapping, -3 shadow volumes, others cel shading), on while the cut-off is not 0.
  // Positions and directions are taken in the coordinates of GL's current model-view matrix.
  // With debug the light is marked in the scene.
  void SetLight(int32_t n, uint32_t colour, Vector3 position, Vector3 direction, float cutOff,
                uint8_t debug);
  // A directional light from the last camera's eye towards the origin.
  void SetCameraLight(int32_t n, uint32_t colour);
  // Colour 0xFFFFFFFF switches fog off; otherwise exponential fog of density a, or linear fog
  // from a to b (both 0: the projection's near and far distances).
  void SetFog(uint32_t colour, int32_t exponential, float a, float b);
  // Added to the texture coordinates when loaded objects are drawn.
  void SetTextureOffset(float du, float dv);
  // The cel-shading ramp of brightness bytes (count 0 or less: full brightness throughout); every
  // part's ramp texture is made anew from it. Nothing on the handheld, which has no cel shading
  // (per build).
  void SetCelShadeRamp(const uint8_t* bytes, int count);
  // A 3D line and a dot in the colour 0xBBGGRR, unlit and untextured.
  void DrawLine3D(Vector3 from, Vector3 to, uint32_t colour, float width);
  void DrawDot3D(Vector3 point, uint32_t colour, float size);

  // The shadow light's part of SetLight, for a negative light number.
  void SetShadowLight(int32_t n, uint32_t colour, Vector3 position, float cutOff);

  // ---- Handheld only (gfx3d/handheld/) --------------------------------------------------------

  // A part from the display list of frame a + trunc((b - a) x t) (within its frames), with the
  // bound sprite's texture (from names when given) and its vertex colours when it has some.
  void DrawObjectSimple(MeshObjectX& part, int a, int b, float t, const uint32_t* names);

  // ---- Desktop only (gfx3d/desktop/) ----------------------------------------------------------

  // Counts the part's shadow volume into the stencil buffer, front faces up and back faces down,
  // with the part's transform on the model-view matrix: the quads swept from the silhouette
  // edges of FindSilhouetteEdges away from the light to infinity, and with caps every triangle,
  // in place when it faces the light and moved to infinity when not. vertices and light as for
  // FindSilhouetteEdges (gfx3d/shadow_edges.h). The GL state it changes is restored.
  void DrawShadowVolume(MeshObjectX& part, const MeshVertex* vertices, Vector3 light, bool caps);

  // ---- State, in this order -------------------------------------------------------------------

  ObjectSlot slots[kSlotCount];
  Plane frustumPlanes[kPlaneCount];
  uint8_t shadowPassFlag = 0;
  int8_t cullMode = 0;
  int32_t currentShader = -1;  // -1 (or any number outside the slots): the fixed pipeline
  ShaderSlot shaderSlots[kShaderSlotCount];  // only the desktop's GL fills them
  TransformLevel levels[kLevelCount];
  int32_t currentLevel = 0;
  Matrix4 viewMatrix;  // the camera's model-view matrix
  float texOffsetU = 0;
  float texOffsetV = 0;
  uint8_t lightMask = 0;  // bit n while GL light n is on
  uint8_t sphereMapFlag = 0;
  OpenGLRainbows* device = nullptr;  // not owned
  ShadowLight shadowLight;
  Vector3 cameraUp;
  Vector3 cameraEye;
  Vector3 cameraTarget;
  float fovTangent = 0;
  float nearPlane = 0;
  float farPlane = 0;
  int32_t normalsMode = 2;  // normals computed when a built object ends: 1, 2 or none
};

extern Rainbows3D* gRainbows3D;

// A wire-frame sphere: the icosahedron's 20 faces split once, 80 line loops.
void DrawDebugSphere(Vector3 centre, float radius, uint32_t colour, float width);

// The object slot being built, -1 when none.
extern int32_t gCurrentBuildSlot;

// The corners (numbered as in BuildCube) that the cube's single strip walks.
inline constexpr int kCubeCornerOrder[16] = {5, 7, 4, 6, 3, 4, 1, 5, 0, 7, 2, 0, 3, 1, 2, 6};

// Sprites of the first and second texture for 3D drawing, -1 = none.
extern int32_t gTexture3DFirst;
extern int32_t gTexture3DSecond;
// Passed with every texture selection of the 3D commands; the frame step clears it.
extern int32_t gTextureVariantFlag;
// The cull mode the program last chose (-1, 0, 1).
extern int32_t gCullModeSetting;

// The texture-variant flag, a number made an integer by the build's rule like the arguments of
// every 3D command (runtime/number_convert.h).
void CmdSetTextureVariantFlag(double flag);
