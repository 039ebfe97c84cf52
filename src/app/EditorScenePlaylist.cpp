#include "app/EditorScenePlaylist.h"

#include <QLineEdit>
#include <QPushButton>

#include "app/AddVideoPanel.h"
#include "app/EditorScene.h"
#include "app/PlaylistFold.h"
#include "app/PlaylistPanel.h"
#include "marks/CuevaneController.h"
#include "platform/engine/Scene.h"
#include "playback/ThumbnailMaker.h"
#include "playback/URLPlaylistEntryHandler.h"
#include "playback/VideoInfoButtonController.h"
#include "playback/VideoPanelController.h"
#include "screens/DrawerHandlerSwipeController.h"
#include "screens/SetRtAnchoredPositionAtCreation.h"
#include "screens/SlidingDrawer.h"

namespace marvisto {

VideoInfoButtonController& AddPlaylistEntries(engine::Scene& scene, const EditorSceneParts& parts,
                                              VideoPanelController& videos, CuevaneController& marks) {
  auto& thumbnails = scene.Add<ThumbnailMaker>(&parts.thumbnailPlayer, &parts.firstPicture);
  auto& playlist =
      scene.Add<VideoInfoButtonController>(parts.playlistPanel.VideoList(), VideoInfoButton::videoEntryName);
  playlist.videoPanelController = &videos;
  videos.videoInfoButtonController = &playlist;
  playlist.currentDocument = [&marks] { return marks.cuevane(); };
  playlist.cuevaneInfoButtonController = &parts.markList;
  playlist.thumbnailMaker = &thumbnails;
  playlist.waveformImage = PlaylistPanel::WaveformPicture();
  // Every source added is listed at once, also one that waits for a free screen; when it reaches a
  // screen its entry learns which. Before the mark engine's listeners, so the entry exists when the
  // stored volume is applied.
  videos.onVideoSet.AddListener(
      [&playlist](const std::string& path, int uid, const VideoPanel&) { playlist.AddButton(path, uid, {}); });
  videos.onVideoSentToPanel.AddListener(
      [&playlist](const std::string& path, int uid, const VideoPanel& screen) { playlist.AddButton(path, uid, screen); });
  playlist.onVideoRemoved.AddListener([&videos](int uid) { videos.RemoveVideo(uid); });
  playlist.onDocumentChanged.AddListener([&marks] { marks.DocumentChanged(); });
  videos.onDocumentChanged.AddListener([&marks] { marks.DocumentChanged(); });
  // While a mark is being made, the entries other than the current video's are held.
  marks.playlistVideosContainer = parts.playlistPanel.VideoList();
  marks.firstVideoButtonIndex = 0;
  return playlist;
}

// The drawer is the fold: opened, the playlist is folded away. A swipe on the grip either way
// starts the slide; a new scene starts unfolded.
void AddPlaylistFold(engine::Scene& scene, const EditorSceneParts& parts) {
  PlaylistPanel& panel = parts.playlistPanel;
  scene.Add<SetRtAnchoredPositionAtCreation>(&panel.Fold(), Vector2{0, 0});
  auto& drawer = scene.Add<SlidingDrawer>(panel.Fold(), -PlaylistPanel::foldDistance, 0.0F);
  auto& handle = scene.Add<DrawerHandlerSwipeController>();
  handle.onBegineDrag.AddListener([&drawer](const UiEvent&) { drawer.ToggleSlide(); });
  scene.Add<PlaylistFold>(panel);
  panel.onGripEvent = [&handle](const UiEvent& event) {
    if (event.kind == UiEventKind::BeginDrag) handle.OnBeginDrag(event);
  };
}

URLPlaylistEntryHandler& AddLinkCheck(engine::Scene& scene, const EditorSceneParts& parts, VideoPanelController& videos,
                                      EditorUIControl& menus) {
  auto& links = scene.Add<URLPlaylistEntryHandler>();
  AddVideoPanel& entry = parts.addVideo;
  links.urlInputField = entry.LinkField();
  links.urlInputPanel = &entry;
  links.videoPanelController = &videos;
  links.testVideoPanel = &parts.linkTestScreen;
  links.webVideoButton = [&entry] { entry.ShowLinkEntry(); };
  links.editorUIControl = &menus;
  links.loadingIcon = entry.LinkCheckIndicator();
  links.cancelButton = entry.CancelLinkCheckButton();
  // A rebuilt scene brings a new handler: the old one's binding must go.
  entry.CancelLinkCheckButton()->disconnect(&entry);
  QObject::connect(entry.CancelLinkCheckButton(), &QPushButton::clicked, &entry, [&links] { links.Cancel(); });
  videos.urlPlaylistEntryHandler = &links;
  return links;
}

}  // namespace marvisto
