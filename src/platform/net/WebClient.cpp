/*
 * Sends requests through one QNetworkAccessManager and reports each outcome through a WebRequest
 * that the caller gets at once. Get, Post and PostJson start with Prepare, which checks the
 * address and sets the timeout and certificates; a refused address finishes its request with the
 * refusal. Otherwise Track connects handlers that gather the reply's body and may abandon it for
 * its size, its duration or a redirect. These handlers share one ReplyState, which the finished
 * handler turns into the error or body it hands on.
 */
#include "platform/net/WebClient.h"

#include <QHttpMultiPart>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>

#include "platform/net/ServerText.h"

namespace marvisto {
namespace {

// A bare quote would end the quoted parameter early: a"b is sent as a%22b.
QString HeaderValue(const std::string& text) { return QString::fromStdString(text).replace('"', QStringLiteral("%22")); }

QHttpPart ToHttpPart(const MultipartForm::Part& part) {
  QHttpPart httpPart;
  QString disposition = QStringLiteral("form-data; name=\"%1\"").arg(HeaderValue(part.name));
  // The presence of a file name makes this a file part, so even an empty one is written.
  if (part.fileName) disposition += QStringLiteral("; filename=\"%1\"").arg(HeaderValue(*part.fileName));
  httpPart.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
  if (!part.contentType.empty()) {
    httpPart.setHeader(QNetworkRequest::ContentTypeHeader, QString::fromStdString(part.contentType));
  }
  httpPart.setBody(QByteArray::fromStdString(part.value));
  return httpPart;
}

std::string SecondsText(int ms) { return QString::number(ms / 1000.0).toStdString() + " s"; }

std::string SizeText(qint64 bytes) {
  constexpr qint64 kib = 1024;
  // Only exact multiples use the larger unit, so no size is rounded: 1048576 gives "1 MiB", 2048
  // gives "2 KiB" and 1536 stays "1536 bytes".
  if (bytes % (kib * kib) == 0) return std::to_string(bytes / (kib * kib)) + " MiB";
  if (bytes % kib == 0) return std::to_string(bytes / kib) + " KiB";
  return std::to_string(bytes) + " bytes";
}

std::string OriginOf(const QUrl& url) {
  // User info, path and query may hold private data, so only scheme, host and port are kept for
  // the error text.
  return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
      .toString()
      .toStdString();
}

bool SameOrigin(const QUrl& one, const QUrl& other) {
  // A missing port counts as 443, so an https address with ":443" and one without it share an
  // origin.
  return one.scheme() == other.scheme() && one.host().compare(other.host(), Qt::CaseInsensitive) == 0 &&
         one.port(443) == other.port(443);
}

std::string ErrorText(QNetworkReply& reply, int timeoutMs) {
  // Qt reports an expired transfer timeout as a cancelled operation. Replies that Track aborts end
  // with the same code, but their stored reason is used before this function is asked.
  if (reply.error() == QNetworkReply::OperationCanceledError) {
    return "The server did not answer within " + SecondsText(timeoutMs) + ".";
  }
  // Qt's own text quotes the server's reason phrase at any length.
  const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // A lower status can still come with an error, such as a connection lost in mid-reply; Qt's text
  // then describes it.
  if (status.isValid() && status.toInt() >= 400) {
    const QByteArray reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray();
    return "The server replied " + std::to_string(status.toInt()) + " " +
           ShownServerText(std::string_view(reason.constData(), static_cast<std::size_t>(reason.size()))) + ".";
  }
  return ShownServerText(reply.errorString().toStdString());
}

// What one reply has brought so far, and why it was given up, if it was.
struct ReplyState {
  QByteArray body;
  std::optional<std::string> abandoned;
};

}  // namespace

WebClient::WebClient(Config config) : config(std::move(config)) {}

WebClient::~WebClient() = default;

std::optional<std::string> WebClient::RefusalOf(const std::string& url) {
  // Strict mode rejects malformed addresses instead of repairing them.
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  if (!address.isValid() || address.host().isEmpty()) return "'" + url + "' is not a web address.";
  if (address.scheme() != QStringLiteral("https")) {
    return "Web requests must use https: '" + url + "' was refused.";
  }
  return std::nullopt;
}

std::optional<QNetworkRequest> WebClient::Prepare(const std::string& url, const std::shared_ptr<WebRequest>& request) {
  // The timer's lambda shares ownership of the request, so it lives until then even if the caller
  // drops it.
  if (const std::optional<std::string> refusal = RefusalOf(url)) {
    // Finished on the next turn of the event loop, so the caller has attached its listeners.
    QTimer::singleShot(0, &manager, [request, refusal] { request->Finish(refusal, {}); });
    return std::nullopt;
  }
  QNetworkRequest networkRequest{QUrl(QString::fromStdString(url))};
  networkRequest.setTransferTimeout(config.timeoutMs);
  if (config.extraCaCertificates) {
    // Starting from the default configuration adds the extra certificates to the usual ones
    // instead of replacing them.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.addCaCertificates(QSslCertificate::fromPath(QString::fromStdString(config.extraCaCertificates->string())));
    networkRequest.setSslConfiguration(ssl);
  }
  return networkRequest;
}

void WebClient::Track(QNetworkReply* reply, const std::shared_ptr<WebRequest>& request, bool keepsToItsOrigin) const {
  const qint64 maxBytes = config.maxReplyBytes;
  const int timeoutMs = config.timeoutMs;
  auto state = std::make_shared<ReplyState>();
  const auto abandon = [reply, state](std::string why) {
    // The first reason wins. It is stored before the abort, because aborting finishes the reply
    // and the finished handler reads it.
    if (state->abandoned) return;
    state->abandoned = std::move(why);
    reply->abort();
  };
  const std::string tooLarge = "The server's reply is larger than " + SizeText(maxBytes) + ".";
  // Qt then holds no more than the limit either, however fast the server sends.
  reply->setReadBufferSize(maxBytes + 1);
  // A declared length lets an oversized reply be dropped early; without one, the count of received
  // bytes decides.
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, abandon, maxBytes, tooLarge] {
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > maxBytes) abandon(tooLarge);
  });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, state, abandon, maxBytes, tooLarge] {
    // Reads at most one byte past the limit, enough to tell a full reply from one too large: with
    // a limit of 1048576 and 1048000 bytes held, it asks for 577.
    state->body += reply->read(maxBytes + 1 - state->body.size());
    if (state->body.size() > maxBytes) abandon(tooLarge);
  });
  if (keepsToItsOrigin) {
    // Every hop is held to the origin first asked: the reply's own address moves with the redirect.
    const QUrl origin = reply->request().url();
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, abandon, origin](const QUrl& target) {
      // A redirect may name a relative target, which has no host to compare until it is resolved.
      const QUrl next = origin.resolved(target);
      if (SameOrigin(origin, next)) {
        emit reply->redirectAllowed();
        return;
      }
      abandon("Not following the redirect to " + ShownServerText(OriginOf(next)) +
              ": the request carries a key, which goes to no other server.");
    });
  }
  // Runs from the start of the request and is not restarted by arriving data, unlike the transfer
  // timeout. As a child of the reply it is deleted with it.
  auto* deadline = new QTimer(reply);
  deadline->setSingleShot(true);
  QObject::connect(deadline, &QTimer::timeout, reply, [abandon, ms = config.deadlineMs] {
    abandon("The server did not finish its reply within " + SecondsText(ms) + ".");
  });
  deadline->start(config.deadlineMs);
  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, request, state, deadline, maxBytes, timeoutMs, tooLarge] {
    deadline->stop();
    // Picks up bytes that no readyRead handler has taken yet; an abandoned reply needs none.
    if (!state->abandoned && reply->isOpen()) state->body += reply->read(maxBytes + 1 - state->body.size());
    // The stored reason comes first, since an abort would otherwise be reported as a timeout; then
    // the size, then Qt's own error.
    std::optional<std::string> error = state->abandoned;
    if (!error && state->body.size() > maxBytes) error = tooLarge;
    if (!error && reply->error() != QNetworkReply::NoError) error = ErrorText(*reply, timeoutMs);
    std::string body = error ? std::string{} : state->body.toStdString();
    // The reply is still emitting its signal here, so it may only be deleted later; its handlers
    // and their shared state go with it.
    reply->deleteLater();
    request->Finish(std::move(error), std::move(body));
  });
}

