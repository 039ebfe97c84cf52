/*
 * Checks the editor's menus as one set of named states of which at most one is open, together with
 * the side buttons marked for them. Opening a menu closes the one before it, marks its button if
 * it has one and announces both changes. The mark dialogue also changes its side margins, and the
 * share menu raises a flag about keyboard use. Escape depends on the platform: it does nothing on
 * the desktop, while on a phone it closes menus and leaves full screen. The fixture ticks the
 * scene once, so its tests begin with the video selection open.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "screens/EditorUIControl.h"
#include "screens/FullScreenHandler_Holo.h"
#include "screens/PlatformCheck.h"

namespace marvisto {
namespace {

class EditorUIControlTest : public testing::Test {
 protected:
  // The platform is a parameter so that the phone fixture below can reuse everything else here.
  explicit EditorUIControlTest(PlatformCheck platform = {{RuntimePlatform::LinuxPlayer}, RuntimePlatform::LinuxPlayer})
      : platformCheck(std::move(platform)) {
    // Anchors at opposite corners make the offsets margins from the parent's edges. The vertical
    // margins, 12 and 8, differ from the dialogue's side margins, so a reset that overwrites them
    // is noticed.
    markPanel.anchorMin = {0, 0};
    markPanel.anchorMax = {1, 1};
    markPanel.SetOffsetMin({0, 12});
    markPanel.SetOffsetMax({0, -8});
    control.SetMenuPanel(EditorUIControl::showFilePanel, &filePanel);
    control.fullscreenHandler = &fullscreen;
    scene.Tick();
  }

  // The open menus come in the order of the control's own parameter list. Comparing the whole
  // vector also proves that no other menu is open.
  std::vector<std::string_view> OpenMenus() const {
    std::vector<std::string_view> open;
    for (std::string_view parameter : EditorUIControl::menuParameters) {
      if (control.MenuState(parameter)) open.push_back(parameter);
    }
    return open;
  }

  std::vector<bool> MarkedButtons() const {
    return {control.SideButtonMarked(0), control.SideButtonMarked(1), control.SideButtonMarked(2)};
  }

  PlatformCheck platformCheck;
  QWidget root;
  // The panel is a child of the root but also a member. Being declared after the root, it is
  // destroyed first and leaves its parent, so the root does not delete it again.
  QWidget filePanel{&root};
  // These buttons belong to the root, which deletes them; the vector only points at them.
  std::vector<QWidget*> sideButtons{new QPushButton(&root), new QPushButton(&root), new QPushButton(&root)};
  RectTransform markPanel{"mark confirmation"};
  engine::Scene scene{"editor", std::make_shared<engine::ManualClock>()};
  EditorUIControl& control = scene.Add<EditorUIControl>(platformCheck, sideButtons, &markPanel);
  RectTransform videoContainer{"videoContainer"};
  RectTransform bottomPanel{"bottomPanel"};
  RectTransform markerPanel{"markerAndTimestampPanel"};
  QWidget overlay;
  CanvasGroup overlayGroup{overlay};
  FullScreenHandler_Holo& fullscreen =
      scene.Add<FullScreenHandler_Holo>(FullScreenHandler_Holo::Rects{videoContainer, bottomPanel, markerPanel},
                                        overlayGroup, FullScreenHandler_Holo::Background{});
};

TEST_F(EditorUIControlTest, OpensTheVideoSelectionAtStart) {
  EXPECT_EQ(OpenMenus(), std::vector<std::string_view>{EditorUIControl::showSelectVideoPanel});
}

TEST_F(EditorUIControlTest, TheFileButtonTogglesItsMenuAndMarksItself) {
  control.ShowFilePanel();
  EXPECT_EQ(OpenMenus(), std::vector<std::string_view>{EditorUIControl::showFilePanel});
  EXPECT_EQ(MarkedButtons(), (std::vector<bool>{true, false, false}));
  // The root itself is never shown, so a plain visibility check would be false in any case. This
  // one asks whether the panel would show if the root did.
  EXPECT_TRUE(filePanel.isVisibleTo(&root));
  control.ShowFilePanel();
  EXPECT_TRUE(OpenMenus().empty());
  EXPECT_EQ(MarkedButtons(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(filePanel.isVisibleTo(&root));
}

TEST_F(EditorUIControlTest, AddWhileTheFileMenuIsOpenSwitchesToAdd) {
  control.ShowFilePanel();
  control.ShowAddPanel();
  // The file menu is not closed by hand here; opening the add menu has to do that and move the
  // mark from the first button to the second.
  EXPECT_EQ(OpenMenus(), std::vector<std::string_view>{EditorUIControl::showAddPanel});
  EXPECT_EQ(MarkedButtons(), (std::vector<bool>{false, true, false}));
}

struct OpenCase {
  std::string name;
  std::function<void(EditorUIControl&)> open;
  std::string_view parameter;
  std::vector<bool> marked;
};

// GoogleTest finds this by its name and prints the case's name in a failure message, instead of
// the bytes of a struct that holds a function.
void PrintTo(const OpenCase& openCase, std::ostream* out) { *out << openCase.name; }

class EditorUIControlOpenTest : public EditorUIControlTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(EditorUIControlOpenTest, EveryMenuOpensAloneAndResetClosesIt) {
  // The help menu is opened first so that every case starts with another menu to close. It is not
  // among the cases itself.
  control.ShowHelpPanel();
  GetParam().open(control);
  EXPECT_EQ(OpenMenus(), std::vector<std::string_view>{GetParam().parameter});
  EXPECT_EQ(MarkedButtons(), GetParam().marked);
  control.ResetAllMenuStates();
  EXPECT_TRUE(OpenMenus().empty());
  EXPECT_EQ(MarkedButtons(), (std::vector<bool>{false, false, false}));
}

// The share menu marks the first button, just as the file menu does, and the add menu marks the
// second. The other menus have no side button, so for them the mark left by an earlier menu must
// be gone.
INSTANTIATE_TEST_SUITE_P(Menus, EditorUIControlOpenTest,
                         testing::Values(OpenCase{"File",
                                                  [](EditorUIControl& c) { c.ShowFilePanel(); },
                                                  EditorUIControl::showFilePanel,
                                                  {true, false, false}},
                                         OpenCase{"Add",
                                                  [](EditorUIControl& c) { c.ShowAddPanel(); },
                                                  EditorUIControl::showAddPanel,
                                                  {false, true, false}},
                                         OpenCase{"Share",
                                                  [](EditorUIControl& c) { c.ShowCVNSharePanel(); },
                                                  EditorUIControl::showCVNSharePanel,
                                                  {true, false, false}},
                                         OpenCase{"Unsaved",
                                                  [](EditorUIControl& c) { c.ShowUnsavedPanel(); },
                                                  EditorUIControl::showUnsavedPanel,
                                                  {false, false, false}},
                                         OpenCase{"Playlist",
                                                  [](EditorUIControl& c) { c.ShowPlaylistPanel(); },
                                                  EditorUIControl::showPlaylistPanel,
                                                  {false, false, false}},
                                         OpenCase{"SelectVideo",
                                                  [](EditorUIControl& c) { c.ShowSelectVideoPanel(); },
                                                  EditorUIControl::showSelectVideoPanel,
                                                  {false, false, false}},
                                         OpenCase{"MarkDialogue",
                                                  [](EditorUIControl& c) { c.ShowMarkConfirmDialogue(false); },
                                                  EditorUIControl::showMarkConfirmDialogue,
                                                  {false, false, false}}),
                         [](const testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

TEST_F(EditorUIControlTest, TheShareMenuTellsTheStepButtonsATextFieldHasTheKeyboard) {
  bool inputFieldIsInUse = false;
  // The control is given the address of the flag and writes through it, so the flag must stay
  // alive while the menu is used.
  control.inputFieldIsInUse = &inputFieldIsInUse;
  control.ShowCVNSharePanel();
  EXPECT_TRUE(inputFieldIsInUse);
}

TEST_F(EditorUIControlTest, TheMarkDialogueIsNarrowOrWideAndResetMakesItWideKeepingItsHeight) {
  // Narrow means a margin of 100 on both sides and wide one of 30. The right margin is negative
  // because it is measured inwards from the parent's right edge.
  control.ShowMarkConfirmDialogue(true);
  EXPECT_FLOAT_EQ(markPanel.OffsetMin().x, 100);
  EXPECT_FLOAT_EQ(markPanel.OffsetMax().x, -100);
  control.ShowMarkConfirmDialogue(false);
  EXPECT_FLOAT_EQ(markPanel.OffsetMin().x, 30);
  EXPECT_FLOAT_EQ(markPanel.OffsetMax().x, -30);
  // Made narrow again so that the reset has something to undo; after a wide dialogue the check for
  // 30 would pass without it.
  control.ShowMarkConfirmDialogue(true);
  control.ResetAllMenuStates();
  EXPECT_FLOAT_EQ(markPanel.OffsetMin().x, 30);
  EXPECT_FLOAT_EQ(markPanel.OffsetMin().y, 12);
  EXPECT_FLOAT_EQ(markPanel.OffsetMax().y, -8);
}

TEST_F(EditorUIControlTest, MenuChangesAreAnnouncedForTheSlideAnimations) {
  std::vector<std::string> changes;
  control.onMenuStateChanged.AddListener(
      [&](std::string_view parameter, bool open) { changes.push_back(std::string(parameter) + (open ? "+" : "-")); });
  control.ShowAddPanel();
  // The video selection was open from the start, so its closing is announced first and the opening
  // second. Menus that were closed already are not announced.
  EXPECT_EQ(changes, (std::vector<std::string>{"ShowSelectVideoPanel-", "ShowAddPanel+"}));
}

TEST_F(EditorUIControlTest, OnDesktopEscapeLeavesTheMenusAsTheyAre) {
  // Full screen and an open menu are both set up, so the test would notice if Escape acted on
  // either of them.
  fullscreen.EnterFullScreen();
  control.ShowFilePanel();
  control.HandleEscape();
  EXPECT_EQ(OpenMenus(), std::vector<std::string_view>{EditorUIControl::showFilePanel});
  EXPECT_TRUE(fullscreen.IsFullScreen());
}

class EditorUIControlOnPhoneTest : public EditorUIControlTest {
 protected:
  // Android is given both as the platform looked for and as the one running.
  EditorUIControlOnPhoneTest() : EditorUIControlTest({{RuntimePlatform::Android}, RuntimePlatform::Android}) {}
};

TEST_F(EditorUIControlOnPhoneTest, EscapeClosesAllButTheMarkDialogueAndLeavesFullScreen) {
  fullscreen.EnterFullScreen();
  control.ShowFilePanel();
  // One Escape does both things here: it closes the file menu with its mark and also leaves full
  // screen.
  control.HandleEscape();
  EXPECT_TRUE(OpenMenus().empty());
  EXPECT_EQ(MarkedButtons(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(fullscreen.IsFullScreen());

  // The dialogue is opened narrow so that the effect of Escape on it can be seen: it stays open,
  // but its margins go from 100 back to 30.
  control.ShowMarkConfirmDialogue(true);
  control.HandleEscape();
  EXPECT_EQ(OpenMenus(), std::vector<std::string_view>{EditorUIControl::showMarkConfirmDialogue});
  EXPECT_FLOAT_EQ(markPanel.OffsetMin().x, 30);
  EXPECT_FALSE(fullscreen.IsFullScreen());
}

}  // namespace
}  // namespace marvisto
