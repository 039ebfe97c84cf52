#pragma once

#include <functional>
#include <string_view>

class QWidget;

namespace marvisto {

class VideoInfoButton;
class VideoPanelController;

// Moves one entry a place up or down, in its list and in the playlist behind it.
class PlaylistOrderHandler {
 public:
  using Move = std::function<void(std::string_view direction, int index)>;

  PlaylistOrderHandler(VideoInfoButton& entry, VideoPanelController* videoPanelController, Move moveVideoEntry,
                       Move moveMusicEntry);

  void MoveUpInPlaylist();
  void MoveDownInPlaylist();
  void MoveUpInMusicPlaylist();
  void MoveDownInMusicPlaylist();

 private:
  // The entry's place among the list's entries; its sibling index when there is no stretch before it.
  int ListIndex() const;
  int PlaylistIndex() const;
  void MoveView(int step);
  void MoveVideo(std::string_view direction);

  VideoInfoButton& entry;
  VideoPanelController* videoPanelController;
  Move moveVideoEntry;
  Move moveMusicEntry;
};

}  // namespace marvisto
