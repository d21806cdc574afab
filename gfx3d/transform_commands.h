#pragma once
// The transform commands: they place the following 3D drawing in the current level of the
// transform stack. Angles are degrees.
#include "runtime/basic_array.h"

void CmdTransformTranslate(double x, double y, double z);
void CmdTransformScale(double x, double y, double z);
void CmdTransformRotate(double angle, double x, double y, double z);
// Adds the 16 numbers of a one-dimensional array of exactly 16 elements as a matrix in
// OpenGL's column order; any other array changes nothing.
void CmdTransformMultMatrix(const BasicArray<double>& array);
void CmdTransformPush();
void CmdTransformPop();
