/*
 * Drives a real editor session in a window and reports each frame swap to the benchmark through
 * onFrameDrawn. The constructor shows the window and must succeed before anything else; LoadGrid
 * then puts in a document, picks the grid, adds the videos and sizes the window. Playback calls go
 * to the session's video controller, which is also what readiness and player times are read from.
 */
#include "WindowScreens.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>
#include <algorithm>
#include <stdexcept>

#include "app/EditorSession.h"
#include "app/EditorWindow.h"
#include "app/ScreenSet.h"
#include "marks/CuevaneController.h"
#include "model/Cuevane.h"
#include "platform/ui/DisplaySurface.h"
#include "platform/ui/Stage.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"

namespace marvisto::bench {
namespace {

constexpr int exposeDeadlineMs = 10000;
constexpr int fitRounds = 3;

}  // namespace

// The session is given the path of dataFolder, which is declared before it: the folder exists when
// the session starts and outlives it at the end.
WindowScreens::WindowScreens(QSize screenSize)
    : screenSize(screenSize),
      session(std::make_unique<EditorSession>(
          EditorSession::Options{.stage = EditorSession::StageKind::OpenGl,
                                 .players = {.audio = false},
                                 .persistentDataFolder = dataFolder.path().toStdString(),
                                 .documentsFolder = dataFolder.path().toStdString()})) {
  session->Window().move(0, 0);
  session->Window().resize(screenSize * 2);
  session->Window().show();
  if (!QTest::qWaitForWindowExposed(&session->Window(), exposeDeadlineMs)) {
    throw std::runtime_error("the editor's window was never shown");
  }
  session->GetStage().onFrameSwapped.AddListener([this] { onFrameDrawn.Invoke(QImage()); });
}

// Defined here because the header only declares EditorSession, and unique_ptr needs the whole type
// to delete it.
WindowScreens::~WindowScreens() = default;

void WindowScreens::LoadGrid(const std::vector<std::string>& videos) {
  session->Marks().SetDocument(std::make_shared<Cuevane>("tempfilename.cvn", nullptr, PlaybackType::MultiScreen));
  session->ChooseLayout(ScreenLayout::Grid);
  for (const std::string& video : videos) session->Videos().SetVideo(video);
  FitWindow();
}

// The window's panels take part of it: grow it by what the screens lack, until they fit.
void WindowScreens::FitWindow() {
  for (int round = 0; round < fitRounds; ++round) {
    QCoreApplication::processEvents();
    const QSize lacking = screenSize - ScreenPixels();
    if (lacking.width() <= 0 && lacking.height() <= 0) return;
    // Doubled because the grid has two screens each way: a screen 40 by 20 pixels short grows the
    // window by 80 by 40. A side that is already large enough counts as 0, so it never shrinks.
    session->Window().resize(session->Window().size() + 2 * lacking.expandedTo({0, 0}));
    // Lets events run so that the next round measures the new layout.
    QTest::qWait(100);
  }
}

QSize WindowScreens::ScreenPixels() const {
  Stage& stage = session->GetStage();
  const DisplaySurface* first = session->Screens().Displays().front();
  return stage.PixelsOf(first->Transform()).size().toSize();
}

bool WindowScreens::Ready() const {
  VideoPanelController& videos = session->Videos();
  if (!videos.VideoReady()) return false;
  // Panels without a file do not hold readiness up; one with a file must know its duration.
  return std::ranges::all_of(videos.videoPanels, [](const auto& panel) {
    return !panel.videoPanelHandler->HasFile() || panel.videoPanelHandler->GetDurationMs() > 0;
  });
}

// Through the transport's play button, as the user does: while it is off, the controller holds
// every screen paused on its frame.
void WindowScreens::Play() { session->Videos().playPauseToggle->setChecked(true); }

void WindowScreens::Pause() { session->Videos().playPauseToggle->setChecked(false); }

void WindowScreens::SeekAll(double timeMs) { session->Videos().SeekAll(timeMs); }

void WindowScreens::SetRateAll(float rate) { session->Videos().SetPlaybackRates(rate); }

std::vector<double> WindowScreens::PlayerTimesMs() const {
  std::vector<double> times;
  for (const auto& panel : session->Videos().videoPanels) {
    // Empty panels are skipped, so a position in the result need not be the panel's index.
    if (panel.videoPanelHandler->HasFile()) times.push_back(panel.videoPanelHandler->GetCurrentTimeMs());
  }
  return times;
}

}  // namespace marvisto::bench
