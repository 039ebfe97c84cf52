#include <gtest/gtest.h>

#include <QLabel>

#include "app/ModalPanelView.h"

namespace marvisto {
namespace {

// A file name or a server's reply may hold markup; the panel shows it as the characters it is.
TEST(ModalPanelViewTest, AMessageIsShownAsPlainText) {
  ModalPanelView view;
  const QString message = QStringLiteral("<i></i><b>talk</b>.mp4 &amp;");
  view.Message()->setText(message);
  view.Message()->setWordWrap(false);
  EXPECT_GE(view.Message()->sizeHint().width(), view.Message()->fontMetrics().horizontalAdvance(message));
}

}  // namespace
}  // namespace marvisto
