#include "marks/CuevaneController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <span>

#include "model/Cuevane.h"
#include "model/FloatText.h"
#include "model/PlaybackLevel.h"
#include "platform/engine/Time.h"
#include "platform/engine/Wait.h"
#include "platform/log/Log.h"
#include "platform/media/MediaPlayer.h"
#include "playback/VideoPanelController.h"
#include "playback/VideoPanelHandler.h"
#include "playback/VideoScreenTransparency.h"

namespace marvisto {

namespace {

constexpr std::array<MarkType, 1> cropZoomOnly{MarkType::CropZoom};
// Moving back by more than this counts as a new position, not as jitter.
constexpr float backStepResetSeconds = 0.5F;
// A player may never report the target after a seek; marks resume after this much real time anyway.
constexpr double afterSeekTimeoutSeconds = 2.0;
constexpr float jumpArrivalMarginMs = 10;

double Milliseconds(float seconds) { return static_cast<double>(seconds * 1000.0F); }

}  // namespace

CuevaneController::CuevaneController(VideoPanelController& videoPanelController, QLabel* annotationText)
    : videoPanelController(videoPanelController), annotationDisplay(*this, annotationText), listenerFactory(*this) {}

void CuevaneController::Start() {
  Unsaved = false;
  onMarkFired.AddListener([this](MarkType type, float, const std::optional<std::vector<float>>&,
                                 const std::optional<std::string>&) {
    if (type == MarkType::Zoom || type == MarkType::CropZoom) zoomedByMark = true;
  });
  onMarkAddStart.AddListener([this] { Unsaved = true; });
  onMarkAddEnd.AddListener([this] { Autosave(); });
  videoPanelController.onVideoSentToPanel.AddListener(
      [this](const std::string& path, int uid, const VideoPanel& panel) { HandleVideoSentToPanel(path, uid, panel); });
  videoPanelController.onVideoSentToPanel.AddListener([this](const std::string& path, int uid, const VideoPanel&) {
    OnVideoChangedDuringAdd(path);
    ApplyCollectionVolume(path, uid);
  });
  videoPanelController.onVideoSentToPanel.AddListener(
      [this](const std::string& path, int, const VideoPanel& panel) { ApplyArrangedLevels(path, panel); });
  videoPanelController.onVideoSet.AddListener(
      [this](const std::string& path, int uid, const VideoPanel& panel) { HandleVideoSet(path, uid, panel); });
  // A leftover autosave means the last run ended with marks not saved.
  const std::filesystem::path tempSavePath = TempSavePath();
  autosaveLeftOver = !tempSavePath.empty() && std::filesystem::exists(tempSavePath);
  SetNewCuevane();
  if (autosaveLeftOver) Unsaved = true;
}

void CuevaneController::Update() {
  const VideoPanelHandler* handler = videoPanelController.GetCurrentVideoPanelHandler();
  if (handler == nullptr || !handler->HasFile()) return;
  CheckMarks(static_cast<float>(handler->GetCurrentTimeMs() / 1000.0));
}

void CuevaneController::CheckMarks(float t) {
  // A time that is not a number would stick in lastTime and compare false with every later one.
  if (isAfterSeekRunning || !std::isfinite(t)) return;
  if (waitingOnLoop) {
    if (!(t > resumeTime)) return;
    Log::Message("time: " + FloatText(t) + "resumeTime: " + FloatText(resumeTime));
    waitingOnLoop = false;
    resumeTime = 0;
  }
  checks = false;
  if (!document) return;
  checks = true;
  if (t < lastTime - backStepResetSeconds) ResetRatesAfterMovingBack();
  if (t < lastTime) TakeOffZoomIfBeforeEveryZoomMark(t);
  VphTime = lastTime = t;
  ExamineMarks(t);
}

void CuevaneController::ExamineMarks(float t) {
  const VideoPanelHandler* handler = videoPanelController.GetCurrentVideoPanelHandler();
  if (handler == nullptr || !videoPanelController.VideoReady()) return;
  // The handler's own path string, so the per-frame check copies nothing.
  const std::span<const std::string> paths(&handler->FilePath(), 1);
  if (videoPanelController.IsPlaying()) {
    const std::uint64_t leapsBefore = leapsMade;
    document->CheckTime(t, paths);
    // After a leap the time checked is the old place's; the next check at the new place tells.
    if (leapsMade == leapsBefore) ShowNextCut(document->NextLeap(t, paths));
    return;
  }
  ShowNextCut(std::nullopt);
  document->CheckTime(t, paths, std::span<const MarkType>(cropZoomOnly));
}

// Back before the first zoom, the picture is as it was then: not zoomed. Only a zoom that a mark
// put on is taken off, so a presentation without zoom marks never hears of it.
void CuevaneController::TakeOffZoomIfBeforeEveryZoomMark(float t) {
  if (!zoomedByMark) return;
  const VideoPanelHandler* handler = videoPanelController.GetCurrentVideoPanelHandler();
  if (handler == nullptr) return;
  for (const MarkCollection& collection : document->markCollections) {
    if (collection.FilePath != handler->FilePath()) continue;
    for (const MarkPtr& mark : collection.GetMarks()) {
      const bool zooms = mark->Type() == MarkType::Zoom || mark->Type() == MarkType::CropZoom;
      if (zooms && mark->IsPlayable() && mark->Time() <= t) return;
    }
  }
  zoomedByMark = false;
  videoPanelController.SetZoom(1, handler->FilePath());
  onZoomTakenOff.Invoke();
}

void CuevaneController::ShowNextCut(std::optional<float> seconds) {
  const MediaPlayer* current = CurrentPlayer();
  for (const VideoPanel& panel : videoPanelController.videoPanels) {
    if (panel.videoPanelHandler == nullptr || panel.videoPanelHandler->mediaPlayer == nullptr) continue;
    MediaPlayer& player = *panel.videoPanelHandler->mediaPlayer;
    player.SetNextCutMs(&player == current && seconds ? std::optional<double>(Milliseconds(*seconds)) : std::nullopt);
  }
}

void CuevaneController::ResetRatesAfterMovingBack() {
  try {
    videoPanelController.ResetPlaybackRates();
  } catch (...) {
    // A screen that cannot take a rate now keeps its old one; the speed marks passed set it again.
  }
}

void CuevaneController::RegisterMarkOnChangedListener(const std::string& path, MarkType type) {
  if (!document || !registeredListeners.emplace(path, type).second) return;
  document->AddChangeListener(type, path, listenerFactory.Create(type, path));
}

void CuevaneController::SetNewCuevane() {
  const PlaybackType playbackType =
      videoPanelController.ScreenCount() != 1 ? PlaybackType::MultiScreen : PlaybackType::SingleScreen;
  SetDocument(std::make_shared<Cuevane>("tempfilename.cvn", nullptr, playbackType));
}

void CuevaneController::SetDocument(std::shared_ptr<Cuevane> value) {
  document = std::move(value);
  registeredListeners.clear();
  if (document) WarnOfUnplayableMarks(*document);
}

void CuevaneController::WarnOfUnplayableMarks(const Cuevane& presentation) {
  for (const MarkCollection& collection : presentation.markCollections) {
    for (const MarkPtr& mark : collection.GetMarks()) {
      if (mark->IsPlayable()) continue;
      std::string warning = "A mark of '";
      warning += collection.FilePath.value_or("");
      warning += "' is skipped, its time, value or area is not a finite number: ";
      warning += mark->ToString();
      Log::Warning(warning);
    }
  }
}

void CuevaneController::HandleVideoSentToPanel(const std::string& path, int, const VideoPanel& panel) {
  const VideoPanelHandler* reference = videoPanelController.GetCurrentVideoPanelHandler();
  if (reference == nullptr) return;
  // The seek bar and the mark list show the reference screen's video; another screen's arrival keeps them.
  if (panel.videoPanelHandler != nullptr && panel.videoPanelHandler != reference) return;
  ClearSeekBar();
  // A multi-screen file of earlier versions has no marks; one that keeps its screens plays the first one's.
  if (!document || (document->playbackType == PlaybackType::MultiScreen && !document->arrangement)) return;
  SetIconsOnSeekBar(path);
  for (const MarkPtr& mark : document->GetMarks(path)) {
    RegisterMarkOnChangedListener(path, mark->Type());
    IncreaseMarkCount();
  }
}

void CuevaneController::ApplyCollectionVolume(const std::string& path, int) {
  if (!document) return;
  const std::optional<MarkCollection> collection = document->GetCollection(path);
  if (!collection) return;
  videoPanelController.SetVolume(path, PlaybackLevel(collection->Volume));
}

void CuevaneController::ApplyArrangedLevels(const std::string& path, const VideoPanel& panel) {
  if (!document || !document->arrangement || panel.videoPanelHandler == nullptr) return;
  const std::vector<VideoPanel>& panels = videoPanelController.videoPanels;
  const auto screen = std::ranges::find(panels, panel.videoPanelHandler, &VideoPanel::videoPanelHandler);
  const auto index = static_cast<std::size_t>(screen - panels.begin());
  const std::vector<ArrangedScreen>& arranged = document->arrangement->screens;
  if (index >= arranged.size() || arranged[index].source != path) return;
  panel.videoPanelHandler->SetVolume(PlaybackLevel(arranged[index].volume));
  if (panel.videoScreenTransparency != nullptr) panel.videoScreenTransparency->SetAlpha(PlaybackLevel(arranged[index].opacity));
}

void CuevaneController::CaptureArrangement() {
  if (document && describeScreens) document->arrangement = describeScreens();
}

void CuevaneController::JumpTo(float target) {
  MediaPlayer* player = CurrentPlayer();
  const double currentMs = player != nullptr ? player->CurrentTimeMs() : 0;
  Log::Message("onChangedListener - current: " + FloatText(static_cast<float>(currentMs)) +
               "  jump to: " + FloatText(target * 1000.0F));
  ++leapsMade;
  ShowNextCut(std::nullopt);
  SeekAllPlayers(Milliseconds(target));
  StartRoutine(AfterSeek(player, Milliseconds(target) + jumpArrivalMarginMs));
}

void CuevaneController::LoopBackTo(float loopStart) {
  ++leapsMade;
  ShowNextCut(std::nullopt);
  SeekAllPlayers(Milliseconds(loopStart));
  StartRoutine(AfterSeek(CurrentPlayer(), Milliseconds(loopStart)));
  resumeTime = loopStart;
  waitingOnLoop = true;
  // Re-enters while AfterSeek holds the checks, so the loop wait stays in force.
  CheckMarks(lastTime - 0.001F);
}

void CuevaneController::SeekAllPlayers(double timeMs) {
  // A player told to go nowhere reports no time at all afterwards, and no mark fires again.
  if (!std::isfinite(timeMs)) return;
  for (const VideoPanel& panel : videoPanelController.videoPanels) {
    if (panel.videoPanelHandler == nullptr || panel.videoPanelHandler->mediaPlayer == nullptr) continue;
    panel.videoPanelHandler->mediaPlayer->Seek(timeMs);
  }
}

MediaPlayer* CuevaneController::CurrentPlayer() const {
  const VideoPanelHandler* handler = videoPanelController.GetCurrentVideoPanelHandler();
  return handler != nullptr ? handler->mediaPlayer : nullptr;
}

engine::Routine CuevaneController::AfterSeek(MediaPlayer* player, double targetMs) {
  if (isAfterSeekRunning) co_return;
  isAfterSeekRunning = true;
  while (player != nullptr && player->IsSeeking()) co_await engine::NextFrame();
  const double arrived = GetTime().RealtimeSinceStartup();
  const auto playerTimeMs = [player] { return player != nullptr ? player->CurrentTimeMs() : 0.0; };
  while (playerTimeMs() <= targetMs && GetTime().RealtimeSinceStartup() - arrived < afterSeekTimeoutSeconds) {
    co_await engine::NextFrame();
  }
  isAfterSeekRunning = false;
}

}  // namespace marvisto
