#pragma once

#include <string>

#include "model/CuevaneDataService.h"

namespace marvisto {

// Reads and writes documents as .cvn files.
class CuevaneFileService : public CuevaneDataService {
 public:
  explicit CuevaneFileService(bool indented);

  void Load(const std::string& path, const CuevaneLoadedHandler& onLoaded) override;

  // Writes next to the target and renames over it, so a failed save keeps the old file.
  void Save(const std::string& path, const Cuevane* document) override;

 private:
  bool indented;
};

}  // namespace marvisto
