/*
 * Encodes pictures and stereo sound and interleaves them into one container. The constructor opens
 * the output, sets up both encoders and writes the header; after that pictures and sound run on
 * separate clocks, counted in pictures and in samples. Pictures are converted to YUV 4:2:0 and
 * encoded at once, while sound waits in a fifo until it fills an encoder frame. Both paths end in
 * Drain, which moves finished packets to the muxer. Finish must come last: it flushes what the
 * encoders hold and writes the trailer, which destruction alone does not.
 */
#include "platform/media/Mp4Writer.h"

#include <cstring>
#include <utility>
#include <vector>

#include "platform/media/AvError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace marvisto {
namespace {

constexpr const char* preset = "medium";
constexpr const char* quality = "23";
constexpr std::int64_t soundBitRate = 128000;
// VP9 at its quick setting: an export should not take many times longer in WebM than in MP4.
constexpr const char* vp9Quality = "32";
constexpr const char* vp9Speed = "8";

const char* FormatName(Mp4Writer::Container container) {
  switch (container) {
    case Mp4Writer::Container::Mp4: return "mp4";
    case Mp4Writer::Container::Mov: return "mov";
    case Mp4Writer::Container::Matroska: return "matroska";
    case Mp4Writer::Container::WebM: return "webm";
  }
  // Reached only by a value outside the enum.
  return "mp4";
}

const AVCodec* PictureEncoder(Mp4Writer::Container container) {
  return avcodec_find_encoder_by_name(container == Mp4Writer::Container::WebM ? "libvpx-vp9" : "libx264");
}

// FFmpeg's own Opus encoder takes planar floats, as the sound is kept.
const AVCodec* SoundEncoder(Mp4Writer::Container container) {
  return container == Mp4Writer::Container::WebM ? avcodec_find_encoder_by_name("opus")
                                                 : avcodec_find_encoder(AV_CODEC_ID_AAC);
}

// movflags belongs to the MP4 and QuickTime muxers, so the other containers are not given it.
bool StartsFast(Mp4Writer::Container container) {
  return container == Mp4Writer::Container::Mp4 || container == Mp4Writer::Container::Mov;
}

}  // namespace

// Preset and quality come from the constants the writer uses, but the sound values are typed out:
// "128k" has to follow soundBitRate, and "48000" the default of Settings::sampleRate. The list
// describes the H.264 and AAC case, not WebM.
std::vector<std::string> Mp4Writer::EncoderArguments() {
  return {"-c:v", "libx264", "-preset", preset, "-crf",  quality, "-pix_fmt", "yuv420p",   "-c:a",
          "aac",  "-b:a",    "128k",    "-ar",  "48000", "-ac",   "2",        "-movflags", "+faststart"};
}

// The leading dot is part of the match: ".MKV" gives Matroska, "mkv" gives none. Only ASCII
// letters are lowered, so the locale plays no part.
std::optional<Mp4Writer::Container> Mp4Writer::ContainerForExtension(const std::string& extension) {
  std::string lower = extension;
  for (char& character : lower) {
    if (character >= 'A' && character <= 'Z') character = static_cast<char>(character - 'A' + 'a');
  }
  if (lower == ".mp4") return Container::Mp4;
  if (lower == ".mov") return Container::Mov;
  if (lower == ".mkv") return Container::Matroska;
  if (lower == ".webm") return Container::WebM;
  return std::nullopt;
}

// Uses the same lookups as AddVideoStream and AddAudioStream, so a change of encoder reaches both.
// It only finds the encoders and does not open them.
bool Mp4Writer::CanWrite(Container container) {
  return PictureEncoder(container) != nullptr && SoundEncoder(container) != nullptr;
}

