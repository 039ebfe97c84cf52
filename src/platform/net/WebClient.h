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
// are refused before anything is sent; a request that takes longer than the time-out fails.
class WebClient {
 public:
  struct Config {
    // Certificates trusted on top of the system's, for a test service with its own authority.
    std::optional<std::filesystem::path> extraCaCertificates{};
    int timeoutMs = 30000;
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
  void Track(QNetworkReply* reply, const std::shared_ptr<WebRequest>& request) const;

  Config config;
  QNetworkAccessManager manager;
};

}  // namespace marvisto
