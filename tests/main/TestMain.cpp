#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <clocale>

// Every test program gets a QApplication: widgets, timers and queued calls need one. Headless
// unless the program was registered for the test command's X display.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qgetenv("QT_QPA_PLATFORM") == "xcb" && !qEnvironmentVariableIsEmpty("MARVISTO_TEST_DISPLAY")) {
    qputenv("DISPLAY", qgetenv("MARVISTO_TEST_DISPLAY"));
  }
  testing::InitGoogleMock(&argc, argv);
  if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  QApplication application(argc, argv);
  // The media engine refuses to start unless numbers are formatted the C way.
  std::setlocale(LC_NUMERIC, "C");
  return RUN_ALL_TESTS();
}
