/*
 * Checks the making of a folder inside the save browser, from the rules for a name to the state of
 * the browser afterwards. NewFolderRefusal judges a name against a folder without touching the
 * disk, and the fixture then goes through the real button, field and keys. A success creates and
 * enters the folder and keeps the file name typed before; a refusal or a disk error leaves the
 * question open with a message. Escape or a move to another folder ends the question.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <optional>

#include "FileBrowserRig.h"
#include "services/FileBrowser.h"

namespace marvisto {
namespace {

namespace fs = std::filesystem;

// A directory iterator gives no fixed order, so the names are sorted to make two listings
// comparable.
std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

// An empty refusal means that the name is accepted.
struct NameCase {
  std::string name;
  std::string refusal;
};

TEST(FileBrowserNewFolderNames, EmptySeparatorsDotsAndTakenNamesAreRefused) {
  FileBrowserRig rig;
  rig.MakeFolders({"talks"});
  rig.MakeFiles({"notes.txt"});
  // The link points at nothing, so a check that follows it would call the name free. It is taken
  // all the same, which means the link itself has to be looked at.
  fs::create_symlink(rig.scratch.File("gone"), rig.scratch.File("dangling"));
  // The name with a zero byte is given its length of 3, since the literal would otherwise end
  // after "a". "Talks" passes beside "talks" because letter case counts, and "..drafts" because
  // just the exact names "." and ".." are barred.
  const NameCase cases[] = {
      {"", FileBrowser::emptyFolderNameMessage},
      {"   ", FileBrowser::emptyFolderNameMessage},
      {"a/b", FileBrowser::folderNameSeparatorMessage},
      {"/", FileBrowser::folderNameSeparatorMessage},
      {std::string("a\0b", 3), FileBrowser::folderNameSeparatorMessage},
      {".", "'.' cannot be used as a folder name."},
      {"..", "'..' cannot be used as a folder name."},
      {"talks", "'talks' already exists."},
      {"notes.txt", "'notes.txt' already exists."},
      {"dangling", "'dangling' already exists."},
      {"Talks", ""},
      {"2024 talks", ""},
      {"..drafts", ""},
      {".hidden", ""},
      {"Präsentationen", ""},
  };
  for (const auto& [name, refusal] : cases) {
    EXPECT_EQ(FileBrowser::NewFolderRefusal(rig.scratch.Path(), name), refusal) << name;
  }
}

class FileBrowserNewFolder : public testing::Test {
 protected:
  void SetUp() override {
    rig.SetTypes({"*.cvn"});
    rig.MakeFolders({"talks"});
    // Saving mode is set before Reopen, which is where the browser decides whether to show the
    // new-folder button.
    rig.browser.m_OnlySubmitExistPath = false;
    rig.browser.m_OnSubmit.AddListener([this](const std::string& path) { submitted = path; });
    rig.browser.Reopen();
    rig.browser.GoToAddress(rig.Folder());
  }

  // Presses the new-folder button, types the name and presses a key in the field.
  void NewFolder(const std::string& name, Qt::Key key = Qt::Key_Return) {
    rig.widgets.newFolderButton->click();
    // A failed assertion leaves this helper but not the calling test, whose own checks then fail
    // as well.
    ASSERT_TRUE(rig.browser.AskingFolderName());
    QTest::keyClicks(rig.widgets.newFolderInput, QString::fromStdString(name));
    QTest::keyClick(rig.widgets.newFolderInput, key);
  }

  FileBrowserRig rig;
  std::optional<std::string> submitted;
};

TEST_F(FileBrowserNewFolder, TheNewFolderIsCreatedEnteredAndSavedIntoUnderTheNameTypedBefore) {
  // The file name is typed before the folder is made, to show that entering the new folder does
  // not clear it.
  rig.widgets.nameInput->setText(QStringLiteral("talk"));
  NewFolder("2024");
  EXPECT_TRUE(fs::is_directory(rig.scratch.File("2024")));
  EXPECT_FALSE(rig.browser.AskingFolderName());
  EXPECT_EQ(rig.browser.PrevShownAddress(), rig.Folder("2024"));
  EXPECT_EQ(rig.browser.FileName(), "talk");
  rig.browser.Submit();
  EXPECT_EQ(submitted, rig.Folder("2024") + "talk.cvn");
  // The submit closed the browser, so it is opened again before the history is tried.
  rig.browser.Reopen();
  rig.browser.GoBack();
  EXPECT_EQ(rig.browser.PrevShownAddress(), rig.Folder()) << "Back returns to where it was made";
}

TEST_F(FileBrowserNewFolder, ARefusedNameOrAFailureIsSaidInTheBrowserCreatesNothingAndKeepsAsking) {
  // The last name is 300 characters, over the usual 255-byte limit of Linux file systems. It
  // passes the name rules and fails on the disk, so the message ends with the system's own reason.
  const NameCase cases[] = {
      {"", FileBrowser::emptyFolderNameMessage},
      {"talks", "'talks' already exists."},
      {"..", "'..' cannot be used as a folder name."},
      {std::string(300, 'x'), "The folder '" + std::string(300, 'x') + "' could not be created: File name too long."},
  };
  // Comparing full listings would also reveal a folder made under some other name.
  const std::vector<std::string> before = Entries(rig.scratch.Path());
  for (const auto& [name, refusal] : cases) {
    NewFolder(name);
    EXPECT_EQ(rig.browser.NewFolderMessage(), refusal) << name;
    EXPECT_TRUE(rig.browser.AskingFolderName()) << name;
    EXPECT_EQ(rig.widgets.newFolderInput->text().toStdString(), name) << "kept to be mended";
    EXPECT_EQ(rig.browser.PrevShownAddress(), rig.Folder()) << name;
    EXPECT_EQ(Entries(rig.scratch.Path()), before) << name;
    EXPECT_EQ(rig.modal.Message(), "") << "said beside the field, not in a question";
    // This ends the question so that the next round can press the button again and begin with an
    // empty field.
    rig.browser.CancelNewFolder();
  }
}

TEST_F(FileBrowserNewFolder, AFolderThatWentAwayIsReportedAsNotCreated) {
  rig.browser.GoToAddress(rig.Folder("talks"));
  // The browser still shows "talks" after it is gone. The creation must fail and not bring the
  // missing parent back.
  fs::remove(rig.scratch.File("talks"));
  NewFolder("2024");
  EXPECT_EQ(rig.browser.NewFolderMessage(), "The folder '2024' could not be created: No such file or directory.");
  EXPECT_FALSE(fs::exists(rig.scratch.File("talks")));
}

TEST_F(FileBrowserNewFolder, EscapeGivesUpWithoutCreatingAndAnotherFolderClosesTheQuestion) {
  NewFolder("draft", Qt::Key_Escape);
  EXPECT_FALSE(rig.browser.AskingFolderName());
  EXPECT_FALSE(fs::exists(rig.scratch.File("draft")));
  EXPECT_EQ(rig.browser.PrevShownAddress(), rig.Folder());

  rig.widgets.newFolderButton->click();
  // A refused name first puts up a message, so that finding it empty after the move proves it was
  // cleared.
  QTest::keyClicks(rig.widgets.newFolderInput, QStringLiteral("x/y"));
  QTest::keyClick(rig.widgets.newFolderInput, Qt::Key_Return);
  ASSERT_FALSE(rig.browser.NewFolderMessage().empty());
  rig.browser.GoToAddress(rig.Folder("talks"));
  EXPECT_FALSE(rig.browser.AskingFolderName());
  EXPECT_EQ(rig.browser.NewFolderMessage(), "");
}

TEST(FileBrowserOpeningNoFolder, AnOpenDialogueHasNoNewFolderButton) {
  FileBrowserRig rig;
  rig.browser.m_OnlySubmitExistPath = false;
  rig.browser.Reopen();
  EXPECT_FALSE(rig.widgets.newFolderButton->isHidden());
  rig.browser.m_OnlySubmitExistPath = true;
  rig.browser.Reopen();
  EXPECT_TRUE(rig.widgets.newFolderButton->isHidden());
  // Hiding the button is not enough: the call behind it must also do nothing while an existing
  // file is being chosen.
  rig.browser.BeginNewFolder();
  EXPECT_FALSE(rig.browser.AskingFolderName());
}

}  // namespace
}  // namespace marvisto
