/*
 * Runs the export dialogue on a real ten-second video and checks both ways it can end: cancelled
 * part way with no file left, or completed with a file of the right length. The fixture writes the
 * presentation and an empty output folder, and Dialogue() wraps a new VideoExport in the dialogue.
 * Each test then calls Start() and waits with qWaitFor, which keeps the event loop running
 * meanwhile.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>

#include "ExportMedia.h"
#include "app/ExportVideoDialog.h"
#include "app/VideoExport.h"
#include "support/ScratchFolder.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

namespace fs = std::filesystem;

class ExportDialogue : public testing::Test {
 protected:
  ExportDialogue() {
    ExportMedia::WritePresentation(presentation, {TestMedia::SolidColour("green", 10)}, "");
    fs::create_directory(outputs);
  }

  std::unique_ptr<ExportVideoDialog> Dialogue() {
    auto job = std::make_unique<VideoExport>(
        ExportOptions{.file = presentation.string(), .output = output.string(), .width = 640, .height = 360});
    return std::make_unique<ExportVideoDialog>(std::move(job), QString::fromStdString(output.string()));
  }

  bool OutputsEmpty() const { return fs::is_empty(outputs); }

  // Stays ahead of the paths, which are initialised from it in declaration order.
  ScratchFolder folder;
  fs::path presentation = folder.File("talk.cvn");
  fs::path outputs = folder.File("out");
  fs::path output = outputs / "talk.mp4";
};

TEST_F(ExportDialogue, TheProgressBarMovesAndCancelLeavesNoFile) {
  const std::unique_ptr<ExportVideoDialog> dialogue = Dialogue();
  QSignalSpy finished(dialogue.get(), &QDialog::finished);
  dialogue->show();
  dialogue->Start();

  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogue->Progress()->value() > 0; }, 30000));
  const int first = dialogue->Progress()->value();
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialogue->Progress()->value() > first; }, 30000));
  EXPECT_TRUE(dialogue->TimeLeft()->text().startsWith("About ")) << dialogue->TimeLeft()->text().toStdString();
  // Cancelling means something only while work is left, so the bar must still be short of its
  // maximum here.
  EXPECT_LT(dialogue->Progress()->value(), dialogue->Progress()->maximum());
  QTest::mouseClick(dialogue->CancelButton(), Qt::LeftButton);

  // Nothing waits after the click: the dialogue must have finished, and the output folder must be
  // empty, by the time mouseClick returns.
  ASSERT_EQ(finished.count(), 1);
  EXPECT_EQ(finished.front().front().toInt(), QDialog::Rejected);
  EXPECT_TRUE(OutputsEmpty());
}

TEST_F(ExportDialogue, ClosesWhenTheVideoIsComplete) {
  const std::unique_ptr<ExportVideoDialog> dialogue = Dialogue();
  QSignalSpy finished(dialogue.get(), &QDialog::finished);
  dialogue->show();
  dialogue->Start();

  ASSERT_TRUE(QTest::qWaitFor([&] { return finished.count() == 1; }, 60000));
  EXPECT_EQ(finished.front().front().toInt(), QDialog::Accepted);
  EXPECT_EQ(dialogue->Progress()->value(), dialogue->Progress()->maximum());
  EXPECT_NEAR(ExportMedia::DurationSeconds(output), 10, 0.1);
}

}  // namespace
}  // namespace marvisto
