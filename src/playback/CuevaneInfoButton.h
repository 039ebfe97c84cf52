#pragma once

#include <QPixmap>
#include <QPixmapCache>
#include <QString>
#include <QFontMetrics>
#include <QWidget>
#include <functional>
#include <string>

#include "model/MarkType.h"

namespace marvisto {

// One row of the mark list on screen: the mark's icon, its description, the video's name, and a
// remove and an edit button. It is one painted widget, buttons included; the list shows its rows
// in view on a few of these, handed from row to row as the view moves.
// A click elsewhere on it runs onClick.
class CuevaneInfoButton : public QWidget {
 public:
  explicit CuevaneInfoButton(QWidget* parent = nullptr);

  // Throws std::invalid_argument naming a type outside the known kinds. For jumps and loops the
  // value is the end time. The remove button runs onRemove.
  void Set(QPixmap picture, double time, double value, int repeatCount, const std::string& label, MarkType type,
           std::function<void()> onRemove, std::function<void()> onEdit);
  void SetFileName(const std::string& name);

  // As clicks on the remove button, the edit button and the button itself.
  void PressRemove();
  void PressEdit();
  void Click();

  const QString& Information() const { return information; }
  const QString& FileName() const { return fileName; }
  double MarkTime() const { return markTime; }
  // Line spacing of the description, as a factor of the font's.
  float LineSpacing() const { return lineSpacing; }
  QRect RemoveButtonRect() const;
  QRect EditButtonRect() const;

  std::function<void()> onClick;

  // Of a row whose description has that many lines.
  static int HeightFor(const QFontMetrics& metrics, int lines, float lineSpacing);
  QSize sizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Redraw();
  void Draw(QPainter& painter) const;
  int TextLeft() const;
  int LineHeight() const;

  QPixmap iconImage;
  MarkType markType = MarkType::Speed;
  QString information;
  QString fileName;
  double markTime = 0;
  double markValue = 0;
  int markRepeatCount = 0;
  float lineSpacing = 1;
  std::function<void()> onRemove;
  std::function<void()> onEdit;
  QPixmapCache::Key drawnRow;
};

}  // namespace marvisto
