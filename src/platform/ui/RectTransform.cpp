/*
 * Lays out a tree of rectangles, each placed by anchors (fractions of the parent's rect), a size
 * delta, a pivot and an offset from the anchors. RectIn solves one node against its parent;
 * LocalRect and LocalToRoot recurse up to the root, which uses rootRect. Results are computed on
 * every query. Parent and children hold plain pointers to each other, kept in step by SetParent
 * and the destructor.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace marvisto {

RectTransform::RectTransform(std::string name) : name(std::move(name)) {}

RectTransform::~RectTransform() {
  SetParent(nullptr);
  // Children are not deleted; they become roots.
  for (RectTransform* child : children) child->parent = nullptr;
}

Vector2 RectTransform::OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }

Vector2 RectTransform::OffsetMax() const { return anchoredPosition + sizeDelta * (Vector2{1, 1} - pivot); }

void RectTransform::SetOffsetMin(Vector2 offset) {
  // Moves one corner and keeps OffsetMax: with size 100, pivot 0.5 and position 0, a new minimum
  // of -30 gives size 80 and position 10, so the maximum stays 50.
  const Vector2 change = offset - OffsetMin();
  sizeDelta = sizeDelta - change;
  anchoredPosition = anchoredPosition + change * (Vector2{1, 1} - pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 change = offset - OffsetMax();
  sizeDelta = sizeDelta + change;
  anchoredPosition = anchoredPosition + change * pivot;
}

void RectTransform::FillParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  SetOffsetMin({0, 0});
  SetOffsetMax({0, 0});
}

bool RectTransform::ActiveInHierarchy() const {
  for (const RectTransform* node = this; node; node = node->parent) {
    if (!node->active) return false;
  }
  return true;
}

bool RectTransform::Mirrored() const {
  // Whole turns drop out, so 540 counts as 180; exactly 90 or 270 is not mirrored.
  const float turns = std::fmod(std::fabs(rotationY), 360.0F);
  return turns > 90.0F && turns < 270.0F;
}

void RectTransform::SetParent(RectTransform* newParent) {
  if (parent == newParent) return;
  if (parent) std::erase(parent->children, this);
  parent = newParent;
  if (parent) parent->children.push_back(this);
}

int RectTransform::SiblingIndex() const {
  if (!parent) return 0;
  const auto& siblings = parent->children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void RectTransform::SetAsLastSibling() {
  if (!parent) return;
  SetSiblingIndex(static_cast<int>(parent->children.size()) - 1);
}

void RectTransform::SetSiblingIndex(int index) {
  if (!parent) return;
  auto& siblings = parent->children;
  std::erase(siblings, this);
  // Clamped after the erase: among three siblings, 5 becomes 2, the last place.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

Rect RectTransform::RectIn(const Rect& parentLocalRect) const {
  const Vector2 parentSize = parentLocalRect.Size();
  // On one axis, a parent from 0 to 200, anchors 0.25 and 0.75, size delta 20, pivot 0.5 and
  // position 10 give size 120 and pivot at 110, so the rect runs from 50 to 170.
  const Vector2 anchorBoxMin = parentLocalRect.Min() + anchorMin * parentSize;
  const Vector2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
  const Vector2 pivotPosition = anchorBoxMin + (anchorMax - anchorMin) * parentSize * pivot + anchoredPosition;
  const Vector2 lowerLeft = pivotPosition - size * pivot;
  return {lowerLeft.x, lowerLeft.y, size.x, size.y};
}

Rect RectTransform::LocalRect(const Rect& parentLocalRect) const {
  const Rect inParent = RectIn(parentLocalRect);
  // The origin is the pivot, so a width of 120 with pivot 0.5 starts at -60.
  const Vector2 lowerLeft = inParent.Size() * pivot * -1.0F;
  return {lowerLeft.x, lowerLeft.y, inParent.width, inParent.height};
}

Transform2D RectTransform::LocalToParent(const Rect& parentLocalRect) const {
  const Rect inParent = RectIn(parentLocalRect);
  const Vector2 pivotPosition = inParent.Min() + inParent.Size() * pivot;
  return {localScale, pivotPosition};
}

Rect RectTransform::LocalRect() const { return parent ? LocalRect(parent->LocalRect()) : rootRect; }

Transform2D RectTransform::LocalToRoot() const {
  if (!parent) return {};
  return parent->LocalToRoot().Compose(LocalToParent(parent->LocalRect()));
}

Rect RectTransform::RootRect() const { return LocalToRoot().Map(LocalRect()); }

}  // namespace marvisto
