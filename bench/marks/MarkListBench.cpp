// How long the editor takes, with 500 marks on a video, to add one mark, remove one, and rebuild
// every seek-bar icon and mark-list button: each must fit in one frame (16 ms). Runs the real
// editor (raster stage, headless) on a generated clip; the figures include the layout pass the
// mark list does after its buttons change.
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <functional>
#include <vector>

#include "app/EditorSession.h"
#include "app/EditorWindow.h"
#include "marks/CuevaneController.h"
#include "playback/CuevaneInfoButton.h"
#include "playback/UiCuevaneInfoButtonController.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"
#include "../support/FrameFigure.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

constexpr int markCount = 500;
constexpr int rounds = 30;
constexpr double clipSeconds = 600;

// Milliseconds of one run of the work, the Qt events it leaves behind included. No event loop
// runs here, so the deletions it would carry out after the work are asked for.
double Measure(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int Run() {
  EditorSession session({.stage = EditorSession::StageKind::Raster, .players = {.audio = false}});
  session.Window().show();
  const std::string path = TestMedia::Video({.seconds = clipSeconds, .audio = false}).string();
  session.Videos().SetVideo(path);
  if (!QTest::qWaitFor([&] { return session.Videos().VideoReady(); }, 30000)) {
    std::fprintf(stderr, "the clip never became ready\n");
    return 1;
  }
  CuevaneController& marks = session.Marks();
  const float durationMs = static_cast<float>(clipSeconds * 1000);
  for (int i = 0; i < markCount; ++i) {
    const float time = 1.0F + static_cast<float>(i);
    marks.AddMark(MarkType::Speed, time, 1.5F, 0, path, time * 1000, durationMs);
  }
  // What the start still does on its own (the playlist's thumbnail, the first paints) is let
  // finish, so that the first round measures a mark change only.
  QTest::qWait(2000);

  FrameFigure add{"add one mark to 500", {}};
  FrameFigure remove{"remove one mark of 501", {}};
  FrameFigure rebuild{"rebuild 500 icons and mark-list buttons", {}};
  const VideoPanel panel = session.Videos().videoPanels.front();
  for (int round = 0; round < rounds; ++round) {
    const float time = 550.0F + static_cast<float>(round);
    add.ms.push_back(Measure([&] { marks.AddMark(MarkType::Speed, time, 2.0F, 0, path, time * 1000, durationMs); }));
    remove.ms.push_back(Measure([&] { session.MarkList().InfoButtons().back()->PressRemove(); }));
    rebuild.ms.push_back(Measure([&] { marks.HandleVideoSentToPanel(path, 0, panel); }));
  }
  for (FrameFigure* figure : {&add, &remove, &rebuild}) figure->Report();
  return 0;
}

}  // namespace
}  // namespace marvisto

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  return marvisto::Run();
}
