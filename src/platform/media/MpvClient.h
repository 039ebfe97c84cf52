#pragma once

#include <mpv/client.h>

#include <QObject>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace marvisto {

// One libmpv handle whose events are handed, one by one, to a handler on the main thread. mpv
// wakes us on its own threads, so the wakeup only queues a drain.
class MpvClient {
 public:
  using Options = std::vector<std::pair<std::string, std::string>>;
  // Gets every event but log lines, which go to the log.
  using EventHandler = std::function<void(const mpv_event& event)>;

  // What every handle of ours starts with: no user files, scripts or link resolvers, exact seeks,
  // and a file that opens paused and stays open at its end.
  static Options BaseOptions();
  // A time in ms as the seconds mpv's commands take.
  static std::string SecondsText(double timeMs);

  MpvClient(const Options& options, EventHandler onEvent);
  ~MpvClient();
  MpvClient(const MpvClient&) = delete;
  MpvClient& operator=(const MpvClient&) = delete;

  mpv_handle* Handle() const { return handle; }

  // Runs a step on the main thread later; dropped if this client is gone by then.
  void Post(std::function<void()> step);

  void Observe(std::uint64_t id, const char* property, mpv_format format);
  // Returns the new entry's id, or none when mpv refused the command or the source did not pass
  // MediaSourceGate (said in the log).
  std::optional<std::int64_t> LoadFile(const std::string& pathOrUrl, const std::string& fileOptions = {});
  // A device or generated feed the platform listed itself ("av://v4l2:/dev/video0"); never a
  // source that came from outside.
  std::optional<std::int64_t> LoadLiveSource(const std::string& address);
  void CommandAsync(std::uint64_t replyId, const std::vector<std::string>& arguments);

  // Without waiting: mpv's core may itself be waiting for the stage, on this thread, to draw a
  // frame. Requests still run in the order they were made, commands included.
  void SetFlag(const char* property, bool value);
  void SetDouble(const char* property, double value);
  // Waits until mpv has taken it and every request before it: for a setting the next synchronous
  // call (loading a file) must see.
  void SetFlagNow(const char* property, bool value);
  void SetStringNow(const char* property, const char* value);
  // The value comes as a property reply with this id.
  void GetDoubleAsync(std::uint64_t replyId, const char* property);
  std::optional<double> GetDouble(const char* property) const;
  std::optional<std::int64_t> GetInt(const char* property) const;
  std::optional<bool> GetFlag(const char* property) const;

 private:
  std::optional<std::int64_t> Load(const std::string& pathOrUrl, const std::string& fileOptions);
  static void Wakeup(void* client);
  void ScheduleDrain();
  void Drain();

  mpv_handle* handle = nullptr;
  EventHandler onEvent;
  QObject mainThread;
  std::atomic<bool> drainScheduled = false;
  // Lets a drain notice that a handler destroyed this client.
  std::shared_ptr<int> alive = std::make_shared<int>();
};

}  // namespace marvisto
