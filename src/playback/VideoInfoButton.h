#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <string>

#include "playback/VideoInfoButtonRenameHandler.h"

class QLabel;
class QPushButton;
class QSlider;
class QWidget;

namespace marvisto {

class PlaylistItemView;
class VideoPanelController;
class VideoScreenTransparency;

// The logic of one playlist entry: its source, its uid, what its controls do and how it looks
// when selected. The view's object name tells a video entry from a music entry.
class VideoInfoButton {
 public:
  using Action = std::function<void()>;
  using RenameAction = std::function<void(const std::string& name)>;
  using MusicVolume = std::function<void(const std::string& path, float volume)>;

  static constexpr const char* videoEntryName = "Video Playlist item(Clone)";
  static constexpr const char* musicEntryName = "Music Info Button(Clone)";

  // Throws std::runtime_error "Info Button Name Not Recognized" for a view of another kind.
  VideoInfoButton(PlaylistItemView& view, VideoPanelController* videoPanelController, MusicVolume musicVolume,
                  VideoScreenTransparency* transparency, const std::string& label, const std::string& path, int uid);

  // action is what removes the entry; askFirst, when given, is what a click on the remove button does.
  void AddRemoveAction(Action action, Action askFirst = {});
  void AddClickAction(Action action);
  // Called with the typed name when the rename field is done; an empty name is ignored.
  void AddRenameAction(RenameAction action);
  void ShowVolumeLevel(float volume);
  // Moves the slider without telling anyone.
  void SetVolumeQuietly(float volume);
  float Volume() const;
  void ShowSelected();
  void ShowDefault();
  void SetLabelText(const std::string& text);
  std::string LabelText() const;

  PlaylistItemView& View() const { return view; }
  QPushButton* Button() const { return button; }
  VideoScreenTransparency* GetVideoScreenTransparency() const { return videoScreenTransparency; }
  // The screen the source went to last.
  void SetVideoScreenTransparency(VideoScreenTransparency* transparency) { videoScreenTransparency = transparency; }
  const std::string& Label() const { return label; }
  int PlaylistUniqueId() const { return playlistUniqueId; }
  const std::string& FilePath() const { return filePath; }
  bool Selected() const { return selected; }
  // What the remove button does; empty until AddRemoveAction.
  const Action& RemoveButtonOnClick() const { return removeButtonOnClick; }

 private:
  PlaylistItemView& view;
  QPushButton* button;
  VideoScreenTransparency* videoScreenTransparency;
  QSlider* volumeSlider;
  QWidget* fullVolumeIcon;
  QWidget* halfVolumeIcon;
  QWidget* muteIcon;
  Action removeButtonOnClick;
  Action askBeforeRemoving;
  std::string label;
  int playlistUniqueId = -1;
  std::string filePath;
  QString defaultColors;
  QColor selectedColor;
  QColor selectedHighlighColor;
  QLabel* labelText;
  VideoInfoButtonRenameHandler renameHandler;
  bool selected = false;
};

}  // namespace marvisto
