/*
 * Sends feedback and web page requests through a help handler and checks which addresses reach the
 * recording desktop. When the settings hold no address, the handler speaks through the modal panel
 * instead, although the test hands it no reference to that panel.
 */
#include <gtest/gtest.h>

#include "ModalPanelRig.h"
#include "platform/sys/DeploymentSettings.h"
#include "services/HelpPanelHandler.h"
#include "support/RecordingDesktop.h"

namespace marvisto {
namespace {

TEST(HelpPanel, OffersTheDemoFeedbackByEmailAndTheProductPageFromTheSettings) {
  ModalPanelRig modal;
  RecordingDesktop desktop;
  const DeploymentSettings settings{.feedbackAddress = "feedback@marvisto.example.org",
                                    .productWebPage = "https://marvisto.example.org/"};
  HelpPanelHandler help(desktop, settings);
  int demos = 0;
  help.demoVideoHandler = [&] { ++demos; };
  help.PlayDemoVideo();
  help.SendFeedback();
  help.DirectToWebsite();
  EXPECT_EQ(demos, 1);
  ASSERT_EQ(desktop.opened.size(), 2U);
  EXPECT_EQ(desktop.opened[0], "mailto:feedback@marvisto.example.org?subject=Marvisto%20feedback");
  EXPECT_EQ(desktop.opened[1], "https://marvisto.example.org/");
  EXPECT_FALSE(modal.panel.Showing());
}

TEST(HelpPanel, SaysWhatIsNotSetUp) {
  ModalPanelRig modal;
  RecordingDesktop desktop;
  // No field is given, so both requests must end in a message and leave the desktop's list empty.
  const DeploymentSettings settings;
  HelpPanelHandler help(desktop, settings);
  help.SendFeedback();
  EXPECT_EQ(modal.Message(), "Feedback by e-mail is not set up on this computer.");
  // The first message has to be closed here, as a further request would wait behind it and
  // Message() would still read the old text.
  modal.panel.Confirm();
  help.DirectToWebsite();
  EXPECT_EQ(modal.Message(), "The product's web page is not set up on this computer.");
  EXPECT_TRUE(desktop.opened.empty());
}

TEST(HelpPanel, AnAddressCannotAddFieldsToTheFeedbackMessage) {
  // The question mark inside the address becomes %3F, so the one bare question mark starts the
  // handler's own subject field. Left as it is, it would let bcc be read as a field of the mail.
  EXPECT_EQ(HelpPanelHandler::FeedbackUrl("a@b.org?bcc=x@y.org"),
            "mailto:a@b.org%3Fbcc=x@y.org?subject=Marvisto%20feedback");
}

}  // namespace
}  // namespace marvisto
