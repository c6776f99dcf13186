#pragma once
#include "core/Math.h"

// Local placement of an object relative to its parent: position, rotation about z in degrees,
// scale. World values compose through the parent chain.
struct Transform {
  Vec3 localPosition{};
  float localRotation = 0;  // degrees, counter-clockwise
  Vec3 localScale{1, 1, 1};
};

// A 2D affine map, used to compose transforms down the hierarchy.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1;  // linear part: x' = a*x + c*y, y' = b*x + d*y
  float tx = 0, ty = 0;

  static Affine2D From(const Transform& t) {
    const float rad = t.localRotation * 0.017453292519943295f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs * t.localScale.x, sn * t.localScale.x, -sn * t.localScale.y,
            cs * t.localScale.y, t.localPosition.x,   t.localPosition.y};
  }
  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2D Inverse() const {
    const float det = a * d - b * c;
    const float inv = det != 0 ? 1.0f / det : 0.0f;
    Affine2D r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
};
