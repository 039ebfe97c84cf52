#include "services/MailerShareService.h"

#include "model/Cuevane.h"
#include "platform/engine/Wait.h"
#include "platform/log/Log.h"
#include "platform/net/WebClient.h"
#include "services/ServiceReply.h"
#include "services/WWWFileUploadHandler.h"

namespace marvisto {

MailerShareService::MailerShareService(WWWFileUploadHandler& runner, std::filesystem::path tempPath,
                                       std::string endpoint, std::string mailerApiKey)
    : runner(runner), tempPath(std::move(tempPath)), endpoint(std::move(endpoint)),
      mailerApiKey(std::move(mailerApiKey)) {}

void MailerShareService::Share(const std::shared_ptr<Cuevane>& document, const std::string& to, OnDone onDone) {
  const std::filesystem::path copy = WriteCopy(*document, tempPath, CopyName(document->fileName));
  OnDone completion = [onDone = std::move(onDone), copy](bool success) {
    if (onDone) onDone(success);
    std::error_code ignored;
    std::filesystem::remove(copy, ignored);
  };
  runner.StartRoutine(WWWRequest(shared_from_this(), to, copy, std::move(completion)));
}

engine::Routine MailerShareService::WWWRequest(std::shared_ptr<MailerShareService> self, std::string to,
                                               std::filesystem::path file, OnDone completion) {
  if (!std::filesystem::exists(file)) {
    Log::Error("File not found: '" + file.string() + "'");
    completion(false);
    co_return;
  }
  MultipartForm form;
  form.AddSecretField("key", self->mailerApiKey);
  form.AddField("to", to);
  if (!self->message.empty()) form.AddField("msg", self->message);
  form.AddField("file", "file");
  // The base name only: the full path would tell the server about the user's folders.
  form.AddFile("file", file.filename().string(), ReadBytes(file), "text/cvn");
  const std::shared_ptr<WebRequest> request = self->runner.Client().Post(self->endpoint, form);
  co_await UntilFinished(*request);
  const std::optional<UploadResponse> reply = ReadServiceReply(*request);
  if (reply && reply->status == 200) {
    completion(true);
    co_return;
  }
  if (reply) Log::Error(reply->ToString());
  completion(false);
}

}  // namespace marvisto
