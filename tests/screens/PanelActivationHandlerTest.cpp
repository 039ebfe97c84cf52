/*
 * Drives the handler through its open and close calls and judges the outcome from panel positions
 * alone: a panel counts as shown when it sits at (0, 0). The fixture owns five panels and two
 * address fields, parks the panels at hiddenY, and hands them to the handler, which moves and
 * clears them in place.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <array>
#include <functional>

#include "platform/ui/RectTransform.h"
#include "screens/PanelActivationHandler.h"

namespace marvisto {
namespace {

class PanelActivationHandlerTest : public testing::Test {
 protected:
  void SetUp() override {
    for (RectTransform& panel : panels) panel.anchoredPosition = {0, PanelActivationHandler::hiddenY};
  }

  // Index of the shown panel, or -1 when none sits at (0, 0).
  int Shown() const {
    // Two or more panels at the origin give -2, so an overlap fails both against an index and
    // against -1.
    int shown = -1;
    for (int i = 0; i < static_cast<int>(panels.size()); ++i) {
      if (panels[i].anchoredPosition == Vector2{0, 0}) shown = shown == -1 ? i : -2;
    }
    return shown;
  }

  std::array<RectTransform, 5> panels{RectTransform{"file"}, RectTransform{"elements"}, RectTransform{"unsaved"},
                                      RectTransform{"openVideo"}, RectTransform{"share"}};
  QLineEdit localAddress{"clip.mp4"};
  QLineEdit urlAddress{"https://example.org/clip.mp4"};
  // Declared last because members are built in order and the handler is bound to the panels and
  // fields above.
  PanelActivationHandler handler{{panels[0], panels[1], panels[2], panels[3], panels[4], &localAddress, &urlAddress}};
};

TEST_F(PanelActivationHandlerTest, EachOpenShowsItsPanelAlone) {
  const std::array<std::function<void()>, 5> opens{
      [this] { handler.OpenFilePanel(); }, [this] { handler.OpenElementsPanel(); },
      [this] { handler.OpenUnsavedChangesPanel(); }, [this] { handler.OpenVideoPanel(); },
      [this] { handler.OpenSharePanel(); }};
  for (int i = 0; i < static_cast<int>(opens.size()); ++i) {
    opens[i]();
    EXPECT_EQ(Shown(), i);
    for (int other = 0; other < static_cast<int>(panels.size()); ++other) {
      if (other != i) EXPECT_FLOAT_EQ(panels[other].anchoredPosition.y, PanelActivationHandler::hiddenY);
    }
  }
}

TEST_F(PanelActivationHandlerTest, ClosingTheOpenVideoPanelClearsItsAddresses) {
  handler.OpenFilePanel();
  handler.DeactivatePanels();
  EXPECT_EQ(localAddress.text(), "clip.mp4") << "the open-video panel was not shown";
  handler.OpenVideoPanel();
  // No explicit close here: opening another panel must also count as closing the video panel.
  handler.OpenElementsPanel();
  EXPECT_TRUE(localAddress.text().isEmpty());
  EXPECT_TRUE(urlAddress.text().isEmpty());
  handler.LowerElementsPanel();
  EXPECT_FLOAT_EQ(panels[1].anchoredPosition.y, PanelActivationHandler::loweredElementsY);
  // The lowered elements panel is neither hidden nor at the origin, so no panel counts as shown.
  EXPECT_EQ(Shown(), -1);
}

}  // namespace
}  // namespace marvisto
