/*
 * Shares a document through the controller and a loopback web service, then compares what the
 * service received with what the user and the log were told. The rig's mode names the kind of
 * reply; a share is started by e-mail or as a link, RunToEnd carries it through, and then parts,
 * messages and the temporary copy are inspected. E-mail goes to the mailer with a key, a link
 * share to the upload endpoint without one. Settings may be changed after the rig is built, as
 * they are read again for a share.
 */
#include <gtest/gtest.h>

#include <QJsonObject>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ShareRig.h"

namespace marvisto {
namespace {

// The parts of the first request the service received, by name; file parts under "file part".
std::map<std::string, QJsonObject> PartsOf(const QJsonArray& received) {
  std::map<std::string, QJsonObject> parts;
  // With nothing received the map is empty, so a lookup by the caller gives an empty part and a
  // failed comparison.
  if (received.isEmpty()) return parts;
  for (const QJsonValue& value : received.first().toObject().value("parts").toArray()) {
    const QJsonObject part = value.toObject();
    // The service has to write an explicit null for a plain field: a missing key gives an
    // undefined value, for which isNull() is false, and the field would be taken for a file. Files
    // get their own name in the map so they cannot overwrite the plain field called "file".
    const bool isFile = !part.value("filename").isNull();
    parts[isFile ? "file part" : part.value("name").toString().toStdString()] = part;
  }
  return parts;
}

// A missing key or a value that is not a string gives an empty string.
std::string Text(const QJsonObject& part, const char* key) { return part.value(key).toString().toStdString(); }

TEST(ShareByEmail, SendsTheCopyToTheMailerAndSaysShared) {
  ShareRig rig("ok");
  rig.ShareByEmail("ana@example.org", "For Monday");
  rig.RunToEnd();

  EXPECT_EQ(rig.TimesShown("Shared!"), 1);
  EXPECT_EQ(rig.TimesShown("Share failed"), 0);
  const QJsonArray received = rig.service.Received("ok");
  ASSERT_EQ(received.size(), 1);
  EXPECT_EQ(received.first().toObject().value("endpoint").toString(), "mailer");
  // Not const, because operator[] adds an empty part for a name that is missing, and the
  // expectation on its text then fails.
  auto parts = PartsOf(received);
  EXPECT_EQ(Text(parts["key"], "value"), LoopbackWebService::TestMailerKey());
  EXPECT_EQ(Text(parts["to"], "value"), "ana@example.org");
  EXPECT_EQ(Text(parts["msg"], "value"), "For Monday");
  EXPECT_EQ(Text(parts["file"], "value"), "file");
  // Mailed under its own name, without the folders it lives in.
  EXPECT_EQ(Text(parts["file part"], "filename"), "My Talk.cvn");
  EXPECT_EQ(Text(parts["file part"], "contentType"), "text/cvn");
  // The clip's name is looked for inside the uploaded content, which shows that the document
  // itself was sent and not just a file name.
  EXPECT_NE(Text(parts["file part"], "value").find("clip.mp4"), std::string::npos);
  ASSERT_EQ(rig.completed.size(), 1U);
  EXPECT_TRUE(rig.completed[0].success);
  EXPECT_EQ(rig.completed[0].sharedTo, "ana@example.org");
  EXPECT_EQ(rig.completed[0].markCollectionCount, 1);
  // The copy goes once the mailer answered; the document keeps its own name.
  EXPECT_FALSE(std::filesystem::exists(ShareCuevaneController::TempPathIn(rig.folder.Path()) / "My Talk.cvn"));
  EXPECT_EQ(rig.document->fileName, "/home/someone/Talks/My Talk.cvn");
  EXPECT_FALSE(rig.sharePanel.isVisibleTo(nullptr) && rig.sharePanel.isVisible());
}

TEST(ShareByEmail, TheMailerKeyReachesTheServiceButNoLogLine) {
  // Failed replies matter here as much as good ones, since an error report could quote the
  // request. A new rig for each mode keeps the log of one from hiding or causing a result in
  // another.
  for (const char* mode : {"ok", "status0", "notjson", "http500", "markup", "echo"}) {
    ShareRig rig(mode);
    rig.ShareByEmail("ana@example.org");
    rig.RunToEnd();
    // Without this check the two below would also pass if no request had been sent.
    EXPECT_EQ(Text(PartsOf(rig.service.Received(mode))["key"], "value"), LoopbackWebService::TestMailerKey()) << mode;
    EXPECT_FALSE(rig.log.Contains(LoopbackWebService::TestMailerKey())) << mode;
    for (const std::string& text : rig.shown) EXPECT_EQ(text.find(LoopbackWebService::TestMailerKey()), std::string::npos);
  }
}

// The reply points to another address. The request must stop there: one request at the first mode,
// none at "echo", and an error that tells where the redirect led.
TEST(ShareByEmail, TheKeyIsNotPostedOnToAnotherServer) {
  ShareRig rig("redirect");
  rig.ShareByEmail("ana@example.org");
  rig.RunToEnd();
  EXPECT_EQ(rig.TimesShown("Share failed"), 1);
  EXPECT_EQ(rig.service.Received("redirect").size(), 1);
  EXPECT_TRUE(rig.service.Received("echo").isEmpty());
  const auto said = std::find_if(rig.log.lines.begin(), rig.log.lines.end(), [](const LogRecorder::Line& line) {
    // The match ends at the port, so the test does not depend on which port the address has.
    return line.kind == LogKind::Error && line.message.starts_with("Not following the redirect to https://127.0.0.1:");
  });
  EXPECT_NE(said, rig.log.lines.end());
  EXPECT_FALSE(rig.log.Contains(LoopbackWebService::TestMailerKey()));
}

TEST(ShareByEmail, AnEmptyMessageSendsNoMessageField) {
  ShareRig rig("ok");
  rig.ShareByEmail("ana@example.org");
  rig.RunToEnd();
  auto parts = PartsOf(rig.service.Received("ok"));
  // Counted and not read with operator[], which would add the missing part to the map.
  EXPECT_EQ(parts.count("msg"), 0U);
  EXPECT_EQ(parts.count("to"), 1U);
}

// For e-mail the status alone decides. The same reply fails a link share, where the message has to
// carry the link.
TEST(ShareByEmail, AMailerReplyWithStatus200AndNoMessageIsASuccess) {
  ShareRig rig("emptymessage");
  rig.ShareByEmail("ana@example.org");
  rig.RunToEnd();
  EXPECT_EQ(rig.TimesShown("Shared!"), 1);
}

// A reply mode with the text that must appear in the log when a share meets it.
struct FailureCase {
  const char* name;
  const char* mode;
  // Logged on the way, besides "Share failed" shown.
  const char* logged;
};

class ShareFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ShareFailure, ShowsShareFailedOnceAndTheNextShareIsClean) {
  const FailureCase& failure = GetParam();
  // The time limit is given in milliseconds: 1500 is what SlowReply expects to read as 1.5 s in
  // the log.
  ShareRig rig(failure.mode, false, 1500);
  // "refused" is no reply but an address where the connection is expected to be turned down. It
  // uses https, since an http address would be rejected before a connection is tried.
  if (std::string(failure.mode) == "refused") rig.settings.webServiceHost = "https://127.0.0.1:1";
  rig.ShareByEmail("ana@example.org");
  rig.RunToEnd();
  EXPECT_EQ(rig.TimesShown("Share failed"), 1);
  EXPECT_EQ(rig.TimesShown("Shared!"), 0);
  EXPECT_TRUE(rig.log.Contains(failure.logged)) << "log lacks " << failure.logged;
  ASSERT_EQ(rig.completed.size(), 1U);
  EXPECT_FALSE(rig.completed[0].success);

