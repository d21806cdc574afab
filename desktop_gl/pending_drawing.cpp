// The sprite, screen, font, pixel, polygon and off-screen operations of the desktop's 2D
// device. Sprite textures and the 2D drawing on OpenGL, tiled screens, fonts, grabs,
// collision, saving and off-screen screens are not built yet: until they are, loading fails,
// drawing draws nothing, grabs keep nothing and reads give 0. The sprite and screen tables
// themselves are kept (open_gl_rainbows.cpp), so sizes read as "no sprite".
#include "desktop_gl/open_gl_rainbows.h"
#include "runtime/call_trace.h"

int OpenGLRainbows::LoadSprite(int sprite, const char*, int32_t) {
  DeleteSprite(sprite);
  return 0;
}

void OpenGLRainbows::DrawSprite(int, float, float) {}

void OpenGLRainbows::DrawSpriteStretched(int, float, float, float, float) {}

void OpenGLRainbows::DrawSpriteRotoZoom(int, float, float, float, float) {}

int OpenGLRainbows::GrabSprite(int, int, int, int, int) { return 1; }

int OpenGLRainbows::SpriteCollision(int, int, int, int, int, int) { return 0; }

int OpenGLRainbows::SaveSprite(int, const char*) { return 0; }

void OpenGLRainbows::BindSpriteTexture(int sprite, int secondSprite, int variantFlag,
                                       const uint32_t*) {
  boundSprite = sprite;
  boundSecondSprite = secondSprite;
  boundVariant = variantFlag;
}

int OpenGLRainbows::LoadScreen(int, const char*) { return 0; }

void OpenGLRainbows::DrawScreen(int screen) {
  TraceCallf("OpenGLRainbows::DrawScreen %d", screen);
}

void OpenGLRainbows::GrabScreen(int) {}

int OpenGLRainbows::SaveScreenshot(const char*) { return 0; }

void OpenGLRainbows::FillRect(float, float, float, float, int32_t) {}

void OpenGLRainbows::DrawLine(float, float, float, float, int32_t) {}

void OpenGLRainbows::SetPixel(float, float, int32_t) {}

int32_t OpenGLRainbows::GetPixel(int, int) { return 0; }

int OpenGLRainbows::LoadFont(int font, const char* fileName) {
  TraceCallf("OpenGLRainbows::LoadFont %d %s", font, fileName);
  return 0;
}

void OpenGLRainbows::LoadBuiltinFont(int font) {
  TraceCallf("OpenGLRainbows::LoadBuiltinFont %d", font);
}

void OpenGLRainbows::PrintText(int, const char*, float, float) {}

void OpenGLRainbows::GetFontSize(int, int* characterWidth, int* characterHeight) const {
  *characterWidth = 0;
  *characterHeight = 0;
}

void OpenGLRainbows::CreateOffscreen(int, int, int, int) {}

void OpenGLRainbows::SelectDrawScreen(int) {}

void OpenGLRainbows::EndScreenUse() {}

void OpenGLRainbows::BeginPolygon(int) {}

void OpenGLRainbows::AddPolygonVertex(int, int, float, float, int32_t) {}

void OpenGLRainbows::DrawPolygon() {}

void OpenGLRainbows::DrawVertexList(uint32_t) {}

void OpenGLRainbows::DrawBillboard(int, float, float, float, float) {}

void OpenGLRainbows::PrintText3D(int, const char*, float, float, float, float) {}

void OpenGLRainbows::DrawTexturedQuad(const QuadCorner[4]) {}
