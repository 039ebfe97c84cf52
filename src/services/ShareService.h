#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace marvisto {

class Cuevane;

// One way of sending the open presentation somewhere. Share writes a copy of the document into
// the temporary folder and sends it; onDone gets true on success. A copy that cannot be written
// throws, without calling onDone.
class ShareService {
 public:
  using OnDone = std::function<void(bool success)>;

  virtual ~ShareService() = default;

  virtual void Share(const std::shared_ptr<Cuevane>& document, const std::string& to, OnDone onDone) = 0;
  virtual void Cancel() {}

  // The copy's file name: the document's own, without its folder; "presentation.cvn" for a
  // document that has none yet.
  static std::string CopyName(const std::string& documentFileName);
  // Writes the copy and returns its path; throws when it could not be written.
  static std::filesystem::path WriteCopy(Cuevane& document, const std::filesystem::path& tempPath,
                                         const std::string& copyName);
  static std::string ReadBytes(const std::filesystem::path& file);
};

}  // namespace marvisto
