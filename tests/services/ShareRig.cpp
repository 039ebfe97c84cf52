/*
 * Drives one share from start to outcome against the loopback service, with the modal panel
 * answered automatically. A test starts the share with ShareByEmail or ShareAsLink and then calls
 * RunToEnd, which alternates between answering the panel and advancing frames. Answered messages
 * gather in shown and finished shares in completed, and tests read both afterwards.
 */
#include "ShareRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace marvisto {
namespace {

PlatformCheck PlatformFor(bool mobile) {
  const RuntimePlatform platform = mobile ? RuntimePlatform::Android : RuntimePlatform::LinuxPlayer;
  return PlatformCheck({platform}, platform);
}

WebClient::Config ClientConfig(const LoopbackWebService& service, int timeoutMs, int deadlineMs) {
  WebClient::Config config = service.ClientConfig(timeoutMs);
  config.deadlineMs = deadlineMs;
  return config;
}

}  // namespace

// Members are built in the order the header declares them, so service exists before settings and
// client, and both bridges exist before the upload handler is given one. The mobile flag selects
// the platform and the bridge together.
ShareRig::ShareRig(const std::string& mode, bool mobile, int timeoutMs, int deadlineMs)
    : settings(service.Settings(mode)),
      platform(PlatformFor(mobile)),
      client(ClientConfig(service, timeoutMs, deadlineMs)),
      address(new QLineEdit(&sharePanel)),
      messageField(new QLineEdit(&sharePanel)),
      document(std::make_shared<Cuevane>("/home/someone/Talks/My Talk.cvn")),
      uploadHandler(modal.scene.Add<WWWFileUploadHandler>(
          client, mobile ? static_cast<MobileBridge&>(phoneBridge) : desktopBridge, desktop)),
      controller(modal.scene.Add<ShareCuevaneController>(uploadHandler, settings,
                                                         ShareCuevaneController::TempPathIn(folder.Path()), platform)) {
  modal.scene.Add<ModalPanelLog>(QPixmap{}, std::vector<std::string>{}, [](const std::string&) { return false; });
  document->AddMarkAt("/home/someone/Videos/clip.mp4", MarkType::Jump, 1, 5, 10);
  controller.cuevaneController = [this] { return document; };
  controller.emailAddressField = address;
  controller.messageField = messageField;
  controller.sharePanel = &sharePanel;
  controller.onShareComplete.AddListener([this](const ShareData& data) { completed.push_back(data); });
  modal.Frames(1);
}

// Message and height are recorded before Confirm, because Confirm ends the request they belong to.
void ShareRig::AnswerPanel() {
  if (!modal.panel.Showing()) return;
  shown.push_back(modal.Message());
  tallestPanelBody = std::max(tallestPanelBody, modal.BodyHeight());
  modal.panel.Confirm();
}

void ShareRig::RunToEnd() {
  // Only texts from this index on count as an outcome, so a second share in the same test is not
  // ended by the first one's. With 3 texts already shown, the search starts at index 3.
  const std::size_t before = shown.size();
  const auto outcomeShown = [this, before] {
    return std::any_of(shown.begin() + static_cast<std::ptrdiff_t>(before), shown.end(),
                       [](const std::string& text) { return text == "Share failed" || text.starts_with("Shared!"); });
  };
  const auto tick = [this] {
    AnswerPanel();
    modal.Frames(1);
  };
  const bool ended = LoopbackWebService::RunUntil(outcomeShown, tick);
  EXPECT_TRUE(ended) << "the share showed no outcome";
  // Long enough for anything stale to show up too.
  for (int frame = 0; frame < 40; ++frame) tick();
  // HasFailure also covers expectations that failed earlier in the test, so the log is printed for
  // those too.
  if (testing::Test::HasFailure() || !ended) {
    for (const auto& line : log.lines) std::cerr << "log: " << line.message << '\n';
    for (const auto& text : shown) std::cerr << "shown: " << text << '\n';
  }
}

int ShareRig::TimesShown(const std::string& message) const {
  return static_cast<int>(std::count(shown.begin(), shown.end(), message));
}

// The fields are filled between activating the panel and sharing, the order in which a user would
// do it.
void ShareRig::ShareByEmail(const std::string& recipient, const std::string& message) {
  controller.ActivatePanel();
  address->setText(QString::fromStdString(recipient));
  messageField->setText(QString::fromStdString(message));
  controller.Share();
}

void ShareRig::ShareAsLink() { controller.ShareLink(); }

}  // namespace marvisto
