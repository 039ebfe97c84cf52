/*
 * Checks the file choosers as a user meets them in the editor window: the Qt dialogues behind
 * Browse and Add music, and the in-app browser behind Save As. The fixture owns one rig with the
 * session and a scratch folder, and finds Qt dialogues by searching the application's top-level
 * widgets, since they are not handed to the test. Dialogues and focus changes arrive through the
 * event loop, so the tests wait for them before they act. A dialogue has to be closed before the
 * next is looked for, or the old one would be found again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <filesystem>
#include <fstream>

#include "EditorWindowRig.h"
#include "app/AddVideoPanel.h"
#include "app/EditorWindow.h"
#include "app/MusicAndMirrorMimic.h"
#include "app/MusicPanel.h"
#include "marks/CuevaneController.h"
#include "platform/prefs/Preferences.h"
#include "services/FileBrowser.h"

namespace marvisto {
namespace {

class FileChoosersInWindow : public testing::Test {
 protected:
  // GTEST_SKIP returns from here with rig still null. TearDown runs all the same, which works
  // because Dialogs() is static and does not touch the rig.
  void SetUp() override {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs the test command's X display";
    rig = std::make_unique<EditorWindowRig>();
  }

  void TearDown() override {
    // A failed assertion can leave a dialogue open; it is closed here, before the rig's window is
    // destroyed.
    for (QFileDialog* dialog : Dialogs()) dialog->reject();
  }

  static QList<QFileDialog*> Dialogs() {
    QList<QFileDialog*> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      // topLevelWidgets() lists hidden widgets too, so a dialogue that was closed but not yet
      // deleted must be filtered out by its visibility.
      if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog != nullptr && dialog->isVisible()) open.push_back(dialog);
    }
    return open;
  }

  // Gives null when the rig's wait runs out, so callers assert on the result before using it.
  QFileDialog* WaitForDialog() const {
    QFileDialog* found = nullptr;
    rig->WaitFor([&] {
      const auto open = Dialogs();
      found = open.isEmpty() ? nullptr : open.front();
      return found != nullptr;
    });
    return found;
  }

  std::unique_ptr<EditorWindowRig> rig;
};

// Each chooser opens where it was left, with nothing typed into its name field; the next start
// remembers it too.
TEST_F(FileChoosersInWindow, BrowseAndAddMusicOpenInTheFolderTheyLastUsed) {
  struct Chooser {
    QPushButton* button;
    std::filesystem::path file;
  };
  std::filesystem::create_directories(rig->scratch.File("talks"));
  std::filesystem::create_directories(rig->scratch.File("songs"));
  const Chooser choosers[] = {
      {rig->session->AddVideo().BrowseButton(), rig->scratch.File("talks") / "not-played.mp4"},
      {rig->session->MusicAndOverlay().Music().AddButton(), rig->scratch.File("songs") / "not-played.mp3"}};
  for (const Chooser& chooser : choosers) {
    // The chooser needs an existing file to select; one byte is enough because its content is not
    // what the test looks at.
    std::ofstream(chooser.file) << "x";
    QTest::mouseClick(chooser.button, Qt::LeftButton);
    QFileDialog* first = WaitForDialog();
    ASSERT_NE(first, nullptr);
    // Nothing has been remembered on the first opening, so the test asks for no particular folder,
    // just for one that exists.
    EXPECT_TRUE(QFileInfo(first->directory().absolutePath()).isDir()) << first->directory().absolutePath().toStdString();
    EXPECT_TRUE(first->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text().isEmpty());
    first->selectFile(QString::fromStdString(chooser.file.string()));
    // accept() is protected in QFileDialog, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(first, "accept");
    // Without this wait the next WaitForDialog() could return the first dialogue again.
    ASSERT_TRUE(rig->WaitFor([] { return Dialogs().isEmpty(); }));

    QTest::mouseClick(chooser.button, Qt::LeftButton);
    QFileDialog* second = WaitForDialog();
    ASSERT_NE(second, nullptr);
    // Choosing talks/not-played.mp4 must bring the second dialogue up in talks, and
    // songs/not-played.mp3 in songs.
    EXPECT_EQ(second->directory().absolutePath().toStdString(), chooser.file.parent_path().string());
    EXPECT_TRUE(second->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text().isEmpty());
    second->reject();
  }
}

// "11....MiB": the size column is as wide as its widest text.
TEST_F(FileChoosersInWindow, TheBrowseDialoguesColumnsFitTheirText) {
  const std::filesystem::path big = rig->scratch.File("a rather long name of a talk recorded last year.mp4");
  std::ofstream(big) << "x";
  // 11 * 1024 * 1024 = 11,534,336 bytes, so the size column has a long figure to show. resize_file
  // stretches the one-byte file, so the test writes no such amount itself.
  std::filesystem::resize_file(big, 11'534'336);
  // Must be set before the click, because the dialogue takes its folder from this preference when
  // it opens.
  rig->session->Prefs().SetString("lastVideoChooserFolder", rig->scratch.Path().string());
  QTest::mouseClick(rig->session->AddVideo().BrowseButton(), Qt::LeftButton);
  QFileDialog* dialog = WaitForDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->setViewMode(QFileDialog::Detail);
  auto* details = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(details, nullptr);
  // The file system model fills in its rows in the background; measuring before that would check
  // no cells and pass for nothing.
  ASSERT_TRUE(rig->WaitFor([&] { return details->model()->rowCount(details->rootIndex()) > 0; }));
  QTest::qWaitForWindowExposed(dialog);
  // Starts at 1 and so leaves out the name column, whose long text is not required to fit.
  for (int column = 1; column < details->header()->count(); ++column) {
    if (details->isColumnHidden(column)) continue;
    EXPECT_GE(details->columnWidth(column), details->header()->sectionSizeHint(column)) << "column " << column;
    for (int row = 0; row < details->model()->rowCount(details->rootIndex()); ++row) {
      const QModelIndex cell = details->model()->index(row, column, details->rootIndex());
      // Strictly greater, because a column exactly as wide as its text has no room for the cell's
      // margins and would cut it short.
      EXPECT_GT(details->columnWidth(column), details->fontMetrics().horizontalAdvance(cell.data().toString()))
          << "column " << column << ": " << cell.data().toString().toStdString();
    }
  }
}

// The question before a file is replaced shows the whole of its text, file name and all.
TEST_F(FileChoosersInWindow, TheReplaceQuestionShowsItsWholeText) {
  const std::filesystem::path existing = rig->scratch.File("links.cvn");
  std::ofstream(existing) << "{}";
  rig->session->Marks().SaveAs();
  FileBrowser& browser = rig->session->Browser();
  ASSERT_TRUE(rig->WaitFor([&] { return browser.Showing(); }));
  browser.GoToAddress(rig->scratch.Path().string());
  // Typed without an extension: the browser has to turn links into links.cvn before it can notice
  // the clash.
  browser.Parts().nameInput->setText(QStringLiteral("links"));
  browser.Submit();
  ASSERT_TRUE(rig->WaitFor([&] { return browser.AlertShowing(); }));
  QLabel* message = browser.Parts().alertMessage;
  EXPECT_EQ(message->text().toStdString(), "'links.cvn' already exists. Do you want to replace it?");
  const QWidget* alert = browser.Parts().alertPanel;
  // heightForWidth gives the height the wrapped text needs at the label's present width; a smaller
  // label would hide its last lines.
  EXPECT_GE(message->height(), message->heightForWidth(message->width())) << "its lines are all shown";
  EXPECT_GE(message->width(), message->minimumSizeHint().width());
  // geometry() is in the parent's coordinates, so this comparison holds while the label is a
  // direct child of the alert.
  EXPECT_TRUE(alert->rect().contains(message->geometry())) << "inside its alert";
  browser.Parts().alertCancelButton->click();
  browser.CancelBrowsing();
}

// Save As, a new folder named in the browser, Enter: the folder is made and shown, and the
// presentation is saved into it.
TEST_F(FileChoosersInWindow, SaveAsMakesANewFolderAndSavesIntoIt) {
  QWidget& window = rig->session->Window();
  FileBrowser& browser = rig->session->Browser();
  QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(rig->WaitFor([&] { return browser.Showing(); }));
  browser.GoToAddress(rig->scratch.Path().string());
  auto* newFolder = window.findChild<QAbstractButton*>(QStringLiteral("fileBrowserNewFolder"));
  ASSERT_NE(newFolder, nullptr);
  ASSERT_TRUE(newFolder->isVisible());
  EXPECT_FALSE(newFolder->accessibleName().isEmpty());
  EXPECT_FALSE(newFolder->toolTip().isEmpty());
  // From the file name field, back past the list to the button, pressed with Space.
  ASSERT_TRUE(rig->WaitFor([&] { return QApplication::focusWidget() == browser.Parts().nameInput; }));
  // The focused widget is looked up again for the second press, since the first has moved the
  // focus.
  for (int step = 0; step < 2; ++step) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), newFolder);
  QTest::keyClick(newFolder, Qt::Key_Space);
  auto* field = window.findChild<QLineEdit*>(QStringLiteral("fileBrowserNewFolderName"));
  ASSERT_TRUE(field != nullptr && field->isVisible());
  ASSERT_TRUE(rig->WaitFor([&] { return QApplication::focusWidget() == field; })) << "typed into at once";
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Talks 2024"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  const std::filesystem::path made = rig->scratch.File("Talks 2024");
  // No wait: the folder must exist, and the browser must have moved into it, by the time Return
  // has been handled.
  EXPECT_TRUE(std::filesystem::is_directory(made));
  EXPECT_FALSE(field->isVisible());
  EXPECT_EQ(browser.PrevShownAddress(), made.string() + "/");
  EXPECT_EQ(browser.Parts().addressInput->text().toStdString(), made.string() + "/");

  ASSERT_TRUE(rig->WaitFor([&] { return QApplication::focusWidget() == browser.Parts().nameInput; }))
      << "ready to save into";
  // Sent to whatever has the focus, so this works just when the name field got it back without a
  // click.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("talk"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_TRUE(rig->WaitFor([&] { return std::filesystem::exists(made / "talk.cvn"); }));
  EXPECT_TRUE(rig->WaitFor([&] { return !browser.Showing(); }));
}

}  // namespace
}  // namespace marvisto
