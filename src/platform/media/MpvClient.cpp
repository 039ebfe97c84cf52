/*
 * Runs one mpv instance and brings its events to the main thread. Commands and property reads go
 * out asynchronously under a reply id the caller picks, and their answers come back as events that
 * EntryIdOf, DoubleOf and IntOf take apart. mpv's wakeup callback schedules Drain in the Qt event
 * loop; Drain empties the queue, logs mpv's own messages and passes the rest to onEvent. LoadFile
 * asks MediaSourceGate first, LoadLiveSource does not.
 */
#include "platform/media/MpvClient.h"

#include <array>
#include <charconv>
#include <clocale>
#include <stdexcept>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/media/MediaSourceGate.h"
#include "platform/media/VideoDecoding.h"
#include "platform/net/ExtraTrust.h"

namespace marvisto {
namespace {

// The pointers refer into arguments, which must outlive the result unchanged. mpv finds the end of
// the list by the closing null.
std::vector<const char*> CommandLine(const std::vector<std::string>& arguments) {
  std::vector<const char*> line;
  line.reserve(arguments.size() + 1);
  for (const auto& argument : arguments) line.push_back(argument.c_str());
  line.push_back(nullptr);
  return line;
}

// mpv refuses to start unless numbers are formatted the C way, and QApplication resets the locale.
void EnsureCNumericLocale() {
  const char* current = std::setlocale(LC_NUMERIC, nullptr);
  if (current && std::string_view(current) == "C") return;
  std::setlocale(LC_NUMERIC, "C");
}

std::optional<std::int64_t> EntryIdOfNode(const mpv_node& result) {
  if (result.format != MPV_FORMAT_NODE_MAP) return std::nullopt;
  const mpv_node_list* map = result.u.list;
  for (int i = 0; i < map->num; ++i) {
    if (std::string_view(map->keys[i]) == "playlist_entry_id" && map->values[i].format == MPV_FORMAT_INT64) {
      return map->values[i].u.int64;
    }
  }
  return std::nullopt;
}

// The format is compared because mpv reports an unavailable property with MPV_FORMAT_NONE, whose
// data must not be read as a value.
const void* PropertyData(const mpv_event& reply, mpv_format format) {
  if (reply.error < 0 || !reply.data) return nullptr;
  const auto& property = *static_cast<const mpv_event_property*>(reply.data);
  return property.format == format ? property.data : nullptr;
}

// A refused source is named in the log on one line, whatever it holds.
std::string OneLine(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  }
  return text;
}

void LogMessage(const mpv_event_log_message& message) {
  std::string text = message.text;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  Log::Warning(std::string("mpv ") + message.prefix + ": " + text);
}

}  // namespace

// MeasureMediaDurationMs starts from these options too, so a change here reaches it as well. idle
// keeps mpv running with no file loaded, and pause makes a loaded file wait to be played.
MpvClient::Options MpvClient::BaseOptions() {
  Options options{{"config", "no"},
          {"load-scripts", "no"},
          {"ytdl", "no"},
          {"load-unsafe-playlists", "no"},
          {"hr-seek", "yes"},
          // Without a GPU's video device no interop could work: none is tried, so no missing
          // driver speaks up.
          {"gpu-hwdec-interop", VideoDecoding::DeviceOffered() ? "auto" : "no"},
          {"keep-open", "yes"},
          {"idle", "yes"},
          {"pause", "yes"},
          {"osc", "no"},
          // mpv's built-in Lua scripts, each a Lua state of its own in every player, started at once.
          {"load-stats-overlay", "no"},
          {"load-osd-console", "no"},
          {"load-auto-profiles", "no"},
          {"input-default-bindings", "no"},
          {"terminal", "no"},
          {"tls-verify", "yes"},
          // What a file or a link pulls in through FFmpeg (playlists, segments) stays with files and the web.
          {"stream-lavf-o", "protocol_whitelist=[" + std::string(MediaSourceGate::protocolWhitelist) + "]"},
          {"demuxer-lavf-o", "protocol_whitelist=[" + std::string(MediaSourceGate::protocolWhitelist) + "]"}};
  if (const std::optional<std::string> authorities = ExtraTrust::MediaCaFile()) {
    options.emplace_back("tls-ca-file", *authorities);
  }
  return options;
}

// 1234.5 ms becomes "1.2345". to_chars ignores the locale, so the decimal mark is a point, and its
// shortest form of a double fits well within 32 characters.
std::string MpvClient::SecondsText(double timeMs) {
  std::array<char, 32> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), timeMs / 1000.0).ptr;
  return std::string(text.data(), end);
}

MpvClient::MpvClient(const Options& options, EventHandler onEvent) : onEvent(std::move(onEvent)) {
  EnsureCNumericLocale();
  handle = mpv_create();
  if (!handle) throw std::runtime_error("mpv could not be created");
  for (const auto& [name, value] : options) {
    if (mpv_set_option_string(handle, name.c_str(), value.c_str()) < 0) {
      // A rejected option is logged and startup goes on; only a failed creation or initialisation
      // throws.
      Log::Warning("mpv rejected the option " + name + "=" + value);
    }
  }
  if (mpv_initialize(handle) < 0) {
    // The destructor will not run after this throw, so the handle is destroyed here.
    mpv_terminate_destroy(handle);
    throw std::runtime_error("mpv could not be initialised");
  }
  mpv_request_log_messages(handle, "error");
  mpv_set_wakeup_callback(handle, &MpvClient::Wakeup, this);
}

MpvClient::~MpvClient() {
  // Returns only once no wakeup is running, so none can reach a half-destroyed client.
  mpv_set_wakeup_callback(handle, nullptr, nullptr);
  mpv_terminate_destroy(handle);
}

