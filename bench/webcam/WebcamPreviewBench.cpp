// What opening a webcam option's live preview costs the main thread: the calls that make the feed,
// attach the preview and start it, and the longest the event loop then stays away while the
// device opens on mpv's threads. Both must fit in one frame (16 ms) for the panel to stay
// responsive. Uses the generated stand-in camera, so no camera is needed.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <memory>
#include <vector>

#include "../support/FrameFigure.h"
#include "platform/sys/Webcams.h"
#include "platform/ui/FeedPreview.h"
#include "screens/WebcamOptionEntry.h"

namespace marvisto {
namespace {

constexpr int rounds = 20;
const WebcamDevice standIn{"Stand-in webcam", "av://lavfi:testsrc=size=640x360:rate=30"};

double Since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int Run() {
  FrameFigure make{"make the feed (its mpv handle)", {}};
  FrameFigure attach{"attach the preview (its render context)", {}};
  FrameFigure begin{"start the feed (opening the device)", {}};
  FrameFigure open{"all three", {}};
  FrameFigure stall{"longest event-loop gap until the preview's fit", {}};
  FrameFigure letGo{"clear the preview, stop and release the feed", {}};
  FrameFigure firstPicture{"start to the fitted live picture (not main thread)", {}};
  for (int round = 0; round < rounds; ++round) {
    WebcamOptionEntry entry(standIn.name, true);
    entry.show();
    // A 1 ms timer ticks whenever the loop is free: the gaps between ticks are the stalls.
    double longestGap = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      longestGap = std::max(longestGap, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
      sinceTick.restart();
    });
    ticker.start(1);
    sinceTick.start();

    bool sizeKnown = false;
    QObject::connect(&entry.Preview(), &FeedPreview::NativeSizeKnown, [&] { sizeKnown = true; });
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<WebcamFeed> feed = Webcams::Open(standIn, {.audio = false});
    make.ms.push_back(Since(start));
    const auto attached = std::chrono::steady_clock::now();
    entry.Preview().SetTexture(feed.get());
    attach.ms.push_back(Since(attached));
    const auto started = std::chrono::steady_clock::now();
    feed->Start();
    begin.ms.push_back(Since(started));
    open.ms.push_back(Since(start));
    const bool fitted = QTest::qWaitFor([&] { return sizeKnown; }, 30000);
    firstPicture.ms.push_back(Since(start));
    ticker.stop();
    stall.ms.push_back(std::max(longestGap, open.ms.back()));
    if (!fitted) {
      std::fprintf(stderr, "the stand-in's picture never reached the preview\n");
      return 1;
    }
    // As an option entry is chosen or its panel closes.
    const auto released = std::chrono::steady_clock::now();
    entry.Preview().SetTexture(nullptr);
    feed->Stop();
    feed->Release();
    letGo.ms.push_back(Since(released));
  }
  for (FrameFigure* figure : {&make, &attach, &begin, &open, &stall, &letGo}) figure->Report();
  firstPicture.Report(false);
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
