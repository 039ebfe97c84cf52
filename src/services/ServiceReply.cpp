/*
 * Turns a finished web request into the reply the sharing code acts on, reading the body as JSON
 * only when the request itself reported no error.
 */
#include "services/ServiceReply.h"

#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/net/ServerText.h"
#include "platform/net/WebRequest.h"

namespace marvisto {

std::optional<UploadResponse> ReadServiceReply(const WebRequest& request) {
  if (request.Error()) {
    Log::Error(*request.Error());
    return std::nullopt;
  }
  std::optional<UploadResponse> response;
  try {
    response = UploadResponse::FromJson(request.Body());
  } catch (const std::invalid_argument& error) {
    // The raw body goes through ShownServerText because it is the server's text.
    Log::Message("response: " + ShownServerText(request.Body()));
    Log::Exception(error);
    Log::Message("Bad response!");
    return std::nullopt;
  }
  if (!response->IsValid()) Log::Message("Bad response!");
  return response;
}

}  // namespace marvisto