std::shared_ptr<WebRequest> WebClient::Get(const std::string& url) {
  auto request = std::make_shared<WebRequest>();
  if (const auto networkRequest = Prepare(url, request)) Track(manager.get(*networkRequest), request, false);
  return request;
}

std::shared_ptr<WebRequest> WebClient::Post(const std::string& url, const MultipartForm& form) {
  auto request = std::make_shared<WebRequest>();
  auto networkRequest = Prepare(url, request);
  if (!networkRequest) return request;
  const bool carriesSecrets = form.CarriesSecrets();
  if (carriesSecrets) {
    // Under this policy Qt waits at each redirect until redirectAllowed is emitted, which the
    // handler in Track does for the same origin only.
    networkRequest->setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
  }
  auto* multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
  for (const MultipartForm::Part& part : form.parts) {
    // Registered before sending, so that a reply echoing the value is already quoted without it.
    if (part.secret) ConcealInServerText(part.value);
    multiPart->append(ToHttpPart(part));
  }
  QNetworkReply* reply = manager.post(*networkRequest, multiPart);
  // Qt reads the parts while sending and does not take ownership of them, so they must live as
  // long as the reply.
  multiPart->setParent(reply);
  Track(reply, request, carriesSecrets);
  return request;
}

std::shared_ptr<WebRequest> WebClient::PostJson(const std::string& url, const std::string& json) {
  auto request = std::make_shared<WebRequest>();
  auto networkRequest = Prepare(url, request);
  if (!networkRequest) return request;
  networkRequest->setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
  Track(manager.post(*networkRequest, QByteArray::fromStdString(json)), request, false);
  return request;
}

}  // namespace marvisto
