/*
 * Checks that the in-memory store and the one backed by a settings file give the same answers for
 * missing keys, for keys read as the wrong kind and for deleted keys. Each shared case gets its
 * store from Make, which picks it by the test's parameter. A separate test covers what only the
 * file can do, which is to keep values for a later instance.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/SettingsPreferences.h"
#include "support/ScratchFolder.h"

namespace marvisto {
namespace {

// Both stores must behave alike, so every case runs against each.
class PreferencesTest : public testing::TestWithParam<bool> {
 protected:
  std::unique_ptr<Preferences> Make() {
    if (!GetParam()) return std::make_unique<MemoryPreferences>();
    return std::make_unique<SettingsPreferences>(scratch.Path() / "prefs.ini");
  }
  // A member rather than a local of Make, so the folder outlives the store that the test body
  // holds.
  ScratchFolder scratch;
};

TEST_P(PreferencesTest, MissingKeysGiveTheDefault) {
  auto preferences = Make();
  EXPECT_FALSE(preferences->HasKey("analytics"));
  EXPECT_EQ(preferences->GetInt("analytics", -1), -1);
  EXPECT_EQ(preferences->GetString("lastDirectoryOpen", "none"), "none");
}

TEST_P(PreferencesTest, IntsAndStringsAreKeptApart) {
  auto preferences = Make();
  preferences->SetInt("isNewPresentation", 1);
  preferences->SetString("lastDirectoryOpen", "/videos/talks");
  EXPECT_EQ(preferences->GetInt("isNewPresentation"), 1);
  EXPECT_EQ(preferences->GetString("lastDirectoryOpen"), "/videos/talks");
  // Reading a key as the other kind gives the default, as a missing key would.
  EXPECT_EQ(preferences->GetString("isNewPresentation", "x"), "x");
  EXPECT_EQ(preferences->GetInt("lastDirectoryOpen", 7), 7);

  preferences->SetString("isNewPresentation", "yes");
  // A key holds one value of one kind: the string replaced the 1, so reading an int gives the
  // default 7 and not the old number.
  EXPECT_EQ(preferences->GetInt("isNewPresentation", 7), 7);
  preferences->DeleteKey("isNewPresentation");
  EXPECT_FALSE(preferences->HasKey("isNewPresentation"));
}

INSTANTIATE_TEST_SUITE_P(Stores, PreferencesTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Settings" : "Memory"; });

TEST(SettingsPreferences, ValuesSurviveANewInstance) {
  ScratchFolder scratch;
  const auto file = scratch.Path() / "prefs.ini";
  {
    SettingsPreferences preferences(file);
    preferences.SetInt("readyToUpdate", 0);
    preferences.SetString("lastDirectoryShare", "/home/me/Documents");
    preferences.Save();
  }
  // The first instance was saved and destroyed at the end of the block above, so these values can
  // only come from the file.
  SettingsPreferences reopened(file);
  EXPECT_TRUE(reopened.HasKey("readyToUpdate"));
  // The default 5 differs from the stored 0, so a lost key could not pass for a kept one.
  EXPECT_EQ(reopened.GetInt("readyToUpdate", 5), 0);
  EXPECT_EQ(reopened.GetString("lastDirectoryShare"), "/home/me/Documents");
}

}  // namespace
}  // namespace marvisto
