#pragma once

#include <functional>
#include <string>

class QObject;

namespace marvisto {

enum class MediaFileVerdict { Playable, Missing, NotMedia };

// Whether a local path names a file with a picture or sound that can be decoded. Reads the file's
// headers, which a slow or hung disk can make take long: keep it off the main thread.
MediaFileVerdict CheckMediaFile(const std::string& path);

// Checks on a worker thread; `done` runs on the main thread, and not at all once `context` is gone.
void CheckMediaFileInBackground(const std::string& path, QObject& context,
                                std::function<void(MediaFileVerdict)> done);

}  // namespace marvisto