  // The same controller is used again with a service that answers well, so state left by the
  // failure would show. The messages are cleared first, or the earlier "Share failed" would be
  // counted too.
  rig.settings = rig.service.Settings("ok");
  rig.shown.clear();
  rig.ShareByEmail("ana@example.org");
  rig.RunToEnd();
  EXPECT_EQ(rig.TimesShown("Share failed"), 0);
  EXPECT_EQ(rig.TimesShown("Shared!"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ShareFailure,
    testing::Values(FailureCase{"RefusedConnection", "refused", "Connection refused"},
                    FailureCase{"StatusZero", "status0", "status: 0  message: 'Server error'"},
                    FailureCase{"NotJson", "notjson", "response: <html><body>Service unavailable</body></html>"},
                    FailureCase{"ServerError", "http500", "Internal Server Error"},
                    FailureCase{"SlowReply", "slow", "The server did not answer within 1.5 s."}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

bool IsOneShortLine(const std::string& text) {
  // The size is in bytes, so a cut mark such as an ellipsis counts as three in UTF-8. Besides line
  // breaks, the escape and bell characters are ruled out, as a terminal would act on them.
  return text.size() < 320 && text.find_first_of("\n\r\x1b\x07") == std::string::npos;
}

class ShareHostileReply : public testing::TestWithParam<const char*> {};

// Each ends in good time, is told in short single lines, and leaves no copy behind. The deadline
// is cut short, but stays above the time-out without data that a trickle never reaches.
TEST_P(ShareHostileReply, FailsInShortLinesAndCleansTheCopy) {
  ShareRig rig(GetParam(), false, 10000, 2500);
  rig.ShareByEmail("ana@example.org");
  rig.RunToEnd();
  EXPECT_EQ(rig.TimesShown("Share failed"), 1);
  for (const auto& line : rig.log.lines) EXPECT_TRUE(IsOneShortLine(line.message)) << line.message.substr(0, 400);
  for (const auto& text : rig.shown) EXPECT_TRUE(IsOneShortLine(text)) << text.substr(0, 400);
  // The panel grows with its message, so a long server text that was not cut would show up as a
  // tall body.
  EXPECT_LT(rig.tallestPanelBody, 400);
  EXPECT_FALSE(std::filesystem::exists(ShareCuevaneController::TempPathIn(rig.folder.Path()) / "My Talk.cvn"));
}

INSTANTIATE_TEST_SUITE_P(Replies, ShareHostileReply,
                         testing::Values("huge", "hugenotjson", "trickle", "hugemessage", "longmessage", "forgedlines"));

// Line breaks in a reply could pass for log entries of their own. The quoted text must have them
// turned into spaces, and the control characters around "]0;retitled" must be gone, so its remains
// are plain text. The ellipsis at the end shows that the rest was cut off.
TEST(ShareReplies, AServerTextIsQuotedInOneCutLine) {
  ShareRig rig("forgedlines");
  rig.ShareByEmail("ana@example.org");
  rig.RunToEnd();
  const auto quoted = std::find_if(rig.log.lines.begin(), rig.log.lines.end(), [](const LogRecorder::Line& line) {
    return line.message.starts_with("response: <html> [Error] forged line ]0;retitled [Error] forged line");
  });
  ASSERT_NE(quoted, rig.log.lines.end());
  EXPECT_TRUE(quoted->message.ends_with("\u2026"));
  // The forged text may appear inside the quoted line, but no log line may begin with it.
  EXPECT_EQ(std::count_if(rig.log.lines.begin(), rig.log.lines.end(),
                          [](const LogRecorder::Line& line) { return line.message.starts_with("[Error]"); }),
            0);
}

TEST(ShareByEmail, ACopyThatCannotBeWrittenShowsShareFailedOnceAndKeepsThePanelOpen) {
  ShareRig rig("ok");
  // A file where the temporary folder should be: no copy can be made in it.
  std::ofstream(ShareCuevaneController::TempPathIn(rig.folder.Path())) << "in the way";
  rig.sharePanel.show();
  rig.ShareByEmail("ana@example.org");
  rig.RunToEnd();
  EXPECT_EQ(rig.TimesShown("Share failed"), 1);
  EXPECT_TRUE(rig.sharePanel.isVisible());
  // The copy is made before the request, so a failed copy means that nothing reaches the service.
  EXPECT_TRUE(rig.service.Received("ok").isEmpty());

  // With the file gone the folder can be created, and the same controller must then share
  // normally.
  std::filesystem::remove(ShareCuevaneController::TempPathIn(rig.folder.Path()));
  rig.shown.clear();
  rig.ShareByEmail("ana@example.org");
  rig.RunToEnd();
  EXPECT_EQ(rig.TimesShown("Share failed"), 0);
  EXPECT_EQ(rig.TimesShown("Shared!"), 1);
}

TEST(ShareByEmail, WithoutAMailerKeySaysSharingIsNotSetUpAndSendsNothing) {
  ShareRig rig("ok");
  // Cleared after the rig was built, so the controller must look at the key when the share is
  // asked for.
  rig.settings.mailerApiKey.clear();
  rig.ShareByEmail("ana@example.org");
  rig.modal.Frames(1);
  EXPECT_EQ(rig.modal.Message(), "Sharing by e-mail is not set up on this computer.");
  EXPECT_TRUE(rig.service.Received("ok").isEmpty());
}

// The address is checked before the share begins: the panel stays open for a correction and the
// controller is left disabled.
TEST(ShareByEmail, AnInvalidAddressKeepsThePanelOpenAndAsksForAValidOne) {
  ShareRig rig("ok");
  rig.sharePanel.show();
  rig.ShareByEmail("not an address");
  rig.modal.Frames(1);
  EXPECT_EQ(rig.modal.Message(), "Please enter a valid email address.");
  EXPECT_TRUE(rig.sharePanel.isVisible());
  EXPECT_FALSE(rig.controller.Enabled());
}

TEST(ShareByEmail, AnHttpHostIsRefusedWithAClearMessage) {
  ShareRig rig("ok");
  rig.settings.webServiceHost = "http://127.0.0.1:8080";
  rig.ShareByEmail("ana@example.org");
  rig.RunToEnd();
  EXPECT_EQ(rig.TimesShown("Share failed"), 1);
  // The error names the full address, the host from the settings with the mailer's path behind it,
  // so a wrong setting can be recognised from the log.
  EXPECT_TRUE(rig.log.Has(LogKind::Error, "Web requests must use https: 'http://127.0.0.1:8080/marvisto/api/mailer.php' was refused."));
}

TEST(ShareByEmail, ADocumentWithoutAFileNameIsSentAsPresentationCvn) {
  ShareRig rig("ok");
  rig.document->fileName.clear();
  rig.ShareByEmail("ana@example.org");
  rig.RunToEnd();
  EXPECT_EQ(Text(PartsOf(rig.service.Received("ok"))["file part"], "filename"), "presentation.cvn");
  EXPECT_EQ(rig.TimesShown("Shared!"), 1);
}

// Built by hand and not with ShareRig, because the leftovers must be on disk before the controller
// exists. Adding it to the scene is enough to clear them, with no further frame. The extension is
// compared without regard to case, so OLDER.CVN goes as well, while notes.txt stays.
TEST(ShareByEmail, LeftoverCopiesAreDeletedAtStartButOtherFilesStay) {
  ScratchFolder folder;
  const auto temp = ShareCuevaneController::TempPathIn(folder.Path());
  std::filesystem::create_directories(temp);
  std::ofstream(temp / "old.cvn") << "{}";
  std::ofstream(temp / "OLDER.CVN") << "{}";
  std::ofstream(temp / "notes.txt") << "keep";
  ModalPanelRig modal;
  RecordingDesktop desktop;
  DesktopMobileBridge bridge;
  WebClient client({});
  DeploymentSettings settings;
  PlatformCheck platform({RuntimePlatform::LinuxPlayer}, RuntimePlatform::LinuxPlayer);
  auto& handler = modal.scene.Add<WWWFileUploadHandler>(client, bridge, desktop);
  modal.scene.Add<ShareCuevaneController>(handler, settings, temp, platform);
  EXPECT_FALSE(std::filesystem::exists(temp / "old.cvn"));
  EXPECT_FALSE(std::filesystem::exists(temp / "OLDER.CVN"));
  EXPECT_TRUE(std::filesystem::exists(temp / "notes.txt"));
}

TEST(ShareAsLink, UploadsTheCopyAndPutsTheLinkOnTheClipboard) {
  ShareRig rig("ok");
  rig.ShareAsLink();
  rig.RunToEnd();
  const QJsonArray received = rig.service.Received("ok");
  ASSERT_EQ(received.size(), 1);
  EXPECT_EQ(received.first().toObject().value("endpoint").toString(), "upload");
  auto parts = PartsOf(received);
  EXPECT_EQ(Text(parts["action"], "value"), "cvn_upload");
  // The mailer's key has no place in an upload and must not be sent along.
  EXPECT_EQ(parts.count("key"), 0U);
  // Uploaded with underscores for spaces, and without its folders.
  EXPECT_EQ(Text(parts["file part"], "filename"), "My_Talk.cvn");
  // Just the start is fixed, as the rest of the link comes from the service. The message below
  // must then repeat exactly what the clipboard holds.
  EXPECT_TRUE(rig.desktop.clipboard.starts_with("https://127.0.0.1:")) << rig.desktop.clipboard;
  ASSERT_EQ(rig.shown.size(), 1U);
  EXPECT_EQ(rig.shown[0], "Shared! The link is on the clipboard:\n" + rig.desktop.clipboard);
  // The upload's copy stays until the next start; link shares are not e-mail shares.
  EXPECT_TRUE(std::filesystem::exists(ShareCuevaneController::TempPathIn(rig.folder.Path()) / "My_Talk.cvn"));
  EXPECT_TRUE(rig.completed.empty());
}

// The reply's message is the link itself, so success without a usable address still counts as a
// failure. The clipboard must stay empty, so that a user does not paste something that is not a
// link.
TEST(ShareAsLink, ARepliedLinkThatIsNotAWebAddressOrIsEmptyFails) {
  for (const char* mode : {"badlink", "emptymessage", "status0", "notjson"}) {
    ShareRig rig(mode);
    rig.ShareAsLink();
    rig.RunToEnd();
    EXPECT_EQ(rig.TimesShown("Share failed"), 1) << mode;
    EXPECT_TRUE(rig.desktop.clipboard.empty()) << mode;
  }
}

TEST(ShareAsLink, OnAPhoneTheShareCommandHandsTheLinkToTheShareSheetAndShowsShared) {
  ShareRig rig("ok", true);
  // On a phone this one call starts the link share directly, and the panel for e-mail shares stays
  // hidden.
  rig.controller.ActivatePanel();
  rig.RunToEnd();
  EXPECT_EQ(rig.TimesShown("Shared!"), 1);
  ASSERT_EQ(rig.phoneBridge.shared.size(), 1U);
  EXPECT_EQ(rig.phoneBridge.shared[0].first, "Check out this Marvisto collection!");
  EXPECT_TRUE(rig.phoneBridge.shared[0].second.starts_with("https://127.0.0.1:"));
  EXPECT_FALSE(rig.sharePanel.isVisible());
}

TEST(ShareAsLink, OnAPhoneAShareSheetThatFailsShowsShareFailedOnce) {
  ShareRig rig("ok", true);
  // Set before the share starts, so the upload succeeds and the failure comes from the share sheet
  // alone. It must end in one message to the user, with the cause in the log.
  rig.phoneBridge.fails = true;
  rig.controller.ActivatePanel();
  rig.RunToEnd();
  EXPECT_EQ(rig.TimesShown("Share failed"), 1);
  EXPECT_TRUE(rig.log.Has(LogKind::Exception, "No activity found to handle the intent."));
}

TEST(ShareReplies, ServerTextIsShownAsPlainText) {
  ShareRig rig("markup");
  rig.ShareByEmail("ana@example.org");
  rig.RunToEnd();
  // The tags are expected letter for letter in the message, and the label's plain format keeps Qt
  // from rendering them.
  EXPECT_EQ(rig.TimesShown("status: 500  message: '<b>Quota</b> exceeded'"), 1);
  EXPECT_EQ(rig.modal.messageText->textFormat(), Qt::PlainText);
}

}  // namespace
}  // namespace marvisto
