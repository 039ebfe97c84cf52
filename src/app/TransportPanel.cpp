/*
 * Lays out the playback controls and ties them to a video panel controller. The constructor only
 * creates and arranges the widgets; they drive nothing until Connect hands some of them to the
 * controller and binds their signals to its methods. Connect may be called again for a new
 * controller, and replaces the earlier bindings. The step and full-screen buttons are not bound
 * here but offered through their getters.
 */
#include "app/TransportPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProxyStyle>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/UiImage.h"
#include "playback/VideoPanelController.h"

namespace marvisto {
namespace {

// A click on the seek bar goes to the clicked time, as in every player, not a page further.
class SeekBarStyle : public QProxyStyle {
 public:
  // Only the hint for absolute positioning is answered here; the others go on to the base style,
  // so the slider otherwise looks and behaves as usual.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    if (hint == QStyle::SH_Slider_AbsoluteSetButtons) return Qt::LeftButton;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

// The widgets are created without a parent; they become children of the panel when the finished
// layouts are installed at the end, and the panel then deletes them.
TransportPanel::TransportPanel(QWidget* parent)
    : QWidget(parent),
      seekSlider(new QSlider(Qt::Horizontal)),
      timeCounter(new QLabel(QStringLiteral("00:00.00 / 00:00.00"))),
      playPause(MakeButton(tr("Play / pause (Space; Page Down in full screen)"), true)),
      stop(MakeButton(tr("Stop and go back to the start (Home)"))),
      previous(MakeButton(tr("Previous video"))),
      next(MakeButton(tr("Next video"))),
      stepBack(MakeButton(tr("Back one second (Left; with Shift a tenth; Page Up in full screen)"))),
      stepForward(MakeButton(tr("Forward one second (Right; with Shift a tenth)"))),
      rewind(MakeButton(tr("Rewind"), true)),
      fastForward(MakeButton(tr("Fast forward"), true)),
      fullscreen(MakeButton(tr("Full screen (F or F11; Escape leaves it)"))) {
  setObjectName(QStringLiteral("transportPanel"));
  seekSlider->setObjectName(QStringLiteral("seekSlider"));
  auto* seekBarStyle = new SeekBarStyle;
  // A widget does not take ownership of the style it is given, so the slider is made its parent to
  // delete it.
  seekBarStyle->setParent(seekSlider);
  seekSlider->setStyle(seekBarStyle);
  timeCounter->setObjectName(QStringLiteral("videoTimeCounter"));
  playPause->setObjectName(QStringLiteral("playPauseToggle"));
  fullscreen->setObjectName(QStringLiteral("fullscreenButton"));
  // Reserves room for times with hours, so the counter does not push its neighbours about when the
  // text grows from "00:00.00" to "0:00:00.00".
  timeCounter->setMinimumWidth(timeCounter->fontMetrics().horizontalAdvance(QStringLiteral("0:00:00.00 / 0:00:00.00")));

  playImage = &UiImage::OverButton(*playPause, style()->standardIcon(QStyle::SP_MediaPlay));
  pauseImage = new UiImage(style()->standardIcon(QStyle::SP_MediaPause), playPause->iconSize(), *playPause);
  // Both pictures lie over the same button; the pause picture starts fully transparent so that
  // only play shows.
  pauseImage->SetAlpha(0);
  stop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
  previousImage = &UiImage::OverButton(*previous, style()->standardIcon(QStyle::SP_MediaSkipBackward));
  nextImage = &UiImage::OverButton(*next, style()->standardIcon(QStyle::SP_MediaSkipForward));
  rewind->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
  fastForward->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
  stepBack->setText(QStringLiteral("-1 s"));
  stepForward->setText(QStringLiteral("+1 s"));
  fullscreen->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton));

  auto* buttons = new QHBoxLayout;
  for (QToolButton* button : {previous, stepBack, rewind, playPause, stop, fastForward, stepForward, next}) {
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  buttons->addWidget(timeCounter);
  buttons->addWidget(fullscreen);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 4);
  layout->addWidget(seekSlider);
  layout->addLayout(buttons);
}

// Checkable buttons keep an on/off state and emit toggled when it changes; the others only report
// clicks.
QToolButton* TransportPanel::MakeButton(const QString& toolTip, bool checkable) {
  auto* button = new QToolButton;
  button->setToolTip(toolTip);
  button->setCheckable(checkable);
  button->setAutoRaise(true);
  return button;
}

void TransportPanel::Connect(VideoPanelController& controller) {
  // A rebuilt scene brings a new controller: the old one's bindings must go.
  for (QObject* control :
       std::initializer_list<QObject*>{playPause, stop, seekSlider, previous, next, rewind, fastForward}) {
    // Removes only the connections that lead to this panel. The list must name each control bound
    // below: one left out would still call the old controller through a dangling reference after a
    // rebuild, as the lambdas hold the controller by reference.
    control->disconnect(this);
  }
  controller.seekSlider = seekSlider;
  controller.videoTimeCounter = timeCounter;
  controller.playPauseToggle = playPause;
  controller.nextVideoButton = next;
  controller.previousVideoButton = previous;

  // toggled also fires when code changes the button's state, so setChecked plays or pauses just as
  // a click does.
  connect(playPause, &QToolButton::toggled, this, [&controller](bool playing) {
    if (playing) {
      controller.PlayAll();
    } else {
      controller.PauseAll();
    }
  });
  connect(stop, &QToolButton::clicked, this, [this, &controller] {
    // Releasing a pressed button fires toggled and so PauseAll before StopAll; if it is already
    // released, no signal comes and only StopAll runs.
    playPause->setChecked(false);
    controller.StopAll();
  });
  // The controller moves the knob with signals blocked, so this hears the user only.
  connect(seekSlider, &QSlider::valueChanged, this, [&controller](int ms) { controller.SeekAll(ms); });
  connect(previous, &QToolButton::clicked, this, [&controller] { controller.PreviousVideo(); });
  connect(next, &QToolButton::clicked, this, [&controller] { controller.NextVideo(); });
  // clicked, unlike toggled, is not emitted by setChecked, so code can change the button's state
  // without switching the rate again.
  connect(rewind, &QToolButton::clicked, this, [&controller] { controller.ToggleRewind(); });
  connect(fastForward, &QToolButton::clicked, this, [&controller] { controller.ToggleFastForward(); });
}

}  // namespace marvisto
