#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

class QAbstractButton;

namespace marvisto {

// A picture kept centred in its parent at a fixed size, tinted by a colour (white shows it as it
// is) and drawn with an opacity of its own. The pointer goes through it to what lies below.
class UiImage : public QWidget {
 public:
  UiImage(QIcon icon, QSize size, QWidget& parent);

  // Puts an image over a button in place of the button's own icon, which keeps its size but no
  // longer draws anything.
  static UiImage& OverButton(QAbstractButton& button, const QIcon& icon);
  // The button's icon draws nothing from now on, yet keeps its size.
  static void BlankIconOf(QAbstractButton& button);

  QColor Color() const { return color; }
  void SetColor(const QColor& value);
  float Alpha() const { return alpha; }
  void SetAlpha(float value);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void Centre();

  QIcon icon;
  QColor color = Qt::white;
  float alpha = 1;
};

}  // namespace marvisto
