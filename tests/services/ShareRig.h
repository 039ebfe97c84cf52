#pragma once

#include <QLineEdit>
#include <QWidget>
#include <memory>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

#include "ModalPanelRig.h"
#include "model/Cuevane.h"
#include "platform/net/WebClient.h"
#include "platform/sys/DesktopMobileBridge.h"
#include "services/ModalPanelLog.h"
#include "services/ShareCuevaneController.h"
#include "services/WWWFileUploadHandler.h"
#include "support/LogRecorder.h"
#include "support/LoopbackWebService.h"
#include "support/RecordingDesktop.h"
#include "support/ScratchFolder.h"

namespace marvisto {

// The phone's share sheet as the Android side would take a link.
class RecordingBridge : public MobileBridge {
 public:
  bool Available() const override { return true; }
  void ShareText(const std::string& subject, const std::string& text) override {
    if (fails) throw std::runtime_error("No activity found to handle the intent.");
    shared.emplace_back(subject, text);
  }

  std::vector<std::pair<std::string, std::string>> shared;
  bool fails = false;
};

// The share controller of the desktop on a modal panel that also shows logged errors, talking to
// the loopback service in one of its modes. The rig answers every request the panel shows with
// its last button, as a user pressing OK would, and keeps what was shown.
class ShareRig {
 public:
  explicit ShareRig(const std::string& mode, bool mobile = false, int timeoutMs = 10000, int deadlineMs = 30000);

  // Runs frames until the share has ended and the panel has nothing more to show.
  void RunToEnd();
  int TimesShown(const std::string& message) const;
  void ShareByEmail(const std::string& address, const std::string& message = {});
  void ShareAsLink();

  LogRecorder log;
  LoopbackWebService service;
  DeploymentSettings settings;
  ScratchFolder folder;
  QWidget sharePanel;
  ModalPanelRig modal;
  PlatformCheck platform;
  WebClient client;
  RecordingDesktop desktop;
  DesktopMobileBridge desktopBridge;
  RecordingBridge phoneBridge;
  QLineEdit* address;
  QLineEdit* messageField;
  std::shared_ptr<Cuevane> document;
  WWWFileUploadHandler& uploadHandler;
  ShareCuevaneController& controller;
  std::vector<std::string> shown;
  // The tallest the panel's body grew for any of them.
  float tallestPanelBody = 0;
  std::vector<ShareData> completed;

 private:
  void AnswerPanel();
};

}  // namespace marvisto
