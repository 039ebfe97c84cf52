/*
 * Plays a short clip in the editor window and checks that the decoding method is reported the same
 * way in three places: the summary, the log and the About box. The summary is empty until a video
 * has been shown, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QMessageBox>
#include <string>
#include <vector>

#include "EditorWindowRig.h"
#include "app/EditorWindow.h"
#include "platform/log/Log.h"
#include "platform/media/VideoDecoding.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

// These machines have no GPU: the players ask for hardware decoding, find no interop for it on
// the stage's software GL, and decode in software, quietly.
TEST(VideoDecoding, WithoutAGpuPicturesAreDecodedInSoftwareAndTheLogAndAboutSaySo) {
  if (QGuiApplication::platformName() != QStringLiteral("xcb")) GTEST_SKIP() << "needs the test command's X display";
  std::vector<std::string> messages, problems;
  // Registered before the window is created, so that messages from start-up are caught too. Plain
  // messages go to one list. Entries of another kind that begin with "mpv " go to the other, which
  // has to stay empty.
  const Log::ListenerId listening = Log::AddListener([&](const std::string& message, const std::string&, LogKind kind) {
    if (kind == LogKind::Message) messages.push_back(message);
    if (kind != LogKind::Message && message.starts_with("mpv ")) problems.push_back(message);
  });
  EditorWindowRig rig;
  EXPECT_EQ(VideoDecoding::Summary(), "");

  rig.AddAndWaitShown(TestMedia::Video({.seconds = 3, .audio = false}).string());

  ASSERT_TRUE(rig.WaitFor([] { return !VideoDecoding::Summary().empty(); }));
  EXPECT_EQ(VideoDecoding::Summary(), "software");
  EXPECT_NE(std::ranges::find(messages, "Video decoding: software"), messages.end());
  EXPECT_EQ(problems, std::vector<std::string>{});
  EXPECT_FALSE(rig.MessageOnTop());

  auto* about = rig.session->Window().findChild<QAction*>(QStringLiteral("aboutAction"));
  ASSERT_NE(about, nullptr);
  about->trigger();
  QMessageBox* box = nullptr;
  ASSERT_TRUE(rig.WaitFor([&] {
    box = rig.session->Window().findChild<QMessageBox*>(QStringLiteral("aboutBox"));
    // The box may exist before it is visible, so the wait asks for both.
    return box && box->isVisible();
  }));
  EXPECT_TRUE(box->text().contains(QStringLiteral("Video decoding: software"))) << box->text().toStdString();
  box->close();
  Log::RemoveListener(listening);
}

}  // namespace
}  // namespace marvisto
