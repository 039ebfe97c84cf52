#pragma once

#include <cstddef>
#include <string>

#include "model/CuevaneDataService.h"

namespace marvisto {

// Reads and writes documents as .cvn files.
class CuevaneFileService : public CuevaneDataService {
 public:
  // Generous: a presentation of a hundred videos with a hundred marks each is under half a megabyte.
  static constexpr std::size_t maxPresentationBytes = 64U << 20;

  explicit CuevaneFileService(bool indented);

  void Load(const std::string& path, const CuevaneLoadedHandler& onLoaded) override;

  // Writes next to the target and renames over it, so a failed save keeps the old file.
  void Save(const std::string& path, const Cuevane* document) override;

 private:
  bool indented;
};

}  // namespace marvisto
