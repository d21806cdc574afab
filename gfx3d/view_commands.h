#pragma once
// The commands that set up the 3D view of a frame.

// Switches the frame to 3D: clears the depth buffer, sets the projection for the near and far
// distances and field of view (degrees; 0 or less: orthographic), turns culling, the shadow
// light and the lights' record off and selects no texture.
void CmdStart3D(double nearPlane, double farPlane, double fieldOfView);
void CmdSetCameraUp(double x, double y, double z);
void CmdSetCamera(double eyeX, double eyeY, double eyeZ, double targetX, double targetY,
                  double targetZ);
