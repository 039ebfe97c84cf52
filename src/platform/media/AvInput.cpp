/*
 * Opens a media file or link, picks its best video or sound stream and decodes that stream frame
 * by frame. NextFrame pulls from the decoder and feeds it through ReadPacket whenever it runs dry;
 * SeekBefore moves the demuxer and resets the decoder to match. MsOf and SeekBefore convert
 * between the stream's time base and milliseconds from the file's start. Failures to open, read or
 * decode are thrown as MediaFileError.
 */
#include "platform/media/AvInput.h"

#include <cmath>

#include "platform/media/AvError.h"
#include "platform/media/MediaSourceGate.h"
#include "platform/net/ExtraTrust.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace marvisto {
namespace {

AVMediaType TypeOf(AvInput::Kind kind) {
  return kind == AvInput::Kind::Video ? AVMEDIA_TYPE_VIDEO : AVMEDIA_TYPE_AUDIO;
}

const char* NameOf(AvInput::Kind kind) { return kind == AvInput::Kind::Video ? "video" : "sound"; }

AVFormatContext* OpenFormat(const std::string& pathOrUrl) {
  // Asked before FFmpeg touches the source, so a refused one is never opened.
  if (const std::optional<std::string> refusal = MediaSourceGate::Refusal(pathOrUrl))
    throw MediaFileError("cannot read '" + pathOrUrl + "': " + *refusal);
  QuietMediaLog();
  AVFormatContext* format = nullptr;
  AVDictionary* options = nullptr;
  // A file may not pull in other files or protocols through its own contents.
  av_dict_set(&options, "protocol_whitelist", MediaSourceGate::protocolWhitelist, 0);
  av_dict_set(&options, "tls_verify", "1", 0);
  if (const std::optional<std::string> authorities = ExtraTrust::MediaCaFile())
    av_dict_set(&options, "ca_file", authorities->c_str(), 0);
  const int opened = avformat_open_input(&format, AvUrlOf(pathOrUrl).c_str(), nullptr, &options);
  // FFmpeg leaves the options it did not use in the dictionary, which stays ours to free whether
  // opening worked or not.
  av_dict_free(&options);
  if (opened < 0) throw MediaFileError("cannot read '" + pathOrUrl + "': " + AvErrorText(opened));
  const int found = avformat_find_stream_info(format, nullptr);
  if (found < 0) {
    // Once opening has succeeded the context is ours, so it must be closed before throwing.
    avformat_close_input(&format);
    throw MediaFileError("cannot read '" + pathOrUrl + "': " + AvErrorText(found));
  }
  return format;
}

}  // namespace

AvInput::AvInput(const std::string& pathOrUrl, Kind kind) : path(pathOrUrl) {
  format = OpenFormat(pathOrUrl);
  const AVCodec* codec = nullptr;
  streamIndex = av_find_best_stream(format, TypeOf(kind), -1, -1, &codec, 0);
  if (streamIndex < 0 || !codec) {
    avformat_close_input(&format);
    throw MediaFileError("cannot read '" + pathOrUrl + "': it has no " + NameOf(kind) + " that can be decoded");
  }
  stream = format->streams[streamIndex];
  for (unsigned i = 0; i < format->nb_streams; ++i) {
    // The demuxer may then skip the other streams' packets; ReadPacket still filters by index.
    if (static_cast<int>(i) != streamIndex) format->streams[i]->discard = AVDISCARD_ALL;
  }
  decoder = avcodec_alloc_context3(codec);
  avcodec_parameters_to_context(decoder, stream->codecpar);
  // Tells the decoder the unit of the packet timestamps, which it needs to work out frame times.
  decoder->pkt_timebase = stream->time_base;
  // Zero lets FFmpeg choose the number of threads.
  decoder->thread_count = 0;
  const int opened = avcodec_open2(decoder, codec, nullptr);
  packet = av_packet_alloc();
  if (opened < 0) {
    // The destructor does not run for a constructor that throws, so everything is released by
    // hand.
    Release();
    throw MediaFileError("cannot decode '" + pathOrUrl + "': " + AvErrorText(opened));
  }
}

