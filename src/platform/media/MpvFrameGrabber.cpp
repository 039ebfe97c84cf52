/*
 * Turns a queue of frame requests into still images by driving an mpv handle of its own through
 * asynchronous events. Grab queues a request and StartNext takes the front one, seeking if its
 * file is already loaded and opening the file otherwise. The playback restart that follows
 * triggers a raw screenshot, whose reply becomes a QImage and goes to Finish. The busy flag spans
 * this whole path, and the request stays at the front of the queue until Finish pops it.
 */
#include "platform/media/MpvFrameGrabber.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/media/MpvClient.h"

namespace marvisto {
namespace {

MpvClient::Options GrabberOptions() {
  auto options = MpvClient::BaseOptions();
  options.insert(options.end(), {{"vo", "null"}, {"ao", "null"}, {"aid", "no"}, {"sid", "no"}});
  return options;
}

// The result points into the map, so it is valid only until the node's contents are freed.
const mpv_node* Field(const mpv_node& map, std::string_view key) {
  if (map.format != MPV_FORMAT_NODE_MAP) return nullptr;
  for (int i = 0; i < map.u.list->num; ++i) {
    if (key == map.u.list->keys[i]) return &map.u.list->values[i];
  }
  return nullptr;
}

// Gives 0 for a missing or non-integer field, which ImageOf rejects for the width and height.
std::int64_t IntField(const mpv_node& map, std::string_view key) {
  const mpv_node* field = Field(map, key);
  return field && field->format == MPV_FORMAT_INT64 ? field->u.int64 : 0;
}

std::optional<QImage::Format> ImageFormatOf(const mpv_node& shot) {
  const mpv_node* field = Field(shot, "format");
  if (!field || field->format != MPV_FORMAT_STRING) return std::nullopt;
  const std::string_view format = field->u.string;
  if (format == "bgr0") return QImage::Format_RGB32;
  if (format == "bgra") return QImage::Format_ARGB32;
  return std::nullopt;
}

QImage ImageOf(const mpv_node& shot) {
  const auto format = ImageFormatOf(shot);
  const mpv_node* data = Field(shot, "data");
  const auto width = IntField(shot, "w");
  const auto height = IntField(shot, "h");
  const auto stride = IntField(shot, "stride");
  if (!format || !data || data->format != MPV_FORMAT_BYTE_ARRAY || width <= 0 || height <= 0) return {};
  // Rows may be padded, so the size follows from the stride: 1080 rows of 7680 bytes need 8294400.
  // A shorter buffer gives a null image instead of a read past its end.
  if (static_cast<std::int64_t>(data->u.ba->size) < stride * height) return {};
  const QImage view(static_cast<const uchar*>(data->u.ba->data), static_cast<int>(width), static_cast<int>(height),
                    static_cast<qsizetype>(stride), *format);
  // The view borrows mpv's buffer, which is freed with the node.
  return view.copy();
}

}  // namespace

MpvFrameGrabber::MpvFrameGrabber()
    : client(std::make_unique<MpvClient>(GrabberOptions(), [this](const mpv_event& event) { OnEvent(event); })) {}

// Defined here because the header only forward-declares MpvClient, and unique_ptr needs the full
// type to delete it.
MpvFrameGrabber::~MpvFrameGrabber() = default;

void MpvFrameGrabber::Grab(const std::string& pathOrUrl, double timeMs, MediaPlayer::FrameCallback done) {
  // mpv counts negative times from the end.
  requests.push_back({pathOrUrl, std::max(timeMs, 0.0), std::move(done)});
  StartNext();
}

void MpvFrameGrabber::OnEvent(const mpv_event& event) {
  switch (event.event_id) {
    case MPV_EVENT_START_FILE:
      startedEntryId = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
      return;
    case MPV_EVENT_FILE_LOADED:
      if (!busy || startedEntryId != entryId) return;
      loaded = true;
      awaitingRestart = true;
      return;
    case MPV_EVENT_END_FILE: OnFileEnded(event); return;
    case MPV_EVENT_COMMAND_REPLY: OnCommandReply(event); return;
    case MPV_EVENT_PLAYBACK_RESTART:
      // Cleared at the first restart, so one load or seek asks for one screenshot.
      if (!awaitingRestart) return;
      awaitingRestart = false;
      client->CommandAsync(NextReplyId(shotReplyId), {"screenshot-raw", "video"});
      return;
    default: return;
  }
}

void MpvFrameGrabber::OnCommandReply(const mpv_event& event) {
  if (!busy) return;
  if (event.reply_userdata == loadReplyId) {
    entryId = MpvClient::EntryIdOf(event);
    if (!entryId) Finish({});
    return;
  }
  if (event.reply_userdata == shotReplyId) {
    Finish(event.error < 0 ? QImage() : ImageOf(static_cast<const mpv_event_command*>(event.data)->result));
    return;
  }
  if (event.reply_userdata != seekReplyId) return;
  if (event.error < 0) {
    Finish({});
    return;
  }
  // Set only once mpv accepts the seek, so an earlier restart is not taken for this request's
  // frame.
  awaitingRestart = true;
}

void MpvFrameGrabber::OnFileEnded(const mpv_event& event) {
  const auto& ended = *static_cast<const mpv_event_end_file*>(event.data);
  if (ended.playlist_entry_id != entryId || ended.reason != MPV_END_FILE_REASON_ERROR) return;
  loaded = false;
  loadedPath.clear();
  // When idle there may be no request at all, and Finish needs one at the front.
  if (busy) Finish({});
}

void MpvFrameGrabber::StartNext() {
  if (busy || requests.empty()) return;
  busy = true;
  awaitingRestart = false;
  const Request& request = requests.front();
  if (loaded && loadedPath == request.pathOrUrl) {
    client->CommandAsync(NextReplyId(seekReplyId), {"seek", MpvClient::SecondsText(request.timeMs), "absolute+exact"});
    return;
  }
  // Opening at the time makes the first frame shown the one asked for.
  loaded = false;
  loadedPath = request.pathOrUrl;
  entryId.reset();
  if (client->LoadFile(NextReplyId(loadReplyId), request.pathOrUrl, "start=" + MpvClient::SecondsText(request.timeMs))) return;
  loadedPath.clear();
  // Posted to keep the callback out of Grab; busy stays true meanwhile, so new requests queue
  // behind this one.
  client->Post([this] { Finish({}); });
}

// All slots share one counter, so a late reply matches nothing once its slot is renewed: after
// shot 2 and seek 3, the next shot waits for 4.
std::uint64_t MpvFrameGrabber::NextReplyId(std::uint64_t& slot) {
  slot = ++lastReplyId;
  return slot;
}

void MpvFrameGrabber::Finish(const QImage& frame) {
  auto done = std::move(requests.front().done);
  requests.pop_front();
  busy = false;
  awaitingRestart = false;
  StartNext();
  // Last, because the callback may destroy this grabber.
  if (done) done(frame);
}

// Waits for mpv's core: for tests, never for a handle a stage draws.
QImage MpvFrameGrabber::Screenshot(mpv_handle* handle) {
  const char* command[] = {"screenshot-raw", "video", nullptr};
  mpv_node shot;
  if (mpv_command_ret(handle, command, &shot) < 0) return {};
  QImage frame = ImageOf(shot);
  mpv_free_node_contents(&shot);
  return frame;
}

}  // namespace marvisto
