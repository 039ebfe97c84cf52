#pragma once

#include <filesystem>
#include <memory>

namespace marvisto {

class Cuevane;

// The built-in demo video, and the presentation whose marks act on it.
struct DemoPresentation {
  static constexpr const char* videoFileName = "Marvisto Demo Video Compressed.mp4";
  static constexpr const char* presentationFileName = "Marvisto Demo.cvn";

  static std::filesystem::path VideoPath(const std::filesystem::path& mediaFolder);
  // A new, unsaved presentation with the demo's marks on the demo video of mediaFolder; the
  // folder is read-only, so saving it asks for a name. Throws what reading the file throws.
  static std::shared_ptr<Cuevane> Load(const std::filesystem::path& mediaFolder);
};

}  // namespace marvisto
