/*
 * Loads, draws, grabs and frees the full-screen pictures in the back end's screen slots, and saves
 * screenshots. Screen 0 is the background that PresentFrame lays under each new frame. Loading or
 * grabbing into screen 0 therefore changes the start of every later frame.
 */
#include "devices/handheld/open_gl_rainbows_back_end.h"
#include "devices/picture_file.h"
#include "devices/rgba_image.h"
#include "runtime/call_trace.h"

int OpenGLRainbows::LoadScreen(int screen, const char* fileName) {
  Surface565* picture = backEnd->Screen(screen);
  if (picture == nullptr) return 0;
  RGBAImage image;
  // Screen pictures load with no colour key, so none of their pixels is transparent.
  if (LoadPictureFile(image, fileName, kNoColourKey) == 0) return 0;
  picture->FromImage(image, kNoColourKey);
  // Answers 1 only when the surface actually received pixels.
  return picture->HasPixels() ? 1 : 0;
}

void OpenGLRainbows::DrawScreen(int screen) {
  TraceCallf("OpenGLRainbows::DrawScreen %d", screen);
  if (const Surface565* picture = backEnd->Screen(screen)) picture->Blit(0, 0);
}

void OpenGLRainbows::GrabScreen(int screen) {
  if (Surface565* picture = backEnd->Screen(screen)) {
    // Grabs the whole screen, using the current colour key.
    picture->GrabScreen(0, 0, screenWidth, screenHeight, colourKey);
  }
}

void OpenGLRainbows::FreeScreen(int screen) {
  TraceCallf("OpenGLRainbows::FreeScreen %d", screen);
  if (Surface565* picture = backEnd->Screen(screen)) picture->Free();
}

int OpenGLRainbows::SaveScreenshot(const char* fileName) {
  // A surface that exists only for the duration of this call.
  Surface565 shot;
  shot.GrabScreen(0, 0, screenWidth, screenHeight, colourKey);
  return SaveBMP(shot, fileName);
}

// Empties every sprite slot and screen; fonts are kept.
void OpenGLRainbows::FreeAll() {
  for (int sprite = 0; sprite < kSpriteCount; ++sprite) ResetSprite(*this, sprite);
  for (Surface565& screen : backEnd->screens) screen.Free();
}
