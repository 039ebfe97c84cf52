#include "platform/media/MediaFileCheck.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThreadPool>
#include <filesystem>
#include <system_error>

#include "platform/media/AvInput.h"

namespace marvisto {

MediaFileVerdict CheckMediaFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (path.empty() || !std::filesystem::exists(status)) return MediaFileVerdict::Missing;
  // A pipe or a device would hold the reader forever.
  if (!std::filesystem::is_regular_file(status)) return MediaFileVerdict::NotMedia;
  const bool decodable = AvInput::Has(path, AvInput::Kind::Video) || AvInput::Has(path, AvInput::Kind::Audio);
  return decodable ? MediaFileVerdict::Playable : MediaFileVerdict::NotMedia;
}

void CheckMediaFileInBackground(const std::string& path, QObject& context,
                                std::function<void(MediaFileVerdict)> done) {
  QThreadPool::globalInstance()->start(
      [path, guard = QPointer<QObject>(&context), done = std::move(done)]() mutable {
        const MediaFileVerdict verdict = CheckMediaFile(path);
        // Posted to the application, which outlives every context; the guard is read on the main thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, verdict, done = std::move(done)] {
              if (guard) done(verdict);
            },
            Qt::QueuedConnection);
      });
}

}  // namespace marvisto