// Queued even when called from the main thread, so the step runs in a later turn of the event loop
// and never inside the caller.
void MpvClient::Post(std::function<void()> step) {
  QMetaObject::invokeMethod(&mainThread, std::move(step), Qt::QueuedConnection);
}

void MpvClient::Observe(std::uint64_t id, const char* property, mpv_format format) {
  mpv_observe_property(handle, id, property, format);
}

bool MpvClient::LoadFile(std::uint64_t replyId, const std::string& pathOrUrl, const std::string& fileOptions) {
  if (const std::optional<std::string> refusal = MediaSourceGate::Refusal(pathOrUrl)) {
    Log::Warning("'" + OneLine(pathOrUrl) + "' was not opened: " + *refusal);
    // Nothing was sent, so no reply with this id will come. True means only that the command was
    // queued; a failure to open arrives later as an event.
    return false;
  }
  Load(replyId, pathOrUrl, fileOptions);
  return true;
}

// Leaves out MediaSourceGate, which would refuse a device address. Sources from outside belong in
// LoadFile.
void MpvClient::LoadLiveSource(std::uint64_t replyId, const std::string& address) { Load(replyId, address, {}); }

void MpvClient::Load(std::uint64_t replyId, const std::string& pathOrUrl, const std::string& fileOptions) {
  std::vector<std::string> arguments{"loadfile", pathOrUrl, "replace"};
  if (!fileOptions.empty()) arguments.push_back(fileOptions);
  CommandAsync(replyId, arguments);
}

void MpvClient::CommandAsync(std::uint64_t replyId, const std::vector<std::string>& arguments) {
  auto line = CommandLine(arguments);
  mpv_command_async(handle, replyId, line.data());
}

void MpvClient::SetFlag(const char* property, bool value) {
  // mpv reads a flag as an int, so the address of a bool would not do. It copies the value before
  // returning, which lets a local be passed. The reply id 0 is shared by these setters.
  int flag = value ? 1 : 0;
  mpv_set_property_async(handle, 0, property, MPV_FORMAT_FLAG, &flag);
}

void MpvClient::SetDouble(const char* property, double value) {
  mpv_set_property_async(handle, 0, property, MPV_FORMAT_DOUBLE, &value);
}

void MpvClient::SetString(const char* property, const char* value) {
  // For strings mpv expects the address of the char pointer, not the pointer itself.
  mpv_set_property_async(handle, 0, property, MPV_FORMAT_STRING, &value);
}

// Blocks until the requests queued earlier are done, so this value cannot be overtaken by an older
// asynchronous one, and is itself set on return.
void MpvClient::SetStringAndWait(const char* property, const char* value) {
  mpv_wait_async_requests(handle);
  mpv_set_property_string(handle, property, value);
}

void MpvClient::GetDoubleAsync(std::uint64_t replyId, const char* property) {
  mpv_get_property_async(handle, replyId, property, MPV_FORMAT_DOUBLE);
}

void MpvClient::GetIntAsync(std::uint64_t replyId, const char* property) {
  mpv_get_property_async(handle, replyId, property, MPV_FORMAT_INT64);
}

// Reads the reply to loadfile. The id is the one mpv's start and end events carry, which tells
// this load from earlier ones.
std::optional<std::int64_t> MpvClient::EntryIdOf(const mpv_event& reply) {
  if (reply.event_id != MPV_EVENT_COMMAND_REPLY || reply.error < 0 || !reply.data) return std::nullopt;
  return EntryIdOfNode(static_cast<const mpv_event_command*>(reply.data)->result);
}

// Meant for property events only, as the event's type is not checked. The value is copied out
// because mpv reuses the event's memory at the next wait.
std::optional<double> MpvClient::DoubleOf(const mpv_event& reply) {
  const void* data = PropertyData(reply, MPV_FORMAT_DOUBLE);
  if (!data) return std::nullopt;
  return *static_cast<const double*>(data);
}

std::optional<std::int64_t> MpvClient::IntOf(const mpv_event& reply) {
  const void* data = PropertyData(reply, MPV_FORMAT_INT64);
  if (!data) return std::nullopt;
  return *static_cast<const std::int64_t*>(data);
}

// mpv calls this on a thread of its own and forbids calls into its API from here, so it only
// schedules.
void MpvClient::Wakeup(void* client) { static_cast<MpvClient*>(client)->ScheduleDrain(); }

void MpvClient::ScheduleDrain() {
  // A burst of wakeups leads to one queued drain.
  if (drainScheduled.exchange(true)) return;
  QMetaObject::invokeMethod(
      &mainThread,
      [this] {
        // Cleared before draining: an event that arrives while Drain is ending then schedules
        // another run. Cleared afterwards, its wakeup would be dropped and the event left waiting.
        drainScheduled = false;
        Drain();
      },
      Qt::QueuedConnection);
}

void MpvClient::Drain() {
  // The handler may destroy this client. The weak pointer sits on the stack and outlives it, so
  // the check after onEvent can end the loop before handle is touched again.
  const std::weak_ptr<int> watch = alive;
  while (true) {
    // A timeout of 0 returns at once, with MPV_EVENT_NONE when the queue is empty, so the main
    // thread never waits here.
    const mpv_event* event = mpv_wait_event(handle, 0);
    if (event->event_id == MPV_EVENT_NONE) return;
    if (event->event_id == MPV_EVENT_LOG_MESSAGE) {
      LogMessage(*static_cast<const mpv_event_log_message*>(event->data));
      continue;
    }
    onEvent(*event);
    if (watch.expired()) return;
  }
}

}  // namespace marvisto
