/*
 * Keeps the placements of visible top-level windows in one fixed array shared by both functions.
 * SaveWindowPlacements refills it through EnumWindows, and RestoreWindowPlacements applies each
 * saved placement to the windows that still exist. A new save replaces the earlier record.
 */
#include "devices/desktop/window_placements.h"

#include <windows.h>

namespace {

constexpr int kMaxSavedPlacements = 256;

struct SavedPlacement {
  HWND window;
  WINDOWPLACEMENT placement;
};

SavedPlacement gSavedPlacements[kMaxSavedPlacements];
int gSavedCount = 0;

BOOL CALLBACK SaveOnePlacement(HWND window, LPARAM) {
  // Returning FALSE stops the enumeration once the array is full, so later windows are not saved.
  if (gSavedCount >= kMaxSavedPlacements) return FALSE;
  if (!IsWindowVisible(window)) return TRUE;
  SavedPlacement& saved = gSavedPlacements[gSavedCount];
  saved.placement = WINDOWPLACEMENT();
  saved.placement.length = sizeof(WINDOWPLACEMENT);
  // A window whose placement cannot be read takes no slot, because the count grows only on
  // success.
  if (GetWindowPlacement(window, &saved.placement)) {
    saved.window = window;
    ++gSavedCount;
  }
  return TRUE;
}

}  // namespace

void SaveWindowPlacements() {
  gSavedCount = 0;
  EnumWindows(SaveOnePlacement, 0);
}

void RestoreWindowPlacements() {
  for (int i = 0; i < gSavedCount; ++i) {
    // Saved windows may have been destroyed since; IsWindow skips those.
    if (IsWindow(gSavedPlacements[i].window)) {
      SetWindowPlacement(gSavedPlacements[i].window, &gSavedPlacements[i].placement);
    }
  }
}
