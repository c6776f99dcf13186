/*
 * Turns a widget's centre, size and world scale into a top-left rectangle.
 */
#include "ui/Widget.h"

#include "core/GameObject.h"

Widget::Rect Widget::CanvasRect() const {
  const Vec3 p = gameObject->position();
  const Vec3 s = gameObject->lossyScale();
  const float w = size.x * s.x, h = size.y * s.y;
  return {p.x - w / 2, p.y - h / 2, w, h};
}
