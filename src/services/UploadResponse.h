#pragma once

#include <optional>
#include <string>

namespace marvisto {

// The JSON reply of all the app's web services.
struct UploadResponse {
  int status = 0;
  std::string message;

  bool IsValid() const { return status > 0 && !message.empty(); }
  std::string ToString() const;

  // Fields are matched by name; a missing field, or one of another type or too large for its
  // type, keeps its default. Throws std::invalid_argument for a body that is not a JSON object.
  static UploadResponse FromJson(const std::string& body);
};

}  // namespace marvisto
