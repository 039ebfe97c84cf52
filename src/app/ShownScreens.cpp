/*
 * Works out which videos go on which screens. A kept arrangement is tried first, reduced to
 * sources that still have a mark collection; if none survive, the choice falls back to the
 * collections themselves and the playback type. Both paths cap the list at four sources.
 */
#include "app/ShownScreens.h"

#include <algorithm>

#include "model/Cuevane.h"

namespace marvisto {
namespace {

constexpr std::size_t mostScreens = 4;

bool InDocument(const Cuevane& document, const std::string& source) {
  // A collection without a file path matches no source.
  return std::ranges::any_of(document.markCollections,
                             [&source](const MarkCollection& collection) { return collection.FilePath == source; });
}

}  // namespace

bool KeepsSeveralScreens(const Cuevane& document) {
  return document.arrangement && document.arrangement->screens.size() > 1;
}

ShownScreens ShownScreensOf(const Cuevane& document) {
  ShownScreens shown;
  if (document.arrangement && !document.arrangement->screens.empty()) {
    const ScreenArrangement& kept = *document.arrangement;
    for (const ArrangedScreen& screen : kept.screens) {
      if (!screen.source.empty() && InDocument(document, screen.source)) shown.sources.push_back(screen.source);
    }
    if (shown.sources.size() > mostScreens) shown.sources.resize(mostScreens);
    // An unknown layout key falls back to a layout for the number of screens kept, counted before
    // sources were dropped. A valid four-screen layout therefore stays even if only two sources
    // survive.
    const ScreenLayout layout = ScreenLayoutFromKey(kept.layout).value_or(LayoutForVideoCount(kept.screens.size()));
    // A layout with fewer screens than sources would leave some of them off.
    shown.layout = ScreenCountOf(layout) >= static_cast<int>(shown.sources.size()) ? layout
                                                                                    : LayoutForVideoCount(shown.sources.size());
    if (!shown.sources.empty()) return shown;
  }
  for (const MarkCollection& collection : document.markCollections) {
    if (collection.FilePath && !collection.FilePath->empty()) shown.sources.push_back(*collection.FilePath);
  }
  // Outside multi-screen playback the list is cut to one, so the layout is One even when the
  // document has several videos.
  const std::size_t count = document.playbackType == PlaybackType::MultiScreen ? mostScreens : 1;
  if (shown.sources.size() > count) shown.sources.resize(count);
  shown.layout = document.playbackType == PlaybackType::MultiScreen ? LayoutForVideoCount(shown.sources.size())
                                                                    : ScreenLayout::One;
  return shown;
}

}  // namespace marvisto
