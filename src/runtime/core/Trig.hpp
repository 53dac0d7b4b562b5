#pragma once

namespace rt {

// Sine and cosine of floats that come out the same, to the bit, in every build: computed in
// double precision with nothing but additions, multiplications and exact roundings, where the C
// libraries' sinf and cosf differ (glibc's from the browser's musl in about one result of 70, and
// glibc's own between processors with and without fused multiply-add). Results are within one
// unit in the last place of the true value, nearly always the nearest float to it.
//
// The program links these in the place of the C library's sinf, cosf and sincosf
// (TrigSymbols.cpp), so Box2D's rotations and every float sine in the game use them too.
class Trig {
  public:
    static float Sin(float radians);
    static float Cos(float radians);
    static void SinCos(float radians, float& sine, float& cosine);
};

}  // namespace rt
