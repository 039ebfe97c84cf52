#include <gtest/gtest.h>

#include "platform/net/WebClient.h"
#include "support/LoopbackWebService.h"

namespace marvisto {
namespace {

std::shared_ptr<WebRequest> Finish(std::shared_ptr<WebRequest> request) {
  EXPECT_TRUE(LoopbackWebService::RunUntil([&] { return request->Finished(); }));
  return request;
}

TEST(WebClientTls, TrustsTheServiceThroughTheTestAuthority) {
  LoopbackWebService service;
  WebClient client(service.ClientConfig());
  const auto request = Finish(client.Get(service.Host("version-1.2.3") + "/marvisto/api/version.php"));
  EXPECT_FALSE(request->Error()) << *request->Error();
  EXPECT_EQ(request->Body(), R"({"status": 200, "message": "1.2.3"})");
}

TEST(WebClientTls, ChecksCertificates) {
  LoopbackWebService service;
  WebClient client({});
  const auto request = Finish(client.Get(service.Host("ok") + "/marvisto/api/version.php"));
  ASSERT_TRUE(request->Error());
  EXPECT_TRUE(service.Received("ok").isEmpty());
}

TEST(WebClientTls, RefusesAddressesThatAreNotHttps) {
  WebClient client({});
  for (const char* address : {"http://127.0.0.1:1/x", "ftp://example.org/x", "example.org/x", ""}) {
    const auto request = client.Get(address);
    EXPECT_FALSE(request->Finished()) << "listeners attached after the call must still hear of it";
    Finish(request);
    ASSERT_TRUE(request->Error()) << address;
  }
  EXPECT_EQ(*Finish(client.Get("http://127.0.0.1:1/x"))->Error(),
            "Web requests must use https: 'http://127.0.0.1:1/x' was refused.");
}

TEST(WebClientTls, ASlowReplyEndsAtTheTimeOut) {
  LoopbackWebService service;
  WebClient client(service.ClientConfig(300));
  const auto request = Finish(client.Get(service.Host("slow") + "/marvisto/api/version.php"));
  ASSERT_TRUE(request->Error());
  EXPECT_EQ(*request->Error(), "The server did not answer within 0.3 s.");
}

TEST(WebClientForms, PostsFieldsAndFilesInOrder) {
  LoopbackWebService service;
  WebClient client(service.ClientConfig());
  MultipartForm form;
  form.AddField("to", "ana@example.org");
  form.AddField("quote\"d", "x");
  form.AddFile("file", "talk \"1\".cvn", "{\"bytes\":1}", "text/cvn");
  Finish(client.Post(service.Host("ok") + "/marvisto/api/mailer.php", form));
  const QJsonArray received = service.Received("ok");
  ASSERT_EQ(received.size(), 1);
  const QJsonArray parts = received.first().toObject().value("parts").toArray();
  ASSERT_EQ(parts.size(), 3);
  EXPECT_EQ(parts[0].toObject().value("name").toString(), "to");
  EXPECT_EQ(parts[0].toObject().value("value").toString(), "ana@example.org");
  // A quote cannot end the header's value early.
  EXPECT_EQ(parts[1].toObject().value("name").toString(), "quote%22d");
  EXPECT_EQ(parts[2].toObject().value("filename").toString(), "talk %221%22.cvn");
  EXPECT_EQ(parts[2].toObject().value("contentType").toString(), "text/cvn");
  EXPECT_EQ(parts[2].toObject().value("value").toString(), "{\"bytes\":1}");
}

}  // namespace
}  // namespace marvisto
