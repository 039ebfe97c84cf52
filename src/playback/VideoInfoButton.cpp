/*
 * Binds one playlist row's widgets to a video or music entry: its label, tooltip, volume slider,
 * selection colours and actions. The view's object name decides where volume changes go, and the
 * Add methods connect the remaining buttons and the rename field. Connections use the view as
 * context and end with it, but several handlers capture this object, so it has to live as long as
 * the view can send signals. Widgets the view lacks are null, and the methods that use them check
 * for that.
 */
#include "playback/VideoInfoButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <cmath>
#include <stdexcept>

#include "platform/log/Log.h"
#include "playback/PlaylistItemView.h"
#include "playback/VideoPanelController.h"

namespace marvisto {
namespace {

// Both limits are exclusive: slider value 25 (0.025) still shows the mute icon and 26 the half
// icon; 500 shows half and 501 full.
constexpr float halfVolumeAbove = 0.025F;
constexpr float fullVolumeAbove = 0.5F;
constexpr int sliderSteps = 1000;

// The slider counts in whole steps, the rest of the code in fractions: 250 becomes 0.25.
float SliderVolume(int value) { return static_cast<float>(value) / sliderSteps; }

// QColor::name gives the colour as #rrggbb, so any transparency in the colours is dropped.
QString ButtonColours(const QColor& normal, const QColor& highlighted) {
  return QStringLiteral("QPushButton { background: %1; color: white; } QPushButton:hover { background: %2; }")
      .arg(normal.name(), highlighted.name());
}

}  // namespace

VideoInfoButton::VideoInfoButton(PlaylistItemView& view, VideoPanelController* videoPanelController,
                                 MusicVolume musicVolume, VideoScreenTransparency* transparency,
                                 const std::string& label, const std::string& path, int uid)
    : view(view),
      button(view.button),
      videoScreenTransparency(transparency),
      volumeSlider(view.volumeSlider),
      fullVolumeIcon(view.fullVolumeIcon),
      halfVolumeIcon(view.halfVolumeIcon),
      muteIcon(view.muteIcon),
      label(label),
      playlistUniqueId(uid),
      filePath(path),
      defaultColors(button != nullptr ? button->styleSheet() : QString()),
      selectedColor(view.selectedColor),
      selectedHighlighColor(view.selectedHighlightColor),
      labelText(view.label) {
  const std::string viewName = view.objectName().toStdString();
  if (labelText == nullptr) {
    Log::Error("Could not find labelText on " + viewName);
  } else {
    labelText->setText(QString::fromStdString(label));
  }
  // Names are short; where the source is, the pointer tells.
  if (button != nullptr) button->setToolTip(QString::fromStdString(path));
  renameHandler.videoInfoButtonText = labelText;
  renameHandler.inputFieldText = view.renameField;
  // Without a slider the constructor ends here, so the view's name is not checked and no volume is
  // passed on.
  if (volumeSlider == nullptr) {
    Log::Error("Could not find volumeSlider on " + viewName);
    return;
  }
  std::function<void(float)> target;
  if (viewName == videoEntryName) {
    // The path is captured by value and names the entry whose volume changes; the controller is
    // only pointed to and must outlive the connection.
    target = [videoPanelController, path](float volume) {
      if (videoPanelController != nullptr) videoPanelController->SetVolume(path, volume);
    };
  } else if (viewName == musicEntryName) {
    target = [musicVolume = std::move(musicVolume), path](float volume) {
      if (musicVolume) musicVolume(path, volume);
    };
  } else {
    // A slider with nowhere to send its volume is treated as a setup error, not ignored.
    throw std::runtime_error("Info Button Name Not Recognized");
  }
  QObject::connect(volumeSlider, &QSlider::valueChanged, &view, [this, target = std::move(target)](int value) {
    ShowVolumeLevel(SliderVolume(value));
    target(SliderVolume(value));
  });
  // Only the icon is brought in line with the slider's starting value; the target is not called
  // until the slider moves.
  ShowVolumeLevel(Volume());
}

void VideoInfoButton::AddRemoveAction(Action action, Action askFirst) {
  // The button is used only under exactly this object name; otherwise neither action is stored.
  if (view.removeButton == nullptr || view.removeButton->objectName() != QStringLiteral("Remove Button")) return;
  removeButtonOnClick = std::move(action);
  askBeforeRemoving = std::move(askFirst);
  QObject::connect(view.removeButton, &QToolButton::clicked, &view, [this] {
    // Asking takes the place of removing: with askFirst set, a click does not run the removal
    // itself. Both actions are read at the click. Call this once per row, since each call adds
    // another connection.
    if (askBeforeRemoving) {
      askBeforeRemoving();
    } else if (removeButtonOnClick) {
      removeButtonOnClick();
    }
  });
}

void VideoInfoButton::AddClickAction(Action action) {
  if (button == nullptr) return;
  // The action is called unchecked, so it must not be empty. Further calls add to earlier actions
  // instead of replacing them.
  QObject::connect(button, &QPushButton::clicked, &view, [action = std::move(action)] { action(); });
}

void VideoInfoButton::AddRenameAction(RenameAction action) {
  QLineEdit* field = view.renameField;
  if (field == nullptr) return;
  QObject::connect(field, &QLineEdit::editingFinished, &view, [this, field, action = std::move(action)] {
    // Hiding the field takes its focus, which finishes the editing a second time.
    if (field->isHidden()) return;
    view.EndRename();
    // The action runs only when UpdateText returns true, and it gets the label's text as read
    // after that call, not the field's.
    if (renameHandler.UpdateText()) action(LabelText());
  });
}

void VideoInfoButton::ShowVolumeLevel(float volume) {
  // Hiding the icons first leaves at most one on show, whichever was visible before. A missing
  // icon is skipped.
  for (QWidget* icon : {fullVolumeIcon, halfVolumeIcon, muteIcon}) {
    if (icon != nullptr) icon->hide();
  }
  QWidget* shown = volume > fullVolumeAbove ? fullVolumeIcon : (volume > halfVolumeAbove ? halfVolumeIcon : muteIcon);
  if (shown != nullptr) shown->show();
}

void VideoInfoButton::SetVolumeQuietly(float volume) {
  if (volumeSlider == nullptr) return;
  // Blocked signals keep the value from going back to the volume target as if the user had moved
  // the slider. The handler that updates the icon is silenced as well, so the icon is set by hand
  // below.
  const QSignalBlocker quiet(volumeSlider);
  // Rounded to the nearest step: 0.4567 becomes 457, which Volume then reports as 0.457.
  volumeSlider->setValue(static_cast<int>(std::lround(volume * sliderSteps)));
  ShowVolumeLevel(volume);
}

// A row without a slider counts as full volume.
float VideoInfoButton::Volume() const { return volumeSlider != nullptr ? SliderVolume(volumeSlider->value()) : 1; }

void VideoInfoButton::ShowSelected() {
  selected = true;
  if (button != nullptr) button->setStyleSheet(ButtonColours(selectedColor, selectedHighlighColor));
}

void VideoInfoButton::ShowDefault() {
  selected = false;
  // Puts back the style sheet the button had at construction, not a computed colour.
  if (button != nullptr) button->setStyleSheet(defaultColors);
}

void VideoInfoButton::SetLabelText(const std::string& text) {
  if (labelText != nullptr) labelText->setText(QString::fromStdString(text));
}

// Without a label widget this returns the constructor's text, which SetLabelText does not change.
std::string VideoInfoButton::LabelText() const { return labelText != nullptr ? labelText->text().toStdString() : label; }

}  // namespace marvisto
