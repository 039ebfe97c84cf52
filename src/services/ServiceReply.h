#pragma once

#include <optional>

#include "services/UploadResponse.h"

namespace marvisto {

class WebRequest;

// How the sharing routines read a finished request: a request error is logged and gives none, a
// body that is not JSON logs itself and "Bad response!" and gives none, and an invalid reply logs
// "Bad response!" but is given all the same, for the receiver to judge by its status.
std::optional<UploadResponse> ReadServiceReply(const WebRequest& request);

}  // namespace marvisto
