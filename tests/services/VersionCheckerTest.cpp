/*
 * Tests the version check from the HTTP reply to what the user sees, and the version parsing and
 * display beside it. VersionRig joins a checker to a loopback service whose mode string decides
 * the reply, for example "version-1.10.0". A test builds the rig, sets preferences or adds
 * listeners, and then calls RunCheck, which drives frames until the check is over. Results are
 * read from the signal counters, the preferences, the log and the panel. VersionNumber and
 * VersionInfo are tested without the service.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "ModalPanelRig.h"
#include "platform/prefs/MemoryPreferences.h"
#include "services/ModalPanelLog.h"
#include "services/VersionChecker.h"
#include "services/VersionInfo.h"
#include "support/LogRecorder.h"
#include "support/LoopbackWebService.h"
#include "support/RecordingDesktop.h"

namespace marvisto {
namespace {

// A version checker of an app at appVersion against the loopback service in one of its modes,
// on a modal panel that shows logged errors.
class VersionRig {
 public:
  VersionRig(const std::string& mode, const std::string& appVersion, bool mobile = false)
      : settings(service.Settings(mode)),
        client(service.ClientConfig()),
        platform(mobile ? PlatformCheck({RuntimePlatform::Android}, RuntimePlatform::Android)
                        : PlatformCheck({RuntimePlatform::LinuxPlayer}, RuntimePlatform::LinuxPlayer)),
        mode(mode) {
    // Points the settings at a loopback port where the connection is expected to be refused. This
    // happens before the checker is given the settings.
    if (mode == "refused") settings.webServiceHost = "https://127.0.0.1:1";
    modal.scene.Add<ModalPanelLog>(QPixmap{}, std::vector<std::string>{}, [](const std::string&) { return false; });
    checker = &modal.scene.Add<VersionChecker>(client, preferences, desktop, platform, settings, appVersion);
    checker->updatePanelHeaderText = &header;
    checker->OnUpdateFound.AddListener([this] { ++updatesFound; });
    checker->OnUpdated.AddListener([this] { ++updated; });
  }

  // Runs until the service has answered the check and the app has dealt with the reply.
  void RunCheck() {
    // One frame goes first so that the check can begin. The wait below only looks for Checking()
    // to be false, which could also be true of a check that has not started.
    modal.Frames(1);
    EXPECT_TRUE(LoopbackWebService::RunUntil([this] { return !checker->Checking(); }, [this] { modal.Frames(1); }));
    // The extra frames give an unwanted panel time to appear, so that tests expecting silence mean
    // something.
    modal.Frames(4);
  }

  LogRecorder log;
  LoopbackWebService service;
  DeploymentSettings settings;
  WebClient client;
  PlatformCheck platform;
  std::string mode;
  ModalPanelRig modal;
  MemoryPreferences preferences;
  RecordingDesktop desktop;
  QLabel header;
  VersionChecker* checker = nullptr;
  int updatesFound = 0;
  int updated = 0;
};

// As text, "1.10.0" sorts before "1.9.9"; as numbers, 10 is greater than 9. The find is also
// stored as readyToUpdate = 1, which the first run after an update relies on.
TEST(VersionCheck, ANewerVersionIsFoundNumberByNumber) {
  VersionRig rig("version-1.10.0", "1.9.9");
  rig.RunCheck();
  EXPECT_EQ(rig.updatesFound, 1);
  EXPECT_EQ(rig.preferences.GetInt("readyToUpdate"), 1);
  EXPECT_TRUE(rig.log.Has(LogKind::Message, "New version found: v1.10.0"));
  EXPECT_EQ(rig.service.Received("version-1.10.0").size(), 1);
}

TEST(VersionCheck, AnEqualVersionStaysSilent) {
  VersionRig rig("version-1.9.9", "1.9.9");
  rig.RunCheck();
  EXPECT_EQ(rig.updatesFound, 0);
  EXPECT_EQ(rig.updated, 0);
  EXPECT_FALSE(rig.modal.panel.Showing());
}

// The reply equals the app's version, just as in the silent case above. The only difference is the
// stored 1, standing for an earlier run that found the update. It goes back to 0 once the news has
// been told.
TEST(VersionCheck, TheFirstRunAfterAnUpdateTellsWhatIsNew) {
  VersionRig rig("version-1.2.9", "1.2.9");
  rig.preferences.SetInt("readyToUpdate", 1);
  rig.RunCheck();
  EXPECT_EQ(rig.updated, 1);
  EXPECT_EQ(rig.preferences.GetInt("readyToUpdate"), 0);
  EXPECT_EQ(rig.header.text().toStdString(), "What's new in v1.2.9");
}

// The name becomes the test's suffix, so it must be unique and made of letters, digits or
// underscores. The mode selects the service's reply, and the warning is text that the log must
// contain.
struct MalformedCase {
  const char* name;
  const char* mode;
  const char* warning;
};

class MalformedVersionReply : public testing::TestWithParam<MalformedCase> {};

// The user sees nothing of a check that went wrong: it is a warning in the log.
TEST_P(MalformedVersionReply, IsLoggedAsAWarningAndShowsNothing) {
  VersionRig rig(GetParam().mode, "1.9.9");
  rig.RunCheck();
  EXPECT_TRUE(rig.log.Contains(GetParam().warning)) << GetParam().warning;
  // Parts of the reply are quoted in the log, so their length must be bounded and their line
  // breaks and escape characters removed. Otherwise a reply could add lines that look like the
  // app's own.
  for (const auto& line : rig.log.lines) {
    EXPECT_LT(line.message.size(), 320U);
    EXPECT_EQ(line.message.find_first_of("\n\r\x1b"), std::string::npos) << line.message.substr(0, 400);
  }
  EXPECT_EQ(rig.log.Count(LogKind::Error), 0);
  EXPECT_EQ(rig.log.Count(LogKind::Exception), 0);
  EXPECT_FALSE(rig.modal.panel.Showing());
  EXPECT_EQ(rig.updatesFound, 0);
}

// The cases cover wrong version texts, bodies that are not JSON, replies over the size limit, a
// bad status and no connection. In the forged version, %0A is a line feed, and the expected
// warning has a space in its place: '1.2.x [Error] forged'. The number 99999999999 fails because
// it is above 2147483647, the largest value accepted.
INSTANTIATE_TEST_SUITE_P(
    Replies, MalformedVersionReply,
    testing::Values(MalformedCase{"TwoNumbers", "version-1.2", "invalid number of tokens: 2"},
                    MalformedCase{"TooLargeANumber", "version-99999999999.0.0", "invalid version number: '99999999999.0.0'"},
                    MalformedCase{"NotANumber", "version-1.x.0", "invalid version number: '1.x.0'"},
                    MalformedCase{"NotJson", "notjson", "The reply is not a JSON object."},
                    MalformedCase{"ForgedLinesInTheVersion", "version-1.2.x%0A%5BError%5D%20forged",
                                  "invalid version number: '1.2.x [Error] forged'"},
                    MalformedCase{"ForgedLinesInTheBody", "forgedlines", "response: <html> [Error] forged line ]0;retitled"},
                    MalformedCase{"DeclaredAsThreeGigabytes", "huge", "Error: The server's reply is larger than 1 MiB."},
                    MalformedCase{"StreamedWithoutALength", "hugenotjson", "Error: The server's reply is larger than 1 MiB."},
                    MalformedCase{"StatusZero", "status0", "Bad response!"},
                    MalformedCase{"Offline", "refused", "Failed to get response from server at 'https://127.0.0.1:1/marvisto/api/version.php'. Error: Connection refused"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// Complements the malformed cases, which look at the log: here nothing may reach the scene's
// exception signal. The listener is added before the check runs so that it misses nothing.
TEST(VersionCheck, AMalformedReplyEndsTheRoutineWithoutAnException) {
  VersionRig rig("version-1.2", "1.9.9");
  std::vector<std::string> escaped;
  rig.modal.scene.onRoutineException.AddListener([&](const std::string& what) { escaped.push_back(what); });
  rig.RunCheck();
  EXPECT_TRUE(escaped.empty());
}

// Mode and version are those of the first test, where one request arrives, so the platform alone
// makes the difference. RunCheck is not used because no check is expected.
TEST(VersionCheck, NeverStartsByItselfOnAPhone) {
  VersionRig rig("version-1.10.0", "1.9.9", true);
  rig.modal.Frames(8);
  EXPECT_TRUE(rig.service.Received("version-1.10.0").isEmpty());
}

TEST(VersionCheck, TheUpdateOfferOpensTheUpdatePageOnYes) {
  VersionRig rig("version-1.10.0", "1.9.9");
  // The checker only signals the find; offering the update is left to a listener, and this one
  // does it at once.
  rig.checker->OnUpdateFound.AddListener([&] { rig.checker->DisplayAvailableUpdate(); });
  rig.RunCheck();
  LoopbackWebService::RunUntil([&] { return rig.modal.panel.Showing(); }, [&] { rig.modal.Frames(1); });
  EXPECT_EQ(rig.modal.Message(), "A new version of Marvisto is available [v1.10.0]. Would you like to update?");
  rig.modal.panel.Click(ModalPanel::Button::Yes);
  // This is an ASSERT because the next line reads element 0, which does not exist if nothing was
  // opened.
  ASSERT_EQ(rig.desktop.opened.size(), 1U);
  EXPECT_EQ(rig.desktop.opened[0], rig.service.Host("version-1.10.0") + "/marvisto/getupdate.php");
}

struct OrderCase {
  const char* newer;
  const char* older;
};

class VersionOrder : public testing::TestWithParam<OrderCase> {};

// Checks both directions and a version against itself, so a comparison that also accepted equal
// versions would fail.
TEST_P(VersionOrder, ComparesMajorThenMinorThenPatch) {
  const VersionNumber newer(GetParam().newer);
  const VersionNumber older(GetParam().older);
  EXPECT_TRUE(newer.IsNewerThan(older));
  EXPECT_FALSE(older.IsNewerThan(newer));
  EXPECT_FALSE(newer.IsNewerThan(newer));
}

// Each number decides at least once. In 2.0.0 against 1.9.9 the major number outweighs two larger
// ones after it, and in 1.2.10 against 1.2.9 the patch must be compared as a number.
INSTANTIATE_TEST_SUITE_P(Pairs, VersionOrder,
                         testing::Values(OrderCase{"1.10.0", "1.9.9"}, OrderCase{"1.2.10", "1.2.9"},
                                         OrderCase{"2.0.0", "1.9.9"}, OrderCase{"0.0.1", "0.0.0"}));

// The limit is that of a 32-bit int: 2147483647 is accepted and one more is refused. "1..3" does
// split into three parts, but the middle one is empty.
TEST(VersionNumberText, NeedsThreeNumbersThatFit) {
  EXPECT_THROW(VersionNumber("1.2"), std::invalid_argument);
  EXPECT_THROW(VersionNumber("1.2.3.4"), std::invalid_argument);
  EXPECT_THROW(VersionNumber("1.2.2147483648"), std::invalid_argument);
  EXPECT_THROW(VersionNumber("1..3"), std::invalid_argument);
  EXPECT_EQ(VersionNumber("1.2.2147483647").Patch, 2147483647);
  // The first line of this test already checks that "1.2" throws. This block checks the exact
  // text, which the malformed reply case expects to find in the log.
  try {
    VersionNumber("1.2");
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "invalid number of tokens: 2");
  }
}

// One version is given without the v and one with it, and both must end up as "v1.0.0". An empty
// list of labels is allowed.
TEST(VersionInfoText, ShowsTheVersionWithOneLeadingV) {
  ModalPanelRig modal;
  QLabel first;
  QLabel second;
  auto& info = modal.scene.Add<VersionInfo>("1.0.0", std::vector<QLabel*>{&first, &second});
  auto& written = modal.scene.Add<VersionInfo>("v1.0.0", std::vector<QLabel*>{});
  modal.Frames(1);
  EXPECT_EQ(first.text().toStdString(), "v1.0.0");
  EXPECT_EQ(second.text().toStdString(), "v1.0.0");
  EXPECT_EQ(info.Version, "v1.0.0");
  EXPECT_EQ(written.Version, "v1.0.0");
}

}  // namespace
}  // namespace marvisto
