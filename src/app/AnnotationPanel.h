#pragma once

#include <QLabel>
#include <QRect>
#include <QWidget>

namespace marvisto {

// The panel an annotation mark's text is shown on, over the screens' top-left corner.
class AnnotationPanel : public QWidget {
  Q_OBJECT

 public:
  explicit AnnotationPanel(QWidget* parent = nullptr);

  QLabel* Text() const { return text; }
  // Where the panel sits in an area of the screens.
  static QRect PlaceIn(const QRect& area);

 private:
  QLabel* text;
};

}  // namespace marvisto
