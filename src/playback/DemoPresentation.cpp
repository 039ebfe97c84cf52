/*
 * Builds the demo document by copying the playback type and marks from the stored file into a
 * fresh Cuevane, leaving everything else of the stored one behind.
 */
#include "playback/DemoPresentation.h"

#include "model/Cuevane.h"
#include "model/CuevaneFileService.h"

namespace marvisto {

std::filesystem::path DemoPresentation::VideoPath(const std::filesystem::path& mediaFolder) {
  return mediaFolder / videoFileName;
}

std::shared_ptr<Cuevane> DemoPresentation::Load(const std::filesystem::path& mediaFolder) {
  std::shared_ptr<Cuevane> stored;
  // The result is used right below, so this relies on the callback having run when Load returns.
  CuevaneFileService(false).Load((mediaFolder / presentationFileName).string(),
                                 [&stored](std::shared_ptr<Cuevane> document) { stored = std::move(document); });
  auto demo = std::make_shared<Cuevane>();
  demo->playbackType = stored->playbackType;
  demo->markCollections = stored->markCollections;
  // The file names its videos relative to the media folder, wherever that is installed.
  for (MarkCollection& collection : demo->markCollections) {
    // Absolute and unset paths stay as they are; "a.mp4" under "/media" becomes "/media/a.mp4".
    if (collection.FilePath && std::filesystem::path(*collection.FilePath).is_relative()) {
      collection.FilePath = (mediaFolder / *collection.FilePath).string();
    }
  }
  return demo;
}

}  // namespace marvisto
