/*
 * Stores a request's outcome once and then calls the listeners, who find it complete; later Finish
 * calls change nothing.
 */
#include "platform/net/WebRequest.h"

#include <utility>

namespace marvisto {

void WebRequest::Finish(std::optional<std::string> errorText, std::string bodyText) {
  if (finished) return;
  finished = true;
  error = std::move(errorText);
  body = std::move(bodyText);
  onFinished.Invoke();
}

engine::Wait UntilFinished(const WebRequest& request) {
  return engine::Until([&request] { return request.Finished(); });
}

}  // namespace marvisto
