/*
 * Runs a WebClient against a web service on the loopback interface and checks how each request
 * ends: with a body, or with an error whose wording is part of the contract. The name passed to
 * service.Host picks how the service behaves, and Received gives back what reached it under that
 * name. Requests finish asynchronously, so they go through Finish before their error or body is
 * read.
 */
#include <gtest/gtest.h>

#include "platform/net/WebClient.h"
#include "support/LoopbackWebService.h"

namespace marvisto {
namespace {

// Polls Finished() through RunUntil and hands the same request back, so a call can be wrapped in
// place. A wait that fails is recorded without ending the test, so the caller still goes on to
// read the request.
std::shared_ptr<WebRequest> Finish(std::shared_ptr<WebRequest> request) {
  EXPECT_TRUE(LoopbackWebService::RunUntil([&] { return request->Finished(); }));
  return request;
}

TEST(WebClientTls, TrustsTheServiceThroughTheTestAuthority) {
  LoopbackWebService service;
  WebClient client(service.ClientConfig());
  const auto request = Finish(client.Get(service.Host("version-1.2.3") + "/marvisto/api/version.php"));
  // The message after << is evaluated only when the expectation fails, so the empty error is not
  // dereferenced on success.
  EXPECT_FALSE(request->Error()) << *request->Error();
  EXPECT_EQ(request->Body(), R"({"status": 200, "message": "1.2.3"})");
}

TEST(WebClientTls, ChecksCertificates) {
  LoopbackWebService service;
  // The empty config does not name the test authority, so the service's certificate cannot be
  // verified.
  WebClient client({});
  const auto request = Finish(client.Get(service.Host("ok") + "/marvisto/api/version.php"));
  ASSERT_TRUE(request->Error());
  // Nothing was recorded, so the request failed before any of it reached the service, not after a
  // reply.
  EXPECT_TRUE(service.Received("ok").isEmpty());
}

TEST(WebClientTls, RefusesAddressesThatAreNotHttps) {
  WebClient client({});
  // Another scheme, a missing scheme and an empty address must all fail as plain http does, and
  // none of them needs a server.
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
  // The 300 passed to ClientConfig is in milliseconds and is reported in seconds: 300 / 1000 =
  // 0.3.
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
  // Fatal, because the lines below index the three parts, which must arrive in the order they were
  // added.
  ASSERT_EQ(parts.size(), 3);
  EXPECT_EQ(parts[0].toObject().value("name").toString(), "to");
  EXPECT_EQ(parts[0].toObject().value("value").toString(), "ana@example.org");
  // A quote cannot end the header's value early.
  EXPECT_EQ(parts[1].toObject().value("name").toString(), "quote%22d");
  // Each quote becomes %22, so talk "1".cvn arrives as talk %221%22.cvn.
  EXPECT_EQ(parts[2].toObject().value("filename").toString(), "talk %221%22.cvn");
  EXPECT_EQ(parts[2].toObject().value("contentType").toString(), "text/cvn");
  // Only header values are escaped; the file's content keeps its quotes.
  EXPECT_EQ(parts[2].toObject().value("value").toString(), "{\"bytes\":1}");
}

// The name becomes the end of the test's name, so it must be unique and free of spaces and
// punctuation. The mode goes to service.Host, and the error is compared as a whole.
struct HostileReply {
  const char* name;
  const char* mode;
  const char* error;
};

class WebClientBounds : public testing::TestWithParam<HostileReply> {};

// The deadline is shortened below the trickle's pace times its length, and kept above the time-out
// between bytes, so that only the deadline can end it.
TEST_P(WebClientBounds, AbandonsTheReplyWithAClearError) {
  LoopbackWebService service;
  // The time-out of 10000 ms lies beyond the 2500 ms deadline set next, so a reply that keeps
  // trickling runs into the deadline first, reported as 2.5 s.
  WebClient::Config config = service.ClientConfig(10000);
  config.deadlineMs = 2500;
  WebClient client(config);
  MultipartForm form;
  form.AddField("to", "ana@example.org");
  const auto request = Finish(client.Post(service.Host(GetParam().mode) + "/marvisto/api/mailer.php", form));
  ASSERT_TRUE(request->Error());
  EXPECT_EQ(*request->Error(), GetParam().error);
  // What had arrived before the request was given up is not handed on as a body.
  EXPECT_TRUE(request->Body().empty());
}

// The first three replies must end in the same text, whether or not a length was announced; only
// the trickle gets as far as the deadline.
INSTANTIATE_TEST_SUITE_P(
    Replies, WebClientBounds,
    testing::Values(HostileReply{"DeclaredAsThreeGigabytes", "huge", "The server's reply is larger than 1 MiB."},
                    HostileReply{"StreamedWithoutALength", "hugenotjson", "The server's reply is larger than 1 MiB."},
                    HostileReply{"AnEightMegabyteMessage", "hugemessage", "The server's reply is larger than 1 MiB."},
                    HostileReply{"TricklingByteByByte", "trickle", "The server did not finish its reply within 2.5 s."}),
    [](const testing::TestParamInfo<HostileReply>& info) { return info.param.name; });

// A plain TEST does not use the fixture of the same name; the cases above run as
// Replies/WebClientBounds, so the two do not mix.
TEST(WebClientBounds, AReplyUnderTheLimitIsReadWhole) {
  LoopbackWebService service;
  WebClient client(service.ClientConfig());
  const auto request = Finish(client.Get(service.Host("forgedlines") + "/marvisto/api/version.php"));
  EXPECT_FALSE(request->Error()) << *request->Error();
  // 500,000 bytes is about half of 1 MiB (1,048,576 bytes), so a limit set too low or a reply cut
  // short would show here.
  EXPECT_GT(request->Body().size(), 500'000U);
}

TEST(WebClientBounds, AnHttpErrorQuotesTheServerInOneShortLine) {
  LoopbackWebService service;
  WebClient client(service.ClientConfig());
  const auto request = Finish(client.Get(service.Host("http500") + "/marvisto/api/version.php"));
  ASSERT_TRUE(request->Error());
  // An exact match, so any text from the reply's body added to the error would fail the test.
  EXPECT_EQ(*request->Error(), "The server replied 500 Internal Server Error.");
}

// The key goes in through AddSecretField and the address through AddField; the form in the last
// test has the address alone.
MultipartForm FormWithKey(const std::string& key) {
  MultipartForm form;
  form.AddSecretField("key", key);
  form.AddField("to", "ana@example.org");
  return form;
}

TEST(WebClientRedirects, AFormWithAKeyIsNotPostedToAnotherOrigin) {
  LoopbackWebService service;
  WebClient client(service.ClientConfig());
  const auto request = Finish(client.Post(service.Host("redirect") + "/marvisto/api/mailer.php", FormWithKey("K3y")));
  ASSERT_TRUE(request->Error());
  // The text after the colon starts with the service's port, so only the two ends of the message
  // are compared.
  EXPECT_TRUE(request->Error()->starts_with("Not following the redirect to https://127.0.0.1:")) << *request->Error();
  EXPECT_TRUE(request->Error()->ends_with(": the request carries a key, which goes to no other server."));
  EXPECT_EQ(service.Received("redirect").size(), 1);
  // The redirect leads to "echo", as the next test shows; an empty record there proves that the
  // key was not sent on.
  EXPECT_TRUE(service.Received("echo").isEmpty());
}

TEST(WebClientRedirects, AFormWithoutAKeyFollowsTheRedirect) {
  LoopbackWebService service;
  WebClient client(service.ClientConfig());
  MultipartForm form;
  form.AddField("to", "ana@example.org");
  const auto request = Finish(client.Post(service.Host("redirect") + "/marvisto/api/mailer.php", form));
  EXPECT_FALSE(request->Error()) << *request->Error();
  EXPECT_EQ(service.Received("echo").size(), 1);
}

}  // namespace
}  // namespace marvisto
