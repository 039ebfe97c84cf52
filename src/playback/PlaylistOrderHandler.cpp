/*
 * Shifts an entry one place in its on-screen layout and passes the same step to the data behind
 * it. Video moves look up the place by uid in the controller's playlist, while music moves take it
 * from the layout. Either way the data is told first, with the index from before the move, and the
 * widget follows.
 */
#include "playback/PlaylistOrderHandler.h"

#include <QBoxLayout>
#include <QWidget>
#include <algorithm>

#include "playback/PlaylistItemView.h"
#include "playback/VideoInfoButton.h"
#include "playback/VideoPanelController.h"

namespace marvisto {
namespace {

QBoxLayout* ListLayout(const QWidget& view) {
  return view.parentWidget() != nullptr ? qobject_cast<QBoxLayout*>(view.parentWidget()->layout()) : nullptr;
}

// Counts widgets only, since layout.count() also includes spacers: three entries and a stretch
// give 3, not 4, so the last place is 2.
int EntryCount(const QBoxLayout& layout) {
  int count = 0;
  for (int index = 0; index < layout.count(); ++index) {
    if (layout.itemAt(index)->widget() != nullptr) ++count;
  }
  return count;
}

}  // namespace

PlaylistOrderHandler::PlaylistOrderHandler(VideoInfoButton& entry, VideoPanelController* videoPanelController,
                                           Move moveVideoEntry, Move moveMusicEntry)
    : entry(entry),
      videoPanelController(videoPanelController),
      moveVideoEntry(std::move(moveVideoEntry)),
      moveMusicEntry(std::move(moveMusicEntry)) {}

void PlaylistOrderHandler::MoveUpInPlaylist() { MoveVideo("up"); }

void PlaylistOrderHandler::MoveDownInPlaylist() { MoveVideo("down"); }

void PlaylistOrderHandler::MoveUpInMusicPlaylist() {
  const int index = ListIndex();
  if (index <= 0) return;
  if (moveMusicEntry) moveMusicEntry("up", index);
  MoveView(-1);
}

void PlaylistOrderHandler::MoveDownInMusicPlaylist() {
  const int index = ListIndex();
  if (moveMusicEntry) moveMusicEntry("down", index);
  MoveView(1);
}

void PlaylistOrderHandler::MoveVideo(std::string_view direction) {
  // The playlist is found by uid, so the list and the playlist cannot drift apart.
  const int index = PlaylistIndex();
  const bool up = direction == "up";
  // An index of -1 also stands for a null controller, so this check must come before the
  // controller is used.
  if (index < 0 || (up && index == 0)) return;
  if (!up && index >= videoPanelController->PlaylistCount() - 1) return;
  videoPanelController->MovePlaylistEntry(direction, index);
  if (moveVideoEntry) moveVideoEntry(direction, index);
  MoveView(up ? -1 : 1);
}

int PlaylistOrderHandler::ListIndex() const {
  const QBoxLayout* layout = ListLayout(entry.View());
  return layout != nullptr ? layout->indexOf(&entry.View()) : -1;
}

int PlaylistOrderHandler::PlaylistIndex() const {
  if (videoPanelController == nullptr) return -1;
  const auto& playlist = videoPanelController->playlist;
  const auto found = std::ranges::find(playlist, entry.PlaylistUniqueId(), &PlayListItem::uid);
  return found == playlist.end() ? -1 : static_cast<int>(found - playlist.begin());
}

void PlaylistOrderHandler::MoveView(int step) {
  QBoxLayout* layout = ListLayout(entry.View());
  if (layout == nullptr) return;
  const int from = layout->indexOf(&entry.View());
  // At the end of the list the clamp gives back the old place: with three entries, 2 + 1 becomes 2
  // and nothing moves.
  const int to = std::clamp(from + step, 0, EntryCount(*layout) - 1);
  if (from < 0 || to == from) return;
  // Removing first closes the gap, so the target is the final place: in A B C, moving A to 1
  // leaves B C, then B A C. The widget keeps its parent throughout.
  layout->removeWidget(&entry.View());
  layout->insertWidget(to, &entry.View());
}

}  // namespace marvisto