AvInput::~AvInput() { Release(); }

void AvInput::Release() {
  av_packet_free(&packet);
  avcodec_free_context(&decoder);
  avformat_close_input(&format);
}

bool AvInput::Has(const std::string& pathOrUrl, Kind kind) {
  try {
    // Goes through the full opening, decoder included, so true means the stream can be decoded and
    // not just that it is listed.
    AvInput input(pathOrUrl, kind);
    return true;
  } catch (const MediaFileError&) {
    return false;
  }
}

double AvInput::DurationMs() const {
  // The stream's start is added because MsOf subtracts the file's: a stream that starts at 1 s and
  // lasts 10 s, in a file starting at 1 s, gives 11 - 1 = 10 s. The maximum also turns an unset
  // start, a large negative number, into 0.
  if (stream->duration != AV_NOPTS_VALUE) return MsOf(stream->duration + std::max<std::int64_t>(0, stream->start_time));
  // The container's duration is in microseconds, so dividing by 1000 gives milliseconds.
  if (format->duration != AV_NOPTS_VALUE) return format->duration / 1000.0;
  return 0;
}

double AvInput::MsOf(std::int64_t timestamp) const {
  // Players count from the file's start, not from the first timestamp a muxer wrote.
  const double start = format->start_time == AV_NOPTS_VALUE ? 0 : format->start_time / 1000.0;
  // With a time base of 1/90000 and a file start of 500 ms, timestamp 90000 becomes 1000 - 500 =
  // 500 ms.
  return timestamp * av_q2d(stream->time_base) * 1000.0 - start;
}

bool AvInput::ReadPacket() {
  for (;;) {
    const int read = av_read_frame(format, packet);
    if (read == AVERROR_EOF) return false;
    if (read < 0) throw MediaFileError("cannot read '" + path + "': " + AvErrorText(read));
    if (packet->stream_index == streamIndex) return true;
    // The packet is reused, so its data is let go before the next read.
    av_packet_unref(packet);
  }
}

bool AvInput::NextFrame(AVFrame& frame) {
  for (;;) {
    // Frames are taken before packets are sent, since one packet can yield several frames or none.
    const int received = avcodec_receive_frame(decoder, &frame);
    if (received == 0) return true;
    if (received == AVERROR_EOF) return false;
    if (received != AVERROR(EAGAIN)) throw MediaFileError("cannot decode '" + path + "': " + AvErrorText(received));
    if (flushed) return false;
    if (!ReadPacket()) {
      flushed = true;
      // The null packet puts the decoder into draining: it hands out the frames it still holds and
      // then reports the end.
      avcodec_send_packet(decoder, nullptr);
      continue;
    }
    const int sent = avcodec_send_packet(decoder, packet);
    av_packet_unref(packet);
    // A damaged packet costs its frame, as in a player, not the whole export.
    if (sent < 0 && sent != AVERROR(EAGAIN) && sent != AVERROR_INVALIDDATA)
      throw MediaFileError("cannot decode '" + path + "': " + AvErrorText(sent));
  }
}

void AvInput::SeekBefore(double timeMs) {
  const double start = format->start_time == AV_NOPTS_VALUE ? 0 : format->start_time / 1000.0;
  // The reverse of MsOf: 500 ms with a file start of 500 ms and a time base of 1/90000 gives
  // 90000. Rounding down and seeking backward land at or before the wanted time, so callers must
  // drop what comes earlier.
  const auto target =
      static_cast<std::int64_t>(std::floor((std::max(0.0, timeMs) + start) / 1000.0 / av_q2d(stream->time_base)));
  av_seek_frame(format, streamIndex, target, AVSEEK_FLAG_BACKWARD);
  // Frames from the old position must not come out after the seek, and a drained decoder takes
  // packets again only after a flush.
  avcodec_flush_buffers(decoder);
  flushed = false;
}

}  // namespace marvisto
