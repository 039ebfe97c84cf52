/*
 * Runs open and save panels over one shared file browser and checks what they report and where
 * they start. Enabling a panel shows the browser; a submit or cancel there is taken up on the next
 * frame, when the panel reports a choice if there is one and then disables itself. The fixture
 * writes reports and closings into one list, so their order can be compared. The folder chosen
 * last is shared between panels and kept in the preferences.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "FileBrowserRig.h"
#include "platform/log/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "services/FileBrowserHandler.h"

namespace marvisto {
namespace {

using Type = FileBrowserHandler::BrowserType;

class FileBrowserHandlerTest : public testing::Test {
 protected:
  // Panels share the rig's browser, preferences and desktop, so tests with two panels see one
  // affect the other. The scene owns the panel, and the listeners rely on it staying at the same
  // address.
  FileBrowserHandler& AddPanel(const std::string& name, Type type, std::vector<std::string> extensions = {"cvn"}) {
    auto& panel = rig.modal.scene.Add<FileBrowserHandler>(name, type, &rig.browser, preferences, rig.modal.desktop,
                                                          rig.scratch.Path() / "home" / "Documents");
    panel.validExtensions = std::move(extensions);
    panel.onFileSelected.AddListener([this, &panel](const std::string& path) { events.push_back(panel.Name() + " chose " + path); });
    // Both listeners append to the same list, which is what lets a test prove that the choice
    // comes before the closing.
    panel.onDisabled.AddListener([this, &panel] { events.push_back(panel.Name() + " closed"); });
    return panel;
  }

  std::vector<std::string> Types() const {
    std::vector<std::string> types;
    for (int i = 0; i < rig.widgets.fileTypeDropDown->count(); ++i) {
      types.push_back(rig.widgets.fileTypeDropDown->itemText(i).toStdString());
    }
    return types;
  }

  FileBrowserRig rig;
  MemoryPreferences preferences;
  std::vector<std::string> events;
};

TEST_F(FileBrowserHandlerTest, AChoiceIsReportedOnTheNextFrameThenThePanelCloses) {
  rig.MakeFiles({"talks/a.cvn"});
  FileBrowserHandler& panel = AddPanel("openPanel", Type::Open);
  // The record starts empty here, so the comparison covers just what follows the enabling.
  events.clear();
  panel.SetEnabled(true);
  ASSERT_TRUE(rig.browser.Showing());
  rig.browser.GoToAddress(rig.Folder("talks"));
  rig.Click("a.cvn");
  rig.browser.Submit();
  // Submitting alone reports nothing; the panel picks the result up in its own frame.
  EXPECT_TRUE(events.empty());
  rig.modal.Frames(1);
  const std::string chosen = rig.Folder("talks") + "a.cvn";
  EXPECT_EQ(events, (std::vector<std::string>{"openPanel chose " + chosen, "openPanel closed"}));
  EXPECT_FALSE(panel.Enabled());
  // The key is "lastDirectory" followed by the panel's name, and the stored folder has no slash at
  // its end, unlike the browser's address.
  EXPECT_EQ(preferences.GetString("lastDirectoryopenPanel"), rig.scratch.Path() / "talks");
}

TEST_F(FileBrowserHandlerTest, ACancelClosesThePanelWithoutAChoice) {
  FileBrowserHandler& panel = AddPanel("savePanel", Type::Save);
  events.clear();
  panel.SetEnabled(true);
  rig.browser.CancelBrowsing();
  rig.modal.Frames(1);
  EXPECT_EQ(events, std::vector<std::string>{"savePanel closed"});
}

TEST_F(FileBrowserHandlerTest, AFileGoneBeforeTheReportIsNoChoice) {
  rig.MakeFiles({"a.cvn"});
  FileBrowserHandler& panel = AddPanel("openPanel", Type::Open);
  std::vector<std::string> errors;
  // The listener writes to a local vector, so it is removed before the test ends; the token
  // returned here is needed for that.
  const auto listener = Log::AddListener([&](const std::string& message, const std::string&, LogKind kind) {
    if (kind == LogKind::Error) errors.push_back(message);
  });
  events.clear();
  panel.SetEnabled(true);
  rig.browser.GoToAddress(rig.Folder());
  rig.Click("a.cvn");
  rig.browser.Submit();
  // The file vanishes between the submit and the frame that reports it, so the check for existence
  // must be made at report time.
  std::filesystem::remove(rig.scratch.Path() / "a.cvn");
  rig.modal.Frames(1);
  Log::RemoveListener(listener);
  EXPECT_EQ(events, std::vector<std::string>{"openPanel closed"});
  EXPECT_EQ(errors, std::vector<std::string>{"File: '" + rig.Folder() + "a.cvn' does not exist!"});
}

TEST_F(FileBrowserHandlerTest, EveryPanelStartsWhereTheLastChoiceWas) {
  rig.MakeFiles({"talks/a.cvn"});
  FileBrowserHandler& open = AddPanel("openPanel", Type::Open);
  FileBrowserHandler& save = AddPanel("savePanel", Type::Save);
  open.SetEnabled(true);
  rig.browser.GoToAddress(rig.Folder("talks"));
  rig.Click("a.cvn");
  rig.browser.Submit();
  rig.modal.Frames(1);
  // The browser is moved away from "talks" first. Otherwise the save panel would pass by simply
  // leaving it where it was.
  rig.browser.GoToAddress(rig.Folder());
  save.SetEnabled(true);
  EXPECT_EQ(rig.browser.PrevShownAddress(), rig.Folder("talks"));
}

TEST_F(FileBrowserHandlerTest, ExtensionsBareOrDottedGiveOneTypeAndNoneGiveAllFiles) {
  FileBrowserHandler& dotted = AddPanel("dotted", Type::Open, {".cvn", "mp4", "*.mkv"});
  dotted.SetEnabled(true);
  // "cvn", ".cvn" and "*.cvn" are equal spellings: a bare, a dotted and a full pattern all end up
  // in the last form, in the given order.
  EXPECT_EQ(Types(), (std::vector<std::string>{"*.cvn", "*.mp4", "*.mkv"}));
  // The browser is shared, so the first panel's browsing ends before the next panel takes it over.
  rig.browser.CancelBrowsing();
  FileBrowserHandler& any = AddPanel("any", Type::Open, {});
  any.SetEnabled(true);
  EXPECT_EQ(Types(), std::vector<std::string>{"*.*"});
}

// The folder used last is shared by every panel while the app runs; each test's is gone after it.
TEST_F(FileBrowserHandlerTest, WithoutAFolderUsedLastADesktopWithoutVideosStartsAtHome) {
  // Making Documents also makes its parent, the home folder, but no Videos folder beside it, so
  // the start falls back to home.
  std::filesystem::create_directories(rig.scratch.Path() / "home" / "Documents");
  AddPanel("openPanel", Type::Open).SetEnabled(true);
  EXPECT_EQ(rig.browser.PrevShownAddress(), rig.Folder("home"));
}

TEST_F(FileBrowserHandlerTest, WithoutAFolderUsedLastADesktopStartsInVideos) {
  std::filesystem::create_directories(rig.scratch.Path() / "home" / "Documents");
  std::filesystem::create_directories(rig.scratch.Path() / "home" / "Videos");
  FileBrowserHandler& panel = AddPanel("openPanel", Type::Open);
  panel.SetEnabled(true);
  EXPECT_EQ(rig.browser.PrevShownAddress(), rig.Folder("home/Videos"));
  const auto folders = panel.GetDefaultFolders();
  ASSERT_FALSE(folders.empty());
  // The root entry comes first; the Videos folder may stand anywhere behind it.
  EXPECT_EQ(folders.front(), (FileBrowserHandler::FolderEntry{"Internal", "/"}));
  const FileBrowserHandler::FolderEntry videos{"Videos", (rig.scratch.Path() / "home" / "Videos").string()};
  EXPECT_NE(std::ranges::find(folders, videos), folders.end());
}

}  // namespace
}  // namespace marvisto
