/*
 * Exercises the browser on real widgets and a scratch folder: what it lists, how it moves between
 * folders and what it submits. A visit to an address fills the list, clicks select or open a row,
 * and Submit either enters a folder, asks about an overwrite, refuses a name or hands the path to
 * the submit listeners. Saving and opening differ by one flag, and the file types decide both the
 * filter and the extension added on saving.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <optional>

#include "FileBrowserRig.h"
#include "services/FileBrowser.h"

namespace marvisto {
namespace {

struct FileTypeCase {
  std::string pattern;
  int code;
};

TEST(FileBrowserFileTypes, PatternsAreCheckedByTheirForm) {
  // Code 0 goes to patterns that begin with "*." and continue with nothing, a star or plain
  // letters and digits. A bare word gives 1, other characters after the dot give 2, and an empty
  // pattern or a lone star gives -1.
  const FileTypeCase cases[] = {{"*", -1}, {"", -1}, {"cvn", 1}, {"*.*", 0}, {"*.", 0},
                                {"*.cvn", 0}, {"*.mp4", 0}, {"*.c-v", 2}, {"*.a b", 2}};
  for (const auto& [pattern, code] : cases) EXPECT_EQ(FileBrowser::CheckFileType(pattern), code) << pattern;
}

TEST(FileBrowser, FoldersComeFirstHiddenEntriesNeverAndAFileMatchingTwoTypesOnce) {
  FileBrowserRig rig;
  rig.MakeFolders({"talks", ".cache"});
  rig.MakeFiles({"a.mp4", "B.MP4", "notes.txt", ".hidden.mp4"});
  // "a.mp4" fits both patterns and would be listed twice if the types were simply run one after
  // the other.
  rig.SetTypes({"*.mp4", "*.*"});
  rig.browser.GoToAddress(rig.Folder());
  const std::vector<std::string> listed = rig.Listed();
  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[0], "talks/");
  // The video type first, in any letter case, then what only "*.*" takes.
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "a.mp4"), 1);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "B.MP4"), 1);
  EXPECT_EQ(listed[3], "notes.txt");
}

TEST(FileBrowser, AnEmptyFolderShowsNoRowsAndNoHeight) {
  FileBrowserRig rig;
  rig.browser.GoToAddress(rig.Folder());
  EXPECT_TRUE(rig.browser.ItemMap().empty());
  // The content must shrink to nothing, or the area could still be scrolled over an empty list.
  EXPECT_EQ(rig.widgets.mainContent->widget()->height(), 0);
}

TEST(FileBrowser, FoldersOnlyListsNoFilesAndSubmitsTheSelectedFolder) {
  FileBrowserRig rig;
  rig.MakeFolders({"talks"});
  rig.MakeFiles({"a.cvn"});
  // The pattern "*." asks for folders alone, which changes what Submit does with a selected one:
  // it is handed over and not entered.
  rig.SetTypes({"*."});
  rig.browser.GoToAddress(rig.Folder());
  EXPECT_EQ(rig.Listed(), std::vector<std::string>{"talks/"});
  std::optional<std::string> submitted;
  rig.browser.m_OnSubmit.AddListener([&](const std::string& path) { submitted = path; });
  rig.Click("talks");
  rig.browser.Submit();
  EXPECT_EQ(submitted, rig.Folder() + "talks");
}

TEST(FileBrowser, OnlyTheRowsInViewExist) {
  FileBrowserRig rig;
  std::vector<std::string> files;
  for (int i = 0; i < 500; ++i) files.push_back("clip" + std::to_string(i) + ".mp4");
  rig.MakeFiles(files);
  // The rig leaves the browser hidden, so it is shown before the rows in view are counted.
  rig.widgets.browserObject->show();
  rig.browser.GoToAddress(rig.Folder());
  ASSERT_EQ(rig.browser.CurrentFiles().size(), 500u);
  // The content is as tall as 500 rows although at most seven exist, so the scroll bar covers the
  // whole list.
  EXPECT_EQ(rig.widgets.mainContent->widget()->height(), 500 * FileBrowser::FILE_BASE_HEIGHT);
  EXPECT_LE(rig.browser.ItemMap().size(), 7u) << "five rows in view and two more";
  QScrollBar* bar = rig.widgets.mainContent->verticalScrollBar();
  bar->setValue(bar->maximum());
  EXPECT_LE(rig.browser.ItemMap().size(), 7u);
  // Rows are keyed by their index in the list, counted from 0, so 499 is the last of 500.
  EXPECT_TRUE(rig.browser.ItemMap().contains(499)) << "the last row is shown at the bottom";
}

TEST(FileBrowser, ADoubleClickWithinTheTimeOpensAFolderTwoSlowClicksOnlySelect) {
  FileBrowserRig rig;
  rig.MakeFolders({"slow", "quick"});
  rig.browser.GoToAddress(rig.Folder());
  rig.Click("slow");
  // The manual clock decides what a double click is: half a second is too long, and the quarter
  // second below is short enough.
  rig.modal.Frames(2);  // half a second
  rig.Click("slow");
  EXPECT_EQ(rig.browser.PrevShownAddress(), rig.Folder());
  rig.Click("quick");
  rig.modal.Frames(1);  // a quarter second
  rig.Click("quick");
  EXPECT_EQ(rig.browser.PrevShownAddress(), rig.Folder("quick"));
}

TEST(FileBrowser, AnAddressIsShownNormalisedAndAFilesAddressShowsItsFolder) {
  FileBrowserRig rig;
  rig.MakeFiles({"talks/a.cvn"});
  const std::string doubled = rig.scratch.Path().string() + "//talks";
  rig.browser.GoToAddress(doubled);
  EXPECT_EQ(rig.browser.PrevShownAddress(), rig.Folder("talks"));
  // Going back first makes the next check meaningful, as the address already was "talks".
  rig.browser.GoToAddress(rig.Folder());
  rig.browser.GoToAddress((rig.scratch.Path() / "talks" / "a.cvn").string());
  EXPECT_EQ(rig.browser.PrevShownAddress(), rig.Folder("talks"));
  // An address that leads nowhere changes neither the folder shown nor the text of the address
  // field.
  rig.browser.GoToAddress((rig.scratch.Path() / "nowhere").string());
  EXPECT_EQ(rig.browser.PrevShownAddress(), rig.Folder("talks")) << "no folder there: the address stays";
  EXPECT_EQ(rig.browser.AddressPath(), rig.Folder("talks"));
}

class FileBrowserSaving : public testing::Test {
 protected:
  void SetUp() override {
    rig.SetTypes({"*.cvn"});
    // The flag has to be off for saving, since the names typed here mostly belong to files that do
    // not exist yet.
    rig.browser.m_OnlySubmitExistPath = false;
    rig.browser.m_OnSubmit.AddListener([this](const std::string& path) { submitted = path; });
    rig.browser.Reopen();
    rig.browser.GoToAddress(rig.Folder());
  }

  void SaveAs(const std::string& name) {
    rig.widgets.nameInput->setText(QString::fromStdString(name));
    rig.browser.Submit();
  }

  FileBrowserRig rig;
  std::optional<std::string> submitted;
};

TEST_F(FileBrowserSaving, TheTypesExtensionIsAddedUnlessTheNameHasItInAnyLetterCase) {
  const std::pair<std::string, std::string> cases[] = {
      {"talk", "talk.cvn"}, {"talk.cvn", "talk.cvn"}, {"a.CVN", "a.CVN"}, {"talk.mp4", "talk.mp4.cvn"}};
  for (const auto& [typed, saved] : cases) {
    submitted.reset();
    // A successful submit closes the browser, so each round opens it again and starts from an
    // empty result.
    rig.browser.Reopen();
    SaveAs(typed);
    // A foreign extension is kept and the type's own is added behind it, so "talk.mp4" becomes
    // "talk.mp4.cvn".
    EXPECT_EQ(submitted, rig.Folder() + saved) << typed;
  }
}

TEST_F(FileBrowserSaving, ANameThatIsNoFileNameIsRefused) {
  for (const std::string name : {"", "sub/talk", "..", "."}) {
    SaveAs(name);
    EXPECT_FALSE(submitted.has_value()) << name;
    EXPECT_EQ(rig.modal.Message(), FileBrowser::invalidNameMessage) << name;
    // Confirming puts the message away, so the next name has to raise it anew.
    rig.modal.panel.Confirm();
  }
}

TEST_F(FileBrowserSaving, EveryOverwriteIsConfirmedForTheFileItReplaces) {
  rig.MakeFiles({"old.cvn", "other.cvn"});
  rig.browser.GoToAddress(rig.Folder());
  // The name is typed without its extension, so the check for an existing file must come after
  // ".cvn" is added.
  SaveAs("old");
  EXPECT_FALSE(submitted.has_value());
  ASSERT_TRUE(rig.browser.AlertShowing());
  EXPECT_EQ(rig.widgets.alertMessage->text().toStdString(), "Replace old.cvn?");
  // Another name while the alert shows asks again, for that file.
  SaveAs("other");
  EXPECT_FALSE(submitted.has_value()) << "replaced a file nobody confirmed";
  EXPECT_EQ(rig.widgets.alertMessage->text().toStdString(), "Replace other.cvn?");
  // The confirmation applies to the file named last in the alert; "old.cvn" is not submitted.
  rig.widgets.alertOkButton->click();
  EXPECT_EQ(submitted, rig.Folder() + "other.cvn");
  EXPECT_FALSE(rig.browser.Showing());
}

TEST(FileBrowserOpening, ASelectedFolderIsOpenedAndNothingSelectedIsRefused) {
  FileBrowserRig rig;
  rig.SetTypes({"*.cvn"});
  rig.MakeFiles({"talks/a.cvn"});
  std::optional<std::string> submitted;
  rig.browser.m_OnSubmit.AddListener([&](const std::string& path) { submitted = path; });
  rig.browser.GoToAddress(rig.Folder());
  rig.browser.Submit();
  EXPECT_EQ(rig.modal.Message(), FileBrowser::invalidNameMessage);
  rig.Click("talks");
  rig.browser.Submit();
  // With a file type set, submitting a selected folder enters it and reports nothing; the submit
  // further down, on a file, delivers the path.
  EXPECT_EQ(rig.browser.PrevShownAddress(), rig.Folder("talks"));
  rig.Click("a.cvn");
  rig.browser.Submit();
  EXPECT_EQ(submitted, rig.Folder("talks") + "a.cvn");
}

}  // namespace
}  // namespace marvisto
