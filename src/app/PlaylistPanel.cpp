/*
 * Builds the playlist column, a title over a scrolling list, and its separate grip, and sizes the
 * column from the fold's position. Grip events go out through onGripEvent; whatever moves the fold
 * in return takes effect at the next FollowFold.
 */
#include "app/PlaylistPanel.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "platform/ui/UiEventSource.h"

namespace marvisto {
namespace {

constexpr QSize waveformSize{96, 54};
constexpr int narrowest = 250;
constexpr int widest = static_cast<int>(PlaylistPanel::foldDistance);
constexpr int gripWidth = 8;

}  // namespace

PlaylistPanel::PlaylistPanel(QWidget* parent)
    : QWidget(parent), scrollArea(new QScrollArea), videoList(new QWidget), grip(new QWidget) {
  setObjectName(QStringLiteral("playlistPanel"));
  setMinimumWidth(narrowest);
  setMaximumWidth(widest);
  // The grip gets no parent and no place in the panel's own layout, so hiding the panel does not
  // hide it.
  grip->setObjectName(QStringLiteral("playlistGrip"));
  grip->setFixedWidth(gripWidth);
  grip->setCursor(Qt::SplitHCursor);
  grip->setAttribute(Qt::WA_StyledBackground);
  grip->setStyleSheet(QStringLiteral("#playlistGrip { background: palette(midlight); }"));
  grip->setToolTip(tr("Drag sideways to fold the playlist away, or to bring it back"));
  new UiEventSource(*grip, [this](const UiEvent& event) {
    if (onGripEvent) onGripEvent(event);
  });
  videoList->setObjectName(QStringLiteral("videoPlaylist"));
  auto* entries = new QVBoxLayout(videoList);
  entries->setContentsMargins(0, 0, 0, 0);
  entries->setSpacing(4);
  // The stretch takes the spare height and so keeps the entries at the top; new ones have to be
  // inserted before it.
  entries->addStretch(1);
  scrollArea->setWidget(videoList);
  scrollArea->setWidgetResizable(true);
  scrollArea->setFrameShape(QFrame::NoFrame);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  auto* title = new QLabel(tr("<b>Playlist</b>"));
  title->setToolTip(tr("Click an entry to show it on the screen (one-screen layout)"));
  layout->addWidget(title);
  layout->addWidget(scrollArea, 1);
}

void PlaylistPanel::FollowFold() {
  // The share of the width still shown: x 0 gives 1 and widths of 250 to 320, x -160 gives 0.5 and
  // 125 to 160, x -320 gives 0 and hides the panel. Positions beyond either end are clamped.
  const float shown = std::clamp(1 + fold.anchoredPosition.x / foldDistance, 0.0F, 1.0F);
  if (shown == shownFraction) return;
  shownFraction = shown;
  setMinimumWidth(static_cast<int>(std::lround(narrowest * shown)));
  setMaximumWidth(static_cast<int>(std::lround(widest * shown)));
  setVisible(shown > 0);
}

QPixmap PlaylistPanel::WaveformPicture() {
  QPixmap picture(waveformSize);
  picture.fill(QColor(0x20, 0x24, 0x2c));
  QPainter painter(&picture);
  painter.setPen(QPen(QColor(0x6c, 0xc0, 0x7a), 2));
  const int middle = waveformSize.height() / 2;
  for (int x = 4; x < waveformSize.width() - 4; x += 4) {
    // The middle is 27, so half a line is 2 to 23 pixels long and stays inside the 54 pixel
    // height.
    const int half = static_cast<int>(std::abs(std::sin(x * 0.21) * std::cos(x * 0.05)) * (middle - 6)) + 2;
    painter.drawLine(x, middle - half, x, middle + half);
  }
  return picture;
}

}  // namespace marvisto
