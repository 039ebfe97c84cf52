#pragma once

#include <QNetworkAccessManager>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/net/MultipartForm.h"
#include "platform/net/WebRequest.h"

class QNetworkReply;
class QNetworkRequest;

namespace marvisto {

// GETs and multipart form POSTs over HTTPS with certificate checks. Addresses that are not https
// are refused before anything is sent. A reply is bounded: it fails after a time without data,
// past a total deadline, and when it grows beyond a size. A form that carries a secret follows no
// redirect to another origin. Error texts are one short line, without secrets.
class WebClient {
 public:
  struct Config {
    // Certificates trusted on top of the system's, for a test service with its own authority.
    std::optional<std::filesystem::path> extraCaCertificates{};
    // Fails a request that received nothing for this long.
    int timeoutMs = 30000;
    // Fails a request not finished by then, however steadily its reply trickles in.
    int deadlineMs = 30000;
    // The services' replies are a few hundred bytes: a longer one is abandoned unread.
    qint64 maxReplyBytes = 1024 * 1024;
  };

  explicit WebClient(Config config);
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  std::shared_ptr<WebRequest> Get(const std::string& url);
  std::shared_ptr<WebRequest> Post(const std::string& url, const MultipartForm& form);
  // A JSON body, for the analytics collector.
  std::shared_ptr<WebRequest> PostJson(const std::string& url, const std::string& json);

  // Empty when the address may be requested; otherwise why not.
  static std::optional<std::string> RefusalOf(const std::string& url);

 private:
  std::optional<QNetworkRequest> Prepare(const std::string& url, const std::shared_ptr<WebRequest>& request);
  void Track(QNetworkReply* reply, const std::shared_ptr<WebRequest>& request, bool keepsToItsOrigin) const;

  Config config;
  QNetworkAccessManager manager;
};

}  // namespace marvisto
