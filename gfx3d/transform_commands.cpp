/*
 * Forwards each transform command to gRainbows3D, narrowing the dialect's doubles to floats; the
 * matrix command checks the array's shape before it builds the matrix.
 */
#include "gfx3d/transform_commands.h"

#include "gfx3d/rainbows3d.h"

void CmdTransformTranslate(double x, double y, double z) {
  gRainbows3D->TransformTranslate(VectorOf(x, y, z));
}

void CmdTransformScale(double x, double y, double z) {
  gRainbows3D->TransformScale(VectorOf(x, y, z));
}

void CmdTransformRotate(double angle, double x, double y, double z) {
  gRainbows3D->TransformRotate(float(angle), VectorOf(x, y, z));
}

void CmdTransformMultMatrix(const BasicArray<double>& array) {
  // A two-dimensional array, or a one-dimensional one of any length but 16, is ignored without a
  // sign, and the level's components stay as they were.
  if (array.Dims() != 1 || array.Shape().size0 != 16) return;
  Matrix4 matrix;
  for (int i = 0; i < 16; ++i) matrix[i] = float(array.At(i));
  gRainbows3D->TransformMultMatrix(matrix);
}

void CmdTransformPush() { gRainbows3D->TransformPush(); }

void CmdTransformPop() { gRainbows3D->TransformPop(); }
