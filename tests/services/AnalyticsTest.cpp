/*
 * Drives the analytics code through a consent preference, its question and the events that other
 * controllers raise, and checks what comes out in a recording or file sink. Consent lives in the
 * preferences under "analytics", 1 for yes and -1 for no, and carries an answer from one app start
 * to the next. The manager is given its event sources first and then a frame runs, after which an
 * invoked event reaches the sink if consent allows it. Further tests fix which parts of a share or
 * a video path may leave the app, and how the file sink writes and posts an event.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ModalPanelRig.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/sys/DesktopMobileBridge.h"
#include "platform/sys/FileAnalytics.h"
#include "playback/VideoPanelController.h"
#include "services/AnalyticsConsent.h"
#include "services/AnalyticsManager.h"
#include "services/ShareCuevaneController.h"
#include "services/WWWFileUploadHandler.h"
#include "support/LoopbackWebService.h"
#include "support/RecordingDesktop.h"
#include "support/ScratchFolder.h"

namespace marvisto {
namespace {

// Keeps events in the order they arrive, so tests can address them by index instead of searching
// by name.
class RecordingAnalytics : public Analytics {
 public:
  void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override {
    events.emplace_back(name, parameters);
  }
  std::vector<std::pair<std::string, AnalyticsParameters>> events;
};

// One start of the app as far as analytics go: the consent question, the manager and the events
// it listens to. Preferences outlive starts.
class AnalyticsStart {
 public:
  // The two components are held by reference because the scene creates them. They are declared
  // last since members initialise in declaration order: the settings, scene, desktop and sink must
  // exist before Add passes them on.
  explicit AnalyticsStart(MemoryPreferences& preferences)
      : consent(modal.scene.Add<AnalyticsConsent>(preferences, desktop, settings)),
        manager(modal.scene.Add<AnalyticsManager>(preferences, analytics)) {
    // The sources are connected before the first frame, the order in which the tests expect the
    // manager to find them.
    manager.cuevaneController = {&onFileLoaded, &onFileSaved, &onMarkAdded, &onMarkRemoved};
    // One frame lets the components start, so a test can look at the question or raise events
    // straight after construction.
    modal.Frames(1);
  }

  DeploymentSettings settings{.webServiceHost = "https://marvisto.example.org"};
  ModalPanelRig modal;
  RecordingDesktop desktop;
  RecordingAnalytics analytics;
  engine::Event<int> onFileLoaded;
  engine::Event<int> onFileSaved;
  engine::Event<MarkType> onMarkAdded;
  engine::Event<MarkType> onMarkRemoved;
  AnalyticsConsent& consent;
  AnalyticsManager& manager;
};

TEST(AnalyticsConsentQuestion, IsAskedOnceAndNoMeansNoEvents) {
  MemoryPreferences preferences;
  {
    // The inner scope ends the first start completely, while the preferences declared outside it
    // carry the answer into the second.
    AnalyticsStart first(preferences);
    EXPECT_EQ(first.modal.Message(), AnalyticsConsent::question);
    EXPECT_EQ(first.modal.Label(*first.modal.cancelButton), "Privacy Policy");
    first.modal.panel.Click(ModalPanel::Button::No);
    // A refusal is stored as -1, a real value, so the next start can tell "said no" from "not
    // asked yet".
    EXPECT_EQ(preferences.GetInt("analytics"), -1);
  }
  AnalyticsStart second(preferences);
  EXPECT_FALSE(second.modal.panel.Showing());
  second.onMarkAdded.Invoke(MarkType::Jump);
  // The panel call is made directly and not through an event, so both ways into the manager are
  // shown to stay silent.
  second.manager.UserOpenCuevanePanel();
  EXPECT_TRUE(second.analytics.events.empty());
}

TEST(AnalyticsConsentQuestion, YesSendsEventsFromTheNextStart) {
  MemoryPreferences preferences;
  {
    AnalyticsStart first(preferences);
    first.modal.panel.Click(ModalPanel::Button::Yes);
    EXPECT_EQ(preferences.GetInt("analytics"), 1);
    first.onMarkAdded.Invoke(MarkType::Jump);
    // The answer is already stored as 1, yet this start stays silent: a yes takes effect with the
    // next start, unlike a withdrawal, which works at once.
    EXPECT_TRUE(first.analytics.events.empty());
  }
  AnalyticsStart second(preferences);
  EXPECT_FALSE(second.modal.panel.Showing());
  second.onMarkAdded.Invoke(MarkType::Jump);
  second.onMarkRemoved.Invoke(MarkType::Loop);
  second.onFileLoaded.Invoke(3);
  second.onFileSaved.Invoke(2);
  // The size is asserted before the indexing below, which would otherwise read past the end if an
  // event were lost.
  ASSERT_EQ(second.analytics.events.size(), 4U);
  EXPECT_EQ(second.analytics.events[0].first, "markAdded");
  // Parameters are name and value pairs whose value is a variant, so the mark type is read as text
  // and the loaded count below as an int.
  EXPECT_EQ(std::get<std::string>(second.analytics.events[0].second.at(0).second), "Jump");
  EXPECT_EQ(second.analytics.events[1].first, "markRemoved");
  EXPECT_EQ(second.analytics.events[2].first, "cvnFileLoaded");
  EXPECT_EQ(std::get<int>(second.analytics.events[2].second.at(0).second), 3);
  EXPECT_EQ(second.analytics.events[3].first, "cvnFileSaved");
}

TEST(AnalyticsConsentQuestion, WithdrawingStopsEventsAtOnce) {
  MemoryPreferences preferences;
  // Storing 1 beforehand stands for a yes given in an earlier start, which spares the test the
  // question.
  preferences.SetInt("analytics", 1);
  AnalyticsStart start(preferences);
  start.onMarkAdded.Invoke(MarkType::Speed);
  AnalyticsConsent::Withdraw(preferences);
  start.onMarkAdded.Invoke(MarkType::Speed);
  start.manager.UserOpenCuevanePanel();
  // The one event is the mark added before the withdrawal; the mark and the panel opening after it
  // add nothing.
  EXPECT_EQ(start.analytics.events.size(), 1U);
  EXPECT_EQ(preferences.GetInt("analytics"), -1);
}

TEST(AnalyticsConsentQuestion, EscapePressesNoAndItIsNotAskedAgain) {
  MemoryPreferences preferences;
  {
    AnalyticsStart first(preferences);
    EXPECT_TRUE(first.modal.panel.Close());
    EXPECT_FALSE(first.modal.panel.Showing());
    // Cancel is the privacy policy button here, so closing must count as No and not as Cancel. An
    // opened page would show that the wrong button was pressed.
    EXPECT_TRUE(first.desktop.opened.empty());
    EXPECT_EQ(preferences.GetInt("analytics"), -1);
  }
  AnalyticsStart second(preferences);
  EXPECT_FALSE(second.modal.panel.Showing());
}

TEST(AnalyticsConsentQuestion, ThePrivacyPolicyOpensAndTheQuestionReturnsASecondLater) {
  MemoryPreferences preferences;
  AnalyticsStart start(preferences);
  // Cancel is no answer to the question: it opens the policy page, and the question has to come
  // back.
  start.modal.panel.Click(ModalPanel::Button::Cancel);
  ASSERT_EQ(start.desktop.opened.size(), 1U);
  EXPECT_EQ(start.desktop.opened[0], "https://marvisto.example.org/marvisto/privacy.html");
  // At a quarter second a frame, two frames make half a second and the question is still away. The
  // three below bring the total to 1.25 seconds, past the one-second wait.
  start.modal.Frames(2);
  EXPECT_FALSE(start.modal.panel.Showing());
  start.modal.Frames(3);
  EXPECT_EQ(start.modal.Message(), AnalyticsConsent::question);
}

TEST(AnalyticsEvents, AShareCarriesTheRecipientsDomainAndTheFilesBaseNameOnly) {
  MemoryPreferences preferences;
  preferences.SetInt("analytics", 1);
  ModalPanelRig modal;
  RecordingAnalytics analytics;
  RecordingDesktop desktop;
  // The client gets an empty configuration because the completion event is raised by hand below
  // and no upload is started.
  WebClient client({});
  DeploymentSettings settings;
  PlatformCheck platform({RuntimePlatform::LinuxPlayer}, RuntimePlatform::LinuxPlayer);
  DesktopMobileBridge bridge;
  ScratchFolder folder;
  auto& handler = modal.scene.Add<WWWFileUploadHandler>(client, bridge, desktop);
  auto& share = modal.scene.Add<ShareCuevaneController>(handler, settings, folder.Path(), platform);
  auto& manager = modal.scene.Add<AnalyticsManager>(preferences, analytics);
  // Only the share source is connected in this test, and it is set before the frame that starts
  // the manager.
  manager.shareCuevaneController = &share;
  modal.Frames(1);
  // The folder, the local part of the address and its capitals are there to be dropped. Success is
  // false to show that a failed share is reported too.
  share.onShareComplete.Invoke(ShareData{.markCollectionCount = 2,
                                         .fileName = "/home/someone/Talks/Secret plans.cvn",
                                         .sharedTo = "Ana.Maria@Example.ORG",
                                         .success = false});
  ASSERT_EQ(analytics.events.size(), 1U);
  const auto& [name, parameters] = analytics.events[0];
  EXPECT_EQ(name, "shareByEmail");
  // Parameters are read by position: file name, collection count, domain, success. The folders are
  // cut from the path, and "Example.ORG" arrives in lower case.
  EXPECT_EQ(std::get<std::string>(parameters.at(0).second), "Secret plans.cvn");
  EXPECT_EQ(std::get<int>(parameters.at(1).second), 2);
  EXPECT_EQ(std::get<std::string>(parameters.at(2).second), "example.org");
  EXPECT_FALSE(std::get<bool>(parameters.at(3).second));
}

TEST(AnalyticsEvents, AVideoSetReportsItsExtensionOnly) {
  // A link's query and fragment may carry its secrets; a file's name is its own, '?' and '#' too.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"/home/someone/Videos/holiday.MP4", ".MP4"},
      {"/home/someone/Videos/README", ""},
      {"https://host/clip.mp4?token=SECRET", ".mp4"},
      {"https://host/clip.webm#t=10&sig=SECRET", ".webm"},
      {"HTTP://host/v1.2/stream?file=x.mp4", ""},
      {"https://host/a.b/clip.mov?", ".mov"},
      {"/home/someone/Videos/what?.mkv", ".mkv"},
  };
  MemoryPreferences preferences;
  preferences.SetInt("analytics", 1);
  ModalPanelRig modal;
  RecordingAnalytics analytics;
  auto& videos = modal.scene.Add<VideoPanelController>();
  auto& manager = modal.scene.Add<AnalyticsManager>(preferences, analytics);
  manager.videoPanelController = &videos;
  modal.Frames(1);
  // The number and the panel passed along do not show up in the event, as the parameter count of
  // one below confirms.
  for (const auto& [path, extension] : cases) videos.onVideoSet.Invoke(path, 1, VideoPanel{});
  ASSERT_EQ(analytics.events.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(analytics.events[i].first, "videoSet");
    ASSERT_EQ(analytics.events[i].second.size(), 1U);
    EXPECT_EQ(analytics.events[i].second.at(0).first, "extension");
    // For "v1.2/stream?file=x.mp4" the result is empty: the dot in the folder and the one in the
    // query both lie outside the last path segment. The path is printed on failure to name the
    // case.
    EXPECT_EQ(std::get<std::string>(analytics.events[i].second.at(0).second), cases[i].second) << cases[i].first;
  }
}

TEST(FileAnalyticsSink, AppendsOneJsonLinePerEventAndPostsItToTheCollector) {
  ScratchFolder folder;
  LoopbackWebService service;
  WebClient client(service.ClientConfig());
  const DeploymentSettings settings = service.Settings("ok");
  // The sink gets both a file and a client with a collector, so one event goes two ways.
  FileAnalytics sink(folder.File("analytics.jsonl"), &client, settings.analyticsCollector);
  sink.CustomEvent("markAdded", {{"markType", std::string("Jump")}});
  sink.CustomEvent("cvnFileSaved", {{"collectionCount", 2}, {"success", true}});

  // The file is read while the sink is still alive, so an event must have reached the disk by the
  // time CustomEvent returns.
  std::ifstream in(folder.File("analytics.jsonl"));
  std::vector<QJsonObject> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(QJsonDocument::fromJson(QByteArray::fromStdString(line)).object());
  }
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[0].value("event").toString(), "markAdded");
  EXPECT_EQ(lines[0].value("parameters").toObject().value("markType").toString(), "Jump");
  EXPECT_EQ(lines[1].value("parameters").toObject().value("collectionCount").toInt(), 2);
  EXPECT_TRUE(lines[1].value("parameters").toObject().value("success").toBool());

  QJsonArray received;
  // Posts arrive some time after CustomEvent, so the test waits for two of them. The count is
  // asserted afterwards so that an incomplete wait fails there.
  LoopbackWebService::RunUntil([&] {
    received = service.Received("ok");
    return received.size() == 2;
  });
  ASSERT_EQ(received.size(), 2);
  // A set ignores the order of arrival, which the two posts need not keep.
  std::set<std::string> posted;
  for (const QJsonValue& request : received) {
    EXPECT_EQ(request.toObject().value("endpoint").toString(), "collector");
    // The service reports the body as a string inside its own JSON, so it is parsed a second time
    // to reach the event.
    const QByteArray body = request.toObject().value("body").toString().toUtf8();
    posted.insert(QJsonDocument::fromJson(body).object().value("event").toString().toStdString());
  }
  EXPECT_EQ(posted, (std::set<std::string>{"markAdded", "cvnFileSaved"}));
}

}  // namespace
}  // namespace marvisto
