#include "platform/net/WebClient.h"

#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

namespace marvisto {
namespace {

QString HeaderValue(const std::string& text) { return QString::fromStdString(text).replace('"', QStringLiteral("%22")); }

QHttpPart ToHttpPart(const MultipartForm::Part& part) {
  QHttpPart httpPart;
  QString disposition = QStringLiteral("form-data; name=\"%1\"").arg(HeaderValue(part.name));
  if (part.fileName) disposition += QStringLiteral("; filename=\"%1\"").arg(HeaderValue(*part.fileName));
  httpPart.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
  if (!part.contentType.empty()) {
    httpPart.setHeader(QNetworkRequest::ContentTypeHeader, QString::fromStdString(part.contentType));
  }
  httpPart.setBody(QByteArray::fromStdString(part.value));
  return httpPart;
}

std::string ErrorText(QNetworkReply& reply, int timeoutMs) {
  if (reply.error() == QNetworkReply::OperationCanceledError) {
    return "The server did not answer within " + QString::number(timeoutMs / 1000.0).toStdString() + " s.";
  }
  return reply.errorString().toStdString();
}

}  // namespace

WebClient::WebClient(Config config) : config(std::move(config)) {}

WebClient::~WebClient() = default;

std::optional<std::string> WebClient::RefusalOf(const std::string& url) {
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  if (!address.isValid() || address.host().isEmpty()) return "'" + url + "' is not a web address.";
  if (address.scheme() != QStringLiteral("https")) {
    return "Web requests must use https: '" + url + "' was refused.";
  }
  return std::nullopt;
}

std::optional<QNetworkRequest> WebClient::Prepare(const std::string& url, const std::shared_ptr<WebRequest>& request) {
  if (const std::optional<std::string> refusal = RefusalOf(url)) {
    // Finished on the next turn of the event loop, so the caller has attached its listeners.
    QTimer::singleShot(0, &manager, [request, refusal] { request->Finish(refusal, {}); });
    return std::nullopt;
  }
  QNetworkRequest networkRequest{QUrl(QString::fromStdString(url))};
  networkRequest.setTransferTimeout(config.timeoutMs);
  if (config.extraCaCertificates) {
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(QSslCertificate::fromPath(QString::fromStdString(config.extraCaCertificates->string())));
    networkRequest.setSslConfiguration(ssl);
  }
  return networkRequest;
}

void WebClient::Track(QNetworkReply* reply, const std::shared_ptr<WebRequest>& request) const {
  const int timeoutMs = config.timeoutMs;
  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, request, timeoutMs] {
    std::string body = reply->isOpen() ? reply->readAll().toStdString() : std::string{};
    std::optional<std::string> error;
    if (reply->error() != QNetworkReply::NoError) error = ErrorText(*reply, timeoutMs);
    reply->deleteLater();
    request->Finish(std::move(error), std::move(body));
  });
}

std::shared_ptr<WebRequest> WebClient::Get(const std::string& url) {
  auto request = std::make_shared<WebRequest>();
  if (const auto networkRequest = Prepare(url, request)) Track(manager.get(*networkRequest), request);
  return request;
}

std::shared_ptr<WebRequest> WebClient::Post(const std::string& url, const MultipartForm& form) {
  auto request = std::make_shared<WebRequest>();
  const auto networkRequest = Prepare(url, request);
  if (!networkRequest) return request;
  auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  for (const MultipartForm::Part& part : form.parts) multiPart->append(ToHttpPart(part));
  QNetworkReply* reply = manager.post(*networkRequest, multiPart);
  multiPart->setParent(reply);
  Track(reply, request);
  return request;
}

std::shared_ptr<WebRequest> WebClient::PostJson(const std::string& url, const std::string& json) {
  auto request = std::make_shared<WebRequest>();
  auto networkRequest = Prepare(url, request);
  if (!networkRequest) return request;
  networkRequest->setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  Track(manager.post(*networkRequest, QByteArray::fromStdString(json)), request);
  return request;
}

}  // namespace marvisto
