#pragma once

#include <cstddef>
#include <cstdint>

#include "devices/gl_entry_point_lookup.h"

// The handheld's OpenGL 1.1 context: it renders RGB565 with a 16-bit depth buffer straight into
// the 2D device's back buffer, row 0 at the top.
//
// The GL renderer keeps its own copy of the picture and writes all of it back when GL drawing
// is finished, so CPU/blitter drawing and GL drawing must take turns explicitly:
// - call BeginGLDrawing() before GL calls that draw (it waits for the blitter and uploads what
//   the CPU and the blitter drew since);
// - call BeginCPUDrawing() before the processor or the blitter touches the back buffer after GL
//   drawing (it finishes GL so its pixels are in memory).
// Both are cheap when the turn does not change. The VideoDriver's own drawing operations and
// Flip call BeginCPUDrawing() themselves.

// Maps upper memory if needed, creates the context on the buffer and makes it current.
bool CreateGLContext(int width, int height, uint16_t* backBuffer);
// Deletes the current context, closes "/dev/mem" and clears the upper-memory base.
void DestroyGLContext();
// At process exit: forgets the context without calling the renderer. The renderer's library
// stops its worker threads in exit handlers of its own, which may already have run, so a call
// into it now would work on torn-down state; the process's end frees the context anyway.
void LeaveGLContextToProcessEnd();
// Points the current context at another buffer (the new back buffer after a flip).
void RebindGLContext(uint16_t* backBuffer);
bool HasGLContext();

void BeginGLDrawing();
void BeginCPUDrawing();

// The handheld's entry point lookup. Its OpenGL 1.1 reports no extensions and offers no
// entry points beyond its own functions, so every name gives null.
GLProcedure FindGLEntryPoint(const char* name);

// The memory hooks of the GL renderer: pictures free through GLFree too.
void* GLAllocate(size_t bytes);
void* GLAllocateZeroed(size_t bytes);
void GLFree(void* pointer);

// Cleans and invalidates the data cache, before the blitter or the display reads memory that
// the processor wrote.
void CleanDataCache();
