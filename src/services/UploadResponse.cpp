/*
 * Reads the services' JSON reply leniently, so that a wrong field yields a default, and formats it
 * for the log.
 */
#include "services/UploadResponse.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/net/ServerText.h"

namespace marvisto {

std::string UploadResponse::ToString() const {
  return "status: " + std::to_string(status) + "  message: '" + ShownServerText(message) + "'";
}

UploadResponse UploadResponse::FromJson(const std::string& body) {
  // With exceptions turned off, a syntax error gives a discarded value, which the next line tests.
  const nlohmann::json json = nlohmann::json::parse(body, nullptr, false);
  if (json.is_discarded() || !json.is_object()) throw std::invalid_argument("The reply is not a JSON object.");
  UploadResponse response;
  if (const auto status = json.find("status"); status != json.end() && status->is_number_integer()) {
    // Read wide and range-checked before narrowing: 3000000000 exceeds the int maximum of
    // 2147483647, so status stays 0 and IsValid is false. The string "200" is skipped as well.
    const auto value = status->get<long long>();
    if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
      response.status = static_cast<int>(value);
    }
  }
  if (const auto message = json.find("message"); message != json.end() && message->is_string()) {
    response.message = message->get<std::string>();
  }
  return response;
}

}  // namespace marvisto
