#pragma once
// The commands of the shading effects that the desktop's OpenGL offers: the cel-shading ramp
// and GLSL shaders. The handheld reads their arguments and has nothing to make of them.
#include "runtime/basic_array.h"
#include "runtime/basic_string.h"

// The ramp from the brightness values 0..1 of the array's first dimension; an array without
// elements ends the program with runtime error 9.
void CmdSetCelShadeRamp(const BasicArray<double>& array);
// The ramp's bytes: each value of the first dimension times 255, by the rule of 3D colours,
// its low 8 bits (0.5 gives 127). The first byte; an array without elements has none and
// ends the program with runtime error 9.
const unsigned char* CelShadeRampBytes(const BasicArray<double>& array,
                                       BasicArray<unsigned char>& bytes);
void CmdUseShader(double n);
// 1 when the shaders were loaded and linked into slot n.
double CmdLoadShader(double n, const BasicString& vertexFile, const BasicString& fragmentFile);
void CmdSetShaderUniform(const BasicString& name, double value);