Mp4Writer::Mp4Writer(const std::string& path, const Settings& settings, std::string nameInMessages)
    : path(path), shownName(nameInMessages.empty() ? path : std::move(nameInMessages)), settings(settings) {
  try {
    QuietMediaLog();
    Check(avformat_alloc_output_context2(&format, nullptr, FormatName(settings.container), nullptr), "prepare");
    // The second pass of faststart opens the file again by this name.
    format->url = av_strdup(AvUrlOf(path).c_str());
    // Both streams must exist before the header is written, and both need the output context made
    // above, whose flags decide where the codec headers go.
    AddVideoStream();
    AddAudioStream();
    packet = av_packet_alloc();
    Check(avio_open(&format->pb, AvUrlOf(path).c_str(), AVIO_FLAG_WRITE), "create");
    AVDictionary* options = nullptr;
    // Players and web sites can start the file before all of it has arrived.
    if (StartsFast(settings.container)) av_dict_set(&options, "movflags", "+faststart", 0);
    const int written = avformat_write_header(format, &options);
    // Freed before the result is checked, since Check may throw.
    av_dict_free(&options);
    Check(written, "write");
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so what was made so far
    // is released here.
    Release();
    throw;
  }
}

Mp4Writer::~Mp4Writer() { Release(); }

// Works on a half-built writer too, because the pointers start as null and are set back to null
// once freed.
void Mp4Writer::Release() {
  sws_freeContext(fromImage);
  sws_freeContext(fromFrame);
  fromImage = fromFrame = nullptr;
  if (pending) av_audio_fifo_free(pending);
  pending = nullptr;
  av_frame_free(&picture);
  av_frame_free(&sound);
  av_packet_free(&packet);
  avcodec_free_context(&video);
  avcodec_free_context(&audio);
  // Freeing the format context does not close its file, so that comes first. After a completed
  // Finish pb is already null and this is skipped.
  if (format && format->pb) avio_closep(&format->pb);
  avformat_free_context(format);
  format = nullptr;
}

void Mp4Writer::Check(int result, const char* what) const {
  if (result < 0) throw MediaFileError(std::string("cannot ") + what + " '" + shownName + "': " + AvErrorText(result));
}

void Mp4Writer::AddVideoStream() {
  const AVCodec* codec = PictureEncoder(settings.container);
  const bool vp9 = settings.container == Container::WebM;
  if (!codec) throw MediaFileError("cannot write '" + shownName + "': no " + (vp9 ? "VP9" : "H.264") + " encoder");
  video = avcodec_alloc_context3(codec);
  video->width = settings.size.width();
  video->height = settings.size.height();
  video->pix_fmt = AV_PIX_FMT_YUV420P;
  // One tick is one picture, so a timestamp is simply the picture's number.
  video->time_base = {1, settings.fps};
  video->framerate = {settings.fps, 1};
  video->sample_aspect_ratio = {1, 1};
  // Such containers keep the codec headers once, in the file header, instead of in the stream. The
  // flag only counts if set before the encoder is opened.
  if (format->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (vp9) {
    // With libvpx-vp9, a bit rate of zero makes crf a constant quality instead of a cap on quality
    // under a target rate.
    video->bit_rate = 0;
    av_opt_set(video->priv_data, "crf", vp9Quality, 0);
    av_opt_set(video->priv_data, "deadline", "realtime", 0);
    av_opt_set(video->priv_data, "cpu-used", vp9Speed, 0);
    av_opt_set(video->priv_data, "row-mt", "1", 0);
  } else {
    av_opt_set(video->priv_data, "preset", preset, 0);
    av_opt_set(video->priv_data, "crf", quality, 0);
  }
  Check(avcodec_open2(video, codec, nullptr), "encode pictures for");
  videoStream = avformat_new_stream(format, nullptr);
  videoStream->time_base = video->time_base;
  // Copied only after opening, when the encoder has filled in its extra data; the muxer needs that
  // for the header.
  avcodec_parameters_from_context(videoStream->codecpar, video);
  picture = av_frame_alloc();
}

void Mp4Writer::AddAudioStream() {
  const AVCodec* codec = SoundEncoder(settings.container);
  const bool opus = settings.container == Container::WebM;
  if (!codec) throw MediaFileError("cannot write '" + shownName + "': no " + (opus ? "Opus" : "AAC") + " encoder");
  audio = avcodec_alloc_context3(codec);
  // FFmpeg marks its own Opus encoder as experimental and refuses to open it without this.
  if (opus) audio->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
  audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
  audio->sample_rate = settings.sampleRate;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  av_channel_layout_copy(&audio->ch_layout, &stereo);
  audio->bit_rate = soundBitRate;
  audio->time_base = {1, settings.sampleRate};
  if (format->oformat->flags & AVFMT_GLOBALHEADER) audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  Check(avcodec_open2(audio, codec, nullptr), "encode sound for");
  audioStream = avformat_new_stream(format, nullptr);
  audioStream->time_base = audio->time_base;
  avcodec_parameters_from_context(audioStream->codecpar, audio);
  // Only a starting size: the fifo grows when a write needs more room. frame_size is known only
  // once the encoder is open.
  pending = av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, 2, audio->frame_size * 4);
  sound = av_frame_alloc();
}

