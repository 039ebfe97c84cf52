/*
 * Sends a file to the configured URL as a multipart form and reports the parsed reply through a
 * callback. Upload only starts the coroutine; the coroutine reads the file, posts the form, waits
 * for the request and then answers. Text sharing is separate and needs no request.
 */
#include "services/WWWFileUploadHandler.h"

#include <memory>

#include "platform/engine/Wait.h"
#include "platform/log/Log.h"
#include "platform/net/WebClient.h"
#include "platform/sys/Desktop.h"
#include "platform/sys/MobileBridge.h"
#include "services/ServiceReply.h"
#include "services/ShareService.h"

namespace marvisto {

WWWFileUploadHandler::WWWFileUploadHandler(WebClient& client, MobileBridge& bridge, Desktop& desktop)
    : client(client), bridge(bridge), desktop(desktop) {}

void WWWFileUploadHandler::Upload(const std::filesystem::path& file, OnResponse onResponse) {
  StartRoutine(UploadRoutine(file, std::move(onResponse)));
}

// Both parameters are taken by value, so the coroutine's frame owns them across the wait, when the
// caller's arguments may be gone.
engine::Routine WWWFileUploadHandler::UploadRoutine(std::filesystem::path file, OnResponse onResponse) {
  if (!std::filesystem::exists(file)) {
    Log::Error("File not found: '" + file.string() + "'");
    // A missing file is answered with nullopt, so the caller hears back even though no request is
    // made.
    onResponse(std::nullopt);
    co_return;
  }
  MultipartForm form;
  form.AddField("action", "cvn_upload");
  form.AddField("file", "file");
  // The base name only: the full path would tell the server about the user's folders.
  form.AddFile("file", file.filename().string(), ShareService::ReadBytes(file), "text/cvn");
  const std::shared_ptr<WebRequest> request = client.Post(URL, form);
  co_await UntilFinished(*request);
  onResponse(ReadServiceReply(*request));
}

void WWWFileUploadHandler::ShareIntent(ShareIntentKind /*kind*/, const std::string& text) {
  if (bridge.Available()) {
    bridge.ShareText(shareSubject, text);
    return;
  }
  desktop.CopyToClipboard(text);
}

}  // namespace marvisto
