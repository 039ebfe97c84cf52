/*
 * Keeps one label per screen and, at each Update, shows it over an active screen that has neither
 * a live texture nor a player with media. The labels are children of the given parent, which
 * deletes them.
 */
#include "app/EmptyScreenHints.h"

#include "platform/media/MediaPlayer.h"
#include "platform/ui/Stage.h"
#include "platform/ui/VideoTexture.h"

namespace marvisto {
namespace {

bool ShowsNothing(const DisplaySurface& display) {
  // An unreleased texture settles it, whatever the player holds.
  if (display.Texture() && !display.Texture()->Released()) return false;
  return !display.Player() || display.Player()->MediaPath().empty();
}

}  // namespace

EmptyScreenHints::EmptyScreenHints(ScreenSet& screens, Stage& stage, QWidget& parent) : screens(screens), stage(stage) {
  for (QLabel*& hint : hints) {
    hint = new QLabel(QObject::tr(hintText), &parent);
    hint->setObjectName(QStringLiteral("emptyScreenHint"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #9aa; font-size: 15px; border: 2px dashed #445; background: transparent;"));
    // Drops and clicks belong to the screen underneath.
    hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    hint->hide();
  }
}

void EmptyScreenHints::Update() {
  const std::vector<DisplaySurface*> displays = screens.Displays();
  for (std::size_t screen = 0; screen < hints.size(); ++screen) {
    const DisplaySurface& display = *displays[screen];
    QLabel& hint = *hints[screen];
    const bool shown = display.IsActive() && ShowsNothing(display);
    // Six pixels in on each side, so a 400 by 300 screen gets a 388 by 288 hint. A hidden hint
    // keeps its old place until it is shown again.
    if (shown) hint.setGeometry(stage.PixelsOf(display.Transform()).toRect().adjusted(6, 6, -6, -6));
    if (hint.isVisible() != shown) hint.setVisible(shown);
  }
}

}  // namespace marvisto
