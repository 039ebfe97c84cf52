#pragma once

namespace marvisto {

struct Vector2 {
  float x = 0;
  float y = 0;

  friend Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  // Component-wise, as layout maths scales each axis on its own.
  friend Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  friend Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vector2 a, Vector2 b) = default;
};

// An axis-aligned rectangle in layout units, y pointing up; (x, y) is the lower-left corner.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  Vector2 Min() const { return {x, y}; }
  Vector2 Max() const { return {x + width, y + height}; }
  Vector2 Size() const { return {width, height}; }
  Vector2 Center() const { return {x + width / 2, y + height / 2}; }
  friend bool operator==(const Rect& a, const Rect& b) = default;
};

// Scale then translate, per axis: all the layout needs, since nothing rotates in the plane.
struct Transform2D {
  Vector2 scale{1, 1};
  Vector2 translation{0, 0};

  Vector2 Map(Vector2 point) const { return point * scale + translation; }
  Rect Map(const Rect& rect) const;
  // This transform applied after `inner`.
  Transform2D Compose(const Transform2D& inner) const {
    return {scale * inner.scale, Map(inner.translation)};
  }
};

inline Rect Transform2D::Map(const Rect& rect) const {
  const Vector2 a = Map(rect.Min());
  const Vector2 b = Map(rect.Max());
  const float left = a.x < b.x ? a.x : b.x;
  const float bottom = a.y < b.y ? a.y : b.y;
  const float width = a.x < b.x ? b.x - a.x : a.x - b.x;
  const float height = a.y < b.y ? b.y - a.y : a.y - b.y;
  return {left, bottom, width, height};
}

}  // namespace marvisto