// BGRA is how a 32-bit QImage lies in memory on a little-endian machine. The scaling context is
// reused while sizes and formats stay the same; images and decoded frames have one each, so mixing
// the two does not rebuild it every time.
void Mp4Writer::WritePicture(const QImage& image) {
  NewPicture();
  fromImage = sws_getCachedContext(fromImage, image.width(), image.height(), AV_PIX_FMT_BGRA, video->width,
                                   video->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  const uint8_t* source[4] = {image.constBits(), nullptr, nullptr, nullptr};
  const int stride[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
  sws_scale(fromImage, source, stride, 0, image.height(), picture->data, picture->linesize);
  EncodeVideo(picture);
}

bool Mp4Writer::CanScaleDirectly(const AVFrame& decoded) {
  const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(decoded.format));
  return format && (format->flags & AV_PIX_FMT_FLAG_PLANAR) && !(format->flags & AV_PIX_FMT_FLAG_RGB) &&
         format->comp[0].depth == 8 && format->log2_chroma_w <= 1 && format->log2_chroma_h <= 1;
}

// The frame must have passed CanScaleDirectly, as its pixel format's description is used here
// without a further check.
void Mp4Writer::WritePicture(const AVFrame& decoded, const QRect& source, const QRect& target) {
  NewPicture();
  // A new buffer's contents are undefined, so whatever the target leaves uncovered has to be
  // painted. A target that fills the output overwrites all of it and skips that.
  const bool whole = target == QRect(0, 0, video->width, video->height);
  if (!whole) {
    // Black around what the picture covers, in the encoder's limited range.
    memset(picture->data[0], 16, static_cast<std::size_t>(picture->linesize[0]) * video->height);
    memset(picture->data[1], 128, static_cast<std::size_t>(picture->linesize[1]) * (video->height / 2));
    memset(picture->data[2], 128, static_cast<std::size_t>(picture->linesize[2]) * (video->height / 2));
  }
  const AVPixFmtDescriptor* format = av_pix_fmt_desc_get(static_cast<AVPixelFormat>(decoded.format));
  const uint8_t* from[4] = {};
  for (int plane = 0; plane < 4 && decoded.data[plane]; ++plane) {
    const bool chroma = plane == 1 || plane == 2;
    const int x = chroma ? source.x() >> format->log2_chroma_w : source.x();
    const int y = chroma ? source.y() >> format->log2_chroma_h : source.y();
    from[plane] = decoded.data[plane] + static_cast<std::ptrdiff_t>(y) * decoded.linesize[plane] + x;
  }
  // The output's chroma planes have half the width and height: a target at (320, 90) starts at
  // (160, 45) in them. This is why the target's corners must be even.
  uint8_t* to[4] = {
      picture->data[0] + static_cast<std::ptrdiff_t>(target.y()) * picture->linesize[0] + target.x(),
      picture->data[1] + static_cast<std::ptrdiff_t>(target.y() / 2) * picture->linesize[1] + target.x() / 2,
      picture->data[2] + static_cast<std::ptrdiff_t>(target.y() / 2) * picture->linesize[2] + target.x() / 2, nullptr};
  fromFrame = sws_getCachedContext(fromFrame, source.width(), source.height(),
                                   static_cast<AVPixelFormat>(decoded.format), target.width(), target.height(),
                                   AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
  sws_scale(fromFrame, from, decoded.linesize, 0, source.height(), to, picture->linesize);
  EncodeVideo(picture);
}

// The encoder may still hold the previous buffer: each picture gets a fresh one.
void Mp4Writer::NewPicture() {
  av_frame_unref(picture);
  picture->format = AV_PIX_FMT_YUV420P;
  picture->width = video->width;
  picture->height = video->height;
  Check(av_frame_get_buffer(picture, 0), "write");
}

void Mp4Writer::EncodeVideo(AVFrame* frame) {
  // At 30 frames a second, picture 45 is shown at 1.5 s. A null frame gets no number; it tells the
  // encoder to give up what it still holds.
  if (frame) frame->pts = picturesWritten++;
  Check(avcodec_send_frame(video, frame), "encode");
  // Emptying the encoder after each send leaves it ready to take the next frame, so the send above
  // need not handle EAGAIN.
  Drain(*video, *videoStream);
}

// count is per channel, so samples holds twice as many floats. They are split into one plane per
// channel, as the encoder's planar format wants.
void Mp4Writer::WriteSound(const float* samples, int count) {
  std::vector<float> left(static_cast<std::size_t>(count)), right(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    left[i] = samples[2 * i];
    right[i] = samples[2 * i + 1];
  }
  void* planes[2] = {left.data(), right.data()};
  av_audio_fifo_write(pending, planes, count);
  // With a frame size of 1024, 1500 waiting samples give one frame and leave 476 for the next call
  // or for Finish.
  while (av_audio_fifo_size(pending) >= audio->frame_size) {
    EncodePendingSound(audio->frame_size);
  }
}

// count must not exceed what the fifo holds. Unreferencing the frame also clears its format, rate
// and layout, so they are set again each time, before the buffer that is sized from them.
void Mp4Writer::EncodePendingSound(int count) {
  av_frame_unref(sound);
  sound->format = AV_SAMPLE_FMT_FLTP;
  sound->sample_rate = settings.sampleRate;
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  av_channel_layout_copy(&sound->ch_layout, &stereo);
  sound->nb_samples = count;
  Check(av_frame_get_buffer(sound, 0), "write");
  av_audio_fifo_read(pending, reinterpret_cast<void**>(sound->data), count);
  EncodeSound(sound);
}

void Mp4Writer::EncodeSound(AVFrame* frame) {
  if (frame) {
    // Timestamps count samples per channel: at 48000 Hz, sample 96000 lies at 2 s.
    frame->pts = samplesWritten;
    samplesWritten += frame->nb_samples;
  }
  Check(avcodec_send_frame(audio, frame), "encode");
  Drain(*audio, *audioStream);
}

void Mp4Writer::Drain(AVCodecContext& encoder, AVStream& stream) {
  for (;;) {
    const int received = avcodec_receive_packet(&encoder, packet);
    // EAGAIN means the encoder wants more input, and EOF that a flush is complete; neither is a
    // failure.
    if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) return;
    Check(received, "encode");
    // Every picture lasts one frame; without it the container ends the track at the last one's start.
    if (&encoder == video && packet->duration <= 0) packet->duration = 1;
    // The muxer may have replaced the stream's time base while writing the header. From 1/30 to
    // 1/15360, for example, timestamp 45 becomes 23040, still 1.5 s.
    av_packet_rescale_ts(packet, encoder.time_base, stream.time_base);
    packet->stream_index = stream.index;
    // Takes over the packet's data and leaves it blank, so the same packet can be filled again
    // without being unreferenced.
    Check(av_interleaved_write_frame(format, packet), "write");
  }
}

void Mp4Writer::Finish() {
  if (finished) return;
  // Set before the work, so a second call does nothing even if the first one threw.
  finished = true;
  int rest = av_audio_fifo_size(pending);
  // An encoder of fixed frames takes the last one whole: the rest is padded with silence.
  if (rest > 0 && rest < audio->frame_size && !(audio->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME)) {
    // With 476 samples left of a 1024 frame, 548 zeros are added to both channels.
    std::vector<float> silence(static_cast<std::size_t>(audio->frame_size - rest), 0.0F);
    void* planes[2] = {silence.data(), silence.data()};
    av_audio_fifo_write(pending, planes, audio->frame_size - rest);
    rest = audio->frame_size;
  }
  if (rest > 0) EncodePendingSound(rest);
  // Null frames flush the encoders. This has to follow the last sound and precede the trailer,
  // after which no packet can be written.
  EncodeVideo(nullptr);
  EncodeSound(nullptr);
  Check(av_write_trailer(format), "write");
  // Output is buffered, so a failed write, such as on a full disk, may show only in the stream's
  // error state or on closing. Both are checked.
  Check(format->pb->error, "write");
  Check(avio_closep(&format->pb), "write");
}

}  // namespace marvisto
