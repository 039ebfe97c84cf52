/*
 * Checks two effects at their separate moments: close buttons get their size when the handler is
 * created, while a full-screen desktop app goes windowed only at the first tick. The window is
 * replaced by callbacks that read the case and record the requested size.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/engine/ManualClock.h"
#include "platform/engine/Scene.h"
#include "screens/PlatformCheck.h"
#include "screens/PlatformUISetupHandler.h"

namespace marvisto {
namespace {

struct Case {
  RuntimePlatform platform;
  bool fullScreen;
  std::optional<QSize> windowedTo;
  QSize closeButton;
};

TEST(PlatformUISetupHandlerTest, ClosesAreTouchSizedOnPhonesAndADesktopStartsInAWindow) {
  const Case cases[] = {{RuntimePlatform::LinuxPlayer, true, QSize(1024, 768), QSize(20, 20)},
                        {RuntimePlatform::LinuxPlayer, false, std::nullopt, QSize(20, 20)},
                        {RuntimePlatform::Android, true, std::nullopt, QSize(75, 75)}};
  for (const Case& c : cases) {
    const PlatformCheck platformCheck({c.platform}, c.platform);
    QWidget panel;
    auto* close = new QPushButton(&panel);
    close->resize(20, 20);
    // Stays empty unless showWindowed is called, so comparing it with the case also proves that no
    // call came.
    std::optional<QSize> windowedTo;
    engine::Scene scene{"editor", std::make_shared<engine::ManualClock>()};
    scene.Add<PlatformUISetupHandler>(
        platformCheck, std::vector<QWidget*>{close, nullptr},
        PlatformUISetupHandler::AppWindow{
            .isFullScreen = [&c] { return c.fullScreen; },
            .showWindowed = [&](int width, int height) { windowedTo = QSize(width, height); }});
    EXPECT_EQ(close->size(), c.closeButton) << "at creation";
    EXPECT_FALSE(windowedTo) << "not before start";
    scene.Tick();
    EXPECT_EQ(windowedTo, c.windowedTo);
  }
}

}  // namespace
}  // namespace marvisto
