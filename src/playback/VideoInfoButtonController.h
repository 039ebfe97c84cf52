#pragma once

#include <QPixmap>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "playback/VideoInfoButton.h"
#include "playback/VideoPanel.h"

class QLineEdit;
class QWidget;

namespace marvisto {

class Cuevane;
class IncrementButtonTextHandler;
class PlaylistOrderHandler;
class ThumbnailMaker;
class UiCuevaneInfoButtonController;
class VideoPanelController;

// Keeps one list of playlist entries: one entry per playlist item, each with its thumbnail,
// volume, rename, remove and move controls. The scene has one for the videos and one for the
// music; both enter their entries into the one shared list.
class VideoInfoButtonController : public engine::Component {
 public:
  using RenameAction = VideoInfoButton::RenameAction;

  // What the music playlist offers the entries of both lists; each may be left empty.
  struct MusicPlaylistHooks {
    std::function<void(const std::string& path, float volume)> adjustMusicVolume;
    std::function<void(std::string_view direction, int index)> moveVideoEntry;
    std::function<void(std::string_view direction, int index)> moveMusicEntry;
  };

  // entryObjectName is VideoInfoButton::videoEntryName or musicEntryName; entries go into the
  // container's box layout, before a trailing stretch.
  VideoInfoButtonController(QWidget* listContainer, std::string entryObjectName);
  ~VideoInfoButtonController() override;

  // Video and music entries alike, in the order they were made.
  static const std::vector<VideoInfoButton*>& videoInfoButtons();

  // A video's entry named after its file; a source already listed under this uid gets no second one.
  // A screen given marks the entry as being there.
  VideoInfoButton* AddButton(const std::string& path, int uid, const VideoPanel& screen);
  VideoInfoButton* AddButton(const std::string& path, const std::string& label, int uid, const VideoPanel& screen,
                             RenameAction renameAction);
  // An entry for a video of the presentation whose file was not found; removing it removes the
  // video from the presentation. It goes when the file is added again.
  VideoInfoButton* AddMissingEntry(const std::string& path, const std::string& label);
  static constexpr int missingEntryUid = -2;
  void PreparePreview(const std::string& path, VideoInfoButton& entry);
  void RemoveAll();
  void RemoveButton(VideoInfoButton& entry);
  VideoInfoButton* FindButton(const std::string& path, int uid = -1) const;
  // Also remembered for an entry still to come, which then shows it.
  void SetButtonLabel(const std::string& path, const std::string& text);
  void SetFocusToRenameInputPanel(QLineEdit* field);
  // Shows the entry as the one on the first screen.
  void ShowSelectedEntry(int uid);

  // This list's entries, top first.
  std::vector<VideoInfoButton*> Entries() const;
  QWidget* ListContainer() const { return listContainer; }

  // Raised with the uid of a removed entry.
  engine::Event<int> onVideoRemoved;
  // Raised when a rename, a volume change or a missing video's removal went into the presentation.
  engine::Event<> onDocumentChanged;

  VideoPanelController* videoPanelController = nullptr;
  std::function<std::shared_ptr<Cuevane>()> currentDocument;
  UiCuevaneInfoButtonController* cuevaneInfoButtonController = nullptr;
  IncrementButtonTextHandler* incrementButtonTextHandler = nullptr;
  ThumbnailMaker* thumbnailMaker = nullptr;
  QPixmap waveformImage;
  MusicPlaylistHooks musicPlaylist;

 private:
  struct Entry;

  Entry* MissingEntryOf(const std::string& path) const;
  // Takes the entry out of the list without telling anyone.
  void RemoveEntry(VideoInfoButton& button);

  // A removal that would take marks with it is asked about first.
  void AskBeforeRemoving(VideoInfoButton& entry);
  std::size_t MarksRemovedWith(const VideoInfoButton& entry) const;
  std::string StoredLabel(const std::string& path, const std::string& fallback) const;
  void RenameVideo(const std::string& path, const std::string& name);
  void BindCollectionVolume(VideoInfoButton& entry);
  void InsertView(QWidget& view);
  std::shared_ptr<Cuevane> Document() const;

  QWidget* listContainer;
  std::string entryObjectName;
  std::vector<std::unique_ptr<Entry>> entries;
  std::map<std::string, std::string> pendingLabels;
};

}  // namespace marvisto
