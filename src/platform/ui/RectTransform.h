#pragma once

#include <string>
#include <vector>

#include "platform/ui/Geometry.h"

namespace marvisto {

// A rectangle placed in its parent by two anchors (fractions of the parent), a pivot (a fraction
// of its own size), an anchored position and a size delta, with a local scale; children are drawn
// in sibling order, the last on top. Pure geometry: no pixels, so layout logic is testable.
// Nodes do not own each other; whoever creates a node keeps it alive while it is in a tree.
class RectTransform {
 public:
  explicit RectTransform(std::string name = {});
  ~RectTransform();
  RectTransform(const RectTransform&) = delete;
  RectTransform& operator=(const RectTransform&) = delete;

  const std::string& Name() const { return name; }

  Vector2 anchorMin{0.5F, 0.5F};
  Vector2 anchorMax{0.5F, 0.5F};
  Vector2 pivot{0.5F, 0.5F};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};
  Vector2 localScale{1, 1};
  // Degrees about the vertical axis; a half turn mirrors the picture left to right.
  float rotationY = 0;

  // The lower-left corner against anchorMin and the upper-right corner against anchorMax.
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  void SetOffsetMin(Vector2 offset);
  void SetOffsetMax(Vector2 offset);
  // Anchors at the parent's corners with zero offsets: fills the parent.
  void FillParent();

  bool ActiveSelf() const { return active; }
  void SetActive(bool value) { active = value; }
  // Active itself and every ancestor active.
  bool ActiveInHierarchy() const;
  bool Mirrored() const;

  void SetParent(RectTransform* newParent);
  RectTransform* Parent() const { return parent; }
  const std::vector<RectTransform*>& Children() const { return children; }
  int SiblingIndex() const;
  void SetAsLastSibling();
  void SetSiblingIndex(int index);

  // Its rectangle in its parent's local space, given the parent's own local rectangle.
  Rect RectIn(const Rect& parentLocalRect) const;
  // Its own local rectangle (origin at its pivot) inside a parent's local rectangle.
  Rect LocalRect(const Rect& parentLocalRect) const;
  // From this node's local space into its parent's local space.
  Transform2D LocalToParent(const Rect& parentLocalRect) const;

  // The root's local rectangle is given; every other node's follows from its ancestors.
  Rect LocalRect() const;
  void SetRootRect(const Rect& rect) { rootRect = rect; }
  // From this node's local space into the root's local space.
  Transform2D LocalToRoot() const;
  // Its rectangle in the root's local space, scales of it and its ancestors applied.
  Rect RootRect() const;

 private:
  std::string name;
  bool active = true;
  RectTransform* parent = nullptr;
  std::vector<RectTransform*> children;
  Rect rootRect{0, 0, 100, 100};
};

}  // namespace marvisto
