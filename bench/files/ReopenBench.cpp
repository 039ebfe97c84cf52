// How long the editor takes to reopen a saved presentation of four videos with 500 marks each,
// from the open request to the first picture of all four screens on screen: it must stay under one
// second. The peer, measured in the same run, is the same four videos without marks, so the
// ratio shows what the marks cost. The real window on the GL stage under the benchmark's X display,
// else on the raster stage.
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/EditorSession.h"
#include "app/EditorWindow.h"
#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "platform/media/MediaPlayer.h"
#include "platform/ui/Stage.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"
#include "support/TestMedia.h"

namespace marvisto {
namespace {

constexpr int videoCount = 4;
constexpr int marksPerVideo = 500;
constexpr int rounds = 9;
constexpr double clipSeconds = 600;
constexpr double budgetMs = 1000;

std::string WritePresentation(const std::vector<std::string>& videos, int marks, const std::filesystem::path& file) {
  Cuevane document("unused.cvn", nullptr, PlaybackType::MultiScreen);
  for (const std::string& video : videos) {
    document.AddCollection(video);
    for (int i = 0; i < marks; ++i) {
      const float time = 1.0F + static_cast<float>(i);
      if (i % 2 == 0) {
        document.AddMarkAt(video, MarkType::Speed, time, 1.5F, clipSeconds);
      } else {
        document.AddMarkAt(video, MarkType::Jump, time, time + 0.5F, clipSeconds);
      }
    }
  }
  document.SaveTo(file.string(), true);
  return file.string();
}

// Milliseconds from the open request to the first stage picture after every screen's first frame.
double Reopen(EditorSession& session, const std::string& file) {
  int firstFrames = 0;
  std::vector<std::pair<MediaPlayer*, engine::ListenerId>> listening;
  for (const VideoPanel& panel : session.Videos().videoPanels) {
    MediaPlayer* player = panel.videoPanelHandler->mediaPlayer;
    listening.emplace_back(player, player->GetEvents().AddListener([&](MediaPlayer&, MediaPlayerEvent event, int) {
      if (event == MediaPlayerEvent::FirstFrameReady) ++firstFrames;
    }));
  }
  bool shown = false;
  const engine::ListenerId swapped =
      session.GetStage().onFrameSwapped.AddListener([&] { shown = shown || firstFrames >= videoCount; });
  const auto start = std::chrono::steady_clock::now();
  session.Marks().LoadCuevane(file);
  const bool done = QTest::qWaitFor([&] { return shown; }, 30000);
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  session.GetStage().onFrameSwapped.RemoveListener(swapped);
  for (const auto& [player, id] : listening) player->GetEvents().RemoveListener(id);
  return done ? ms : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

int Run() {
  const bool onX = std::getenv("MARVISTO_BENCH_DISPLAY") != nullptr;
  EditorSession session({.stage = onX ? EditorSession::StageKind::OpenGl : EditorSession::StageKind::Raster,
                         .players = {.audio = false}});
  session.Window().resize(1280, 860);
  session.Window().show();
  std::vector<std::string> videos;
  for (int i = 0; i < videoCount; ++i) {
    videos.push_back(TestMedia::Video({.seconds = clipSeconds + i, .audio = false}).string());
  }
  const std::filesystem::path folder = std::filesystem::path(MARVISTO_TEST_BUILD_DIR) / "reopen";
  std::filesystem::create_directories(folder);
  const std::string marked = WritePresentation(videos, marksPerVideo, folder / "four-by-500.cvn");
  const std::string plain = WritePresentation(videos, 0, folder / "four-without-marks.cvn");

  std::vector<double> ours;
  std::vector<double> peer;
  Reopen(session, plain);  // the screens are laid out and the files cached once
  for (int round = 0; round < rounds; ++round) {
    ours.push_back(Reopen(session, marked));
    peer.push_back(Reopen(session, plain));
    if (ours.back() < 0 || peer.back() < 0) {
      std::fprintf(stderr, "a screen never showed its first frame\n");
      return 1;
    }
  }
  const double median = Median(ours);
  const double worst = *std::max_element(ours.begin(), ours.end());
  std::printf("%s stage, %d rounds\n", onX ? "GL" : "raster", rounds);
  std::printf("reopen 4 videos x 500 marks to first frame   median %7.1f ms  max %7.1f ms  %s\n", median, worst,
              worst < budgetMs ? "under one second" : "OVER ONE SECOND");
  std::printf("the same 4 videos without marks (peer)      median %7.1f ms  ratio %.2fx\n", Median(peer),
              median / Median(peer));
  return 0;
}

}  // namespace
}  // namespace marvisto

int main(int argc, char** argv) {
  if (const char* display = std::getenv("MARVISTO_BENCH_DISPLAY")) {
    setenv("DISPLAY", display, 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
  } else {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
  }
  QApplication application(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  return marvisto::Run();
}
