/*
 * Connects tests to a web service whose base address and certificate file come from environment
 * variables. Each object adds a tag made of the running test's name and the process id; Host and
 * Received build the same mode and tag into their paths, so a test reads back what was sent under
 * its own tag. RunUntil keeps Qt's event loop turning while a request is pending.
 */
#include "support/LoopbackWebService.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QThread>
#include <QUrl>
#include <cstdlib>
#include <unistd.h>

#include "platform/net/ExtraTrust.h"

namespace marvisto {
namespace {

// getenv gives null for an unset variable, which std::string must not be built from; unset and
// empty both come out empty.
std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string{} : std::string(value);
}

std::string TestTag() {
  const auto* info = testing::UnitTest::GetInstance()->current_test_info();
  std::string tag = info == nullptr ? "test" : std::string(info->test_suite_name()) + "." + info->name();
  // Parameterised tests have slashes in their names, which would split the tag into more path
  // segments: Inst/Suite.Works/0 in process 42 becomes Inst.Suite.Works.0.42.
  for (char& c : tag) {
    if (c == '/') c = '.';
  }
  return tag + "." + std::to_string(getpid());
}

}  // namespace

const std::string& LoopbackWebService::TestMailerKey() {
  static const std::string key = [] {
    const char* const alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string made;
    for (int i = 0; i < 32; ++i) made += alphabet[QRandomGenerator::global()->bounded(62)];
    return made;
  }();
  return key;
}

LoopbackWebService::LoopbackWebService()
    : base(Environment("MARVISTO_TEST_WEB_SERVICE")), caFile(Environment(ExtraTrust::variable)), tag(TestTag()) {
  // ADD_FAILURE marks the test as failed but does not leave it, so the object is still built.
  if (base.empty() || caFile.empty()) {
    ADD_FAILURE() << "The loopback web service is not running: run the tests with scripts/run-tests.";
  }
}

std::string LoopbackWebService::Host(const std::string& mode) const { return base + "/" + mode + "~" + tag; }

std::string LoopbackWebService::FileLink(const std::filesystem::path& file) const {
  // Percent-encoding keeps the path a single query value: /tmp/a b.mp4 becomes %2Ftmp%2Fa%20b.mp4.
  const QByteArray path = QUrl::toPercentEncoding(QString::fromStdString(file.string()));
  return base + "/_file/" + file.filename().string() + "?path=" + path.toStdString();
}

LoopbackWebService::WithoutExtraTrust::WithoutExtraTrust() : saved(Environment(ExtraTrust::variable)) {
  unsetenv(ExtraTrust::variable);
}

LoopbackWebService::WithoutExtraTrust::~WithoutExtraTrust() {
  if (!saved.empty()) setenv(ExtraTrust::variable, saved.c_str(), 1);
}

DeploymentSettings LoopbackWebService::Settings(const std::string& mode) const {
  return DeploymentSettings{.webServiceHost = Host(mode),
                            .mailerApiKey = TestMailerKey(),
                            .feedbackAddress = "feedback@example.org",
                            .productWebPage = "https://example.org/marvisto",
                            .analyticsCollector = Host(mode) + "/collect",
                            .extraTrustedCaFile = caFile};
}

WebClient::Config LoopbackWebService::ClientConfig(int timeoutMs) const {
  return WebClient::Config{.extraCaCertificates = caFile, .timeoutMs = timeoutMs};
}

QJsonArray LoopbackWebService::Received(const std::string& mode) const {
  WebClient client(ClientConfig());
  const auto request = client.Get(base + "/_received/" + mode + "~" + tag);
  RunUntil([&] { return request->Finished(); });
  if (request->Error()) {
    ADD_FAILURE() << "Could not read what the service received: " << *request->Error();
    return {};
  }
  // A body that is not a JSON array gives an empty array here, without a test failure.
  return QJsonDocument::fromJson(QByteArray::fromStdString(request->Body())).array();
}

bool LoopbackWebService::RunUntil(const std::function<bool()>& done, const std::function<void()>& tick) {
  // A limit against a hung test only: every wait here ends on an event long before it.
  QDeadlineTimer limit(20000);
  // A condition that already holds returns true without an event or a tick.
  while (!done()) {
    if (limit.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (tick) tick();
  }
  return true;
}

}  // namespace marvisto
