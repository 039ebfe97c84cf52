/*
 * Checks the text that the debug overlay writes about the engine and the current video. DebugRig
 * puts the overlay into the engine's scene with a label to write to, and Shown runs one frame
 * before reading that label, since the frame is what refreshes it. The cases go from no document
 * and no video to a video with a loop, then cover toggling and the label the overlay makes for
 * itself.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QWidget>
#include <memory>
#include <string>

#include "MarkEngineRig.h"
#include "marks/CuevaneControllerDebug.h"
#include "model/Cuevane.h"

namespace marvisto {
namespace {

using test::MarkEngineRig;

std::shared_ptr<Cuevane> OneVideo(bool withLoop) {
  auto document = std::make_shared<Cuevane>();
  document->AddCollection("talk.mp4");
  document->markCollections.back().DurationSec = 20;
  if (withLoop) document->AddMarkAt("talk.mp4", MarkType::Loop, 8, 4, 20, 2);
  return document;
}

// The label is declared before rig and so outlives it; the overlay in the rig's scene holds a
// pointer to the label.
struct DebugRig {
  DebugRig() : overlay(rig.GetScene().Add<CuevaneControllerDebug>(rig.Engine(), rig.Panels(), &text)) {}
  std::string Shown() {
    rig.Frame();
    return text.text().toStdString();
  }
  QLabel text;
  MarkEngineRig rig;
  CuevaneControllerDebug& overlay;
};

TEST(CuevaneControllerDebug, SaysWhenThereIsNoDocumentOrNoVideo) {
  DebugRig debug;
  EXPECT_EQ(debug.Shown(), "GetCurrentVideoPanelHandler is null\n");
  debug.rig.Engine().SetDocument(nullptr);
  EXPECT_EQ(debug.Shown(), "No cuevane yet");
}

TEST(CuevaneControllerDebug, AVideoWithoutMarksEndsAtItsCount) {
  DebugRig debug;
  debug.rig.Load(OneVideo(false), {"talk.mp4"});
  const std::string shown = debug.Shown();
  // rfind with position 0 tests for a prefix. Together with the suffix below it leaves the lines
  // in between unchecked.
  EXPECT_EQ(shown.rfind("checks: True\nVideoReady: True  IsPlaying: False\nCurrent time: 0\n", 0), 0U) << shown;
  EXPECT_TRUE(shown.ends_with("vphTime: 0\nMark count: 0\n")) << shown;
}

TEST(CuevaneControllerDebug, ListsEachMarkWithALoopsFiredCount) {
  DebugRig debug;
  debug.rig.Load(OneVideo(true), {"talk.mp4"});
  const MarkPtr loop = debug.rig.Engine().cuevane()->GetMarks("talk.mp4")[0];
  EXPECT_TRUE(debug.Shown().ends_with("Mark count: 1\n" + loop->ToString() + "\nfiredCount: 0\n"));
}

TEST(CuevaneControllerDebug, ToggledOffItHidesItsText) {
  DebugRig debug;
  // A label starts out not visible, so without this call the first check would pass even if Toggle
  // did nothing.
  debug.text.show();
  debug.overlay.Toggle();
  debug.rig.Frame();
  EXPECT_FALSE(debug.text.isVisible());
  debug.overlay.Toggle();
  debug.rig.Frame();
  EXPECT_TRUE(debug.text.isVisible());
}

TEST(CuevaneControllerDebug, WithoutATextWidgetItCoversTheScreenInATwentiethOfItsSize) {
  QWidget screen;
  screen.resize(800, 600);
  MarkEngineRig rig;
  auto& overlay = rig.GetScene().Add<CuevaneControllerDebug>(rig.Engine(), rig.Panels(), nullptr, &screen);
  rig.Frame();
  ASSERT_NE(overlay.Overlay(), nullptr);
  // A twentieth of the height: 600 / 20 = 30. The width would give 40.
  EXPECT_EQ(overlay.Overlay()->font().pixelSize(), 30);
  EXPECT_EQ(overlay.Overlay()->geometry(), screen.rect());
  EXPECT_EQ(overlay.Overlay()->text().toStdString(), "GetCurrentVideoPanelHandler is null\n");
}

}  // namespace
}  // namespace marvisto
