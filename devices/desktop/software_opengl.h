#pragma once

// Whether the driver only emulates OpenGL in software: the pixel format is the system's
// generic one, or the renderer is exactly "Mesa Windows GDI Driver" (a renderer text that
// merely begins so is another driver).
bool IsSoftwareOpenGL(bool genericPixelFormat, const char* renderer);

// Tells the user once per process that OpenGL runs in software (a message box without owner)
// and appends "OpenGL Software Emulation" to the error log.
void WarnOfSoftwareOpenGL();
