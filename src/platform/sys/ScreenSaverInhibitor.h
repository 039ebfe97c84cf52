#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/sys/DisplaySleep.h"

namespace marvisto {

// Keeps the display awake through the desktop's screen saver service on the session bus. Where no
// bus or no such service is there, it does nothing and says nothing: the display sleeps as set.
class ScreenSaverInhibitor : public QObject, public DisplaySleep {
  Q_OBJECT

 public:
  // The name and reason the desktop shows for the inhibition.
  ScreenSaverInhibitor(QString applicationName, QString reason);
  ~ScreenSaverInhibitor() override;

  void SetSleepTimeout(Timeout timeout) override;
  bool Inhibited() const { return cookie.has_value(); }

 private:
  void Inhibit();
  void UnInhibit();

  QString applicationName;
  QString reason;
  bool wanted = false;
  bool requestPending = false;
  std::optional<std::uint32_t> cookie;
};

}  // namespace marvisto
