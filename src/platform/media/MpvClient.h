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
  // Nothing here waits for mpv's core: it may itself be waiting for the stage, on this thread, to
  // draw a frame, or be stuck opening a sound server. Requests run in the order they were made.
  // The new entry's id comes with the command reply (EntryIdOf). False, and nothing asked, when
  // the source did not pass MediaSourceGate (said in the log).
  bool LoadFile(std::uint64_t replyId, const std::string& pathOrUrl, const std::string& fileOptions = {});
  // A device or generated feed the platform listed itself ("av://v4l2:/dev/video0"); never a
  // source that came from outside.
  void LoadLiveSource(std::uint64_t replyId, const std::string& address);
  void CommandAsync(std::uint64_t replyId, const std::vector<std::string>& arguments);
  void SetFlag(const char* property, bool value);
  void SetDouble(const char* property, double value);
  void SetString(const char* property, const char* value);
  // Waits until mpv has taken it and every request before it: only where libmpv's own next call
  // waits for the core in any case.
  void SetStringAndWait(const char* property, const char* value);
  // The values come as property replies with these ids.
  void GetDoubleAsync(std::uint64_t replyId, const char* property);
  void GetIntAsync(std::uint64_t replyId, const char* property);

  // The playlist entry a loadfile reply names, or none when it failed.
  static std::optional<std::int64_t> EntryIdOf(const mpv_event& reply);
  // The value of a property reply, or none when mpv had none of that kind.
  static std::optional<double> DoubleOf(const mpv_event& reply);
  static std::optional<std::int64_t> IntOf(const mpv_event& reply);

 private:
  void Load(std::uint64_t replyId, const std::string& pathOrUrl, const std::string& fileOptions);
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
