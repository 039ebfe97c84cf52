/*
 * Makes test videos and tones by running ffmpeg, and reads frame numbers back out of pictures.
 * Each maker hands Generate a file name and an argument list, and ffmpeg runs only when no file of
 * that name exists yet. The name is thus the cache key: changed arguments or filters do not reach
 * files already made unless the name changes too. CodeSource draws the frame number that
 * FrameNumberOf decodes, so both must keep to the same block count, strip height and bit order.
 */
#include "support/TestMedia.h"

#include <unistd.h>

#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace marvisto {
namespace {

// The frame code: 16 blocks across the top strip, least significant bit at the left, white for 1.
constexpr int codeBits = 16;
// The strip is 24 pixels of a 360 pixel frame and scales with it.
constexpr double stripShare = 24.0 / 360.0;
constexpr int ffmpegDeadlineMs = 120000;

// to_chars ignores the locale, so the decimal mark is always a point, and it writes the shortest
// text that reads back as the same value: 2.0 becomes 2 and 0.5 stays 0.5.
std::string Number(double value) {
  std::array<char, 32> text{};
  const auto end = std::to_chars(text.data(), text.data() + text.size(), value).ptr;
  return std::string(text.data(), end);
}

QString Text(const std::string& text) { return QString::fromStdString(text); }

std::filesystem::path MediaFolder() {
  const auto folder = std::filesystem::path(MARVISTO_TEST_BUILD_DIR) / "media";
  std::filesystem::create_directories(folder);
  return folder;
}

// Returns the standard output, or nothing when the program cannot start, overruns the deadline,
// crashes or exits with a code other than 0.
std::optional<std::string> Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(ffmpegDeadlineMs)) return std::nullopt;
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
  return process.readAllStandardOutput().toStdString();
}

std::optional<std::string> ClockFont() {
  const auto matched = Run("fc-match", {"-f", "%{file}", "DejaVu Sans Mono"});
  // fc-match answers with the closest font it has when the wanted one is absent, so the file name
  // is checked too.
  if (matched && matched->find("DejaVu") != std::string::npos && std::filesystem::exists(*matched)) return matched;
  const std::string debianFont = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  if (std::filesystem::exists(debianFont)) return debianFont;
  return std::nullopt;
}

// Filter option values must not carry a bare ':' or '\'.
std::string FilterEscaped(const std::string& value) {
  std::string escaped;
  for (char c : value) {
    if (c == ':' || c == '\\' || c == '\'') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// Halving and doubling as integers rounds down to an even height, which yuv420p needs for its
// half-size colour planes: a clip height of 200 gives 13.3, cut to 13 and then to 12.
int StripHeight(const TestMedia::Spec& clip) { return std::max(2, static_cast<int>(clip.height * stripShare) / 2 * 2); }

// Draws a picture 16 pixels wide and 1 high in which column X holds bit X of frame number N, then
// enlarges it to the strip. Frame 5 has columns 0 and 2 white. Nearest-neighbour scaling keeps the
// block edges hard. With 16 bits the code starts again at 0 after frame 65535.
std::string CodeSource(const TestMedia::Spec& clip) {
  return "color=black:size=" + std::to_string(codeBits) + "x1:rate=" + std::to_string(clip.fps) +
         ":duration=" + Number(clip.seconds) +
         ",format=gray,geq=lum='255*mod(floor(N/pow(2\\,X))\\,2)',scale=" + std::to_string(clip.width) + ":" +
         std::to_string(StripHeight(clip)) + ":flags=neighbor,format=yuv420p[code]";
}

// The text starts one and a half strip heights down, at row 36 for a strip of 24, to stay clear of
// the frame code.
std::string ClockFilter(const TestMedia::Spec& clip, const std::string& font) {
  const int fontSize = clip.height / 11;
  return "drawtext=fontfile=" + FilterEscaped(font) + ":fontsize=" + std::to_string(fontSize) +
         ":fontcolor=white:box=1:boxcolor=black:x=" + std::to_string(clip.width / 32) +
         ":y=" + std::to_string(StripHeight(clip) * 3 / 2) + ":text='%{pts\\:hms} f%{n}'";
}

std::string FilterGraph(const TestMedia::Spec& clip) {
  std::string graph = CodeSource(clip) + ";";
  // Without the font the frame code alone still tells the frames apart.
  const auto font = ClockFont();
  graph += font ? "[0:v]" + ClockFilter(clip, *font) + "[clock];[clock][code]" : "[0:v][code]";
  // The code is laid on last, over picture and clock, and the output ends with the shorter of the
  // two inputs.
  return graph + "overlay=0:0:shortest=1,format=yuv420p[v]";
}

// Every field of Spec is in the name, so that clips with different settings never share a cached
// file. Two seconds with the defaults give clip-2s-640x360-30fps-k1-tone.mp4.
std::string VideoName(const TestMedia::Spec& clip) {
  return "clip-" + Number(clip.seconds) + "s-" + std::to_string(clip.width) + "x" + std::to_string(clip.height) + "-" +
         std::to_string(clip.fps) + "fps-k" + Number(clip.keyframeSeconds) + (clip.audio ? "-tone" : "") + ".mp4";
}

QStringList VideoArguments(const TestMedia::Spec& clip) {
  const QString seconds = Text(Number(clip.seconds));
  const QString size = QString::number(clip.width) + "x" + QString::number(clip.height);
  QStringList arguments{"-f", "lavfi", "-i",
                        "testsrc=duration=" + seconds + ":size=" + size + ":rate=" + QString::number(clip.fps)};
  if (clip.audio)
    arguments << "-f"
              << "lavfi"
              << "-i"
              << "sine=frequency=440:duration=" + seconds;
  arguments << "-filter_complex" << Text(FilterGraph(clip)) << "-map"
            << "[v]";
  // The tone was added as the second input, hence 1:a.
  if (clip.audio)
    arguments << "-map"
              << "1:a"
              << "-c:a"
              << "aac";
  // Equal upper and lower limits, with scene cut detection off, space the keyframes evenly: 1
  // second at 30 fps gives 30 frames. The interval is at least 1 frame, even for a keyframeSeconds
  // of 0.
  const QString keyframeInterval = QString::number(std::max(1, static_cast<int>(clip.keyframeSeconds * clip.fps)));
  arguments << "-c:v"
            << "libx264"
            << "-preset"
            << "veryfast"
            << "-pix_fmt"
            << "yuv420p"
            << "-g" << keyframeInterval << "-keyint_min" << keyframeInterval << "-sc_threshold"
            << "0"
            << "-t" << seconds;
  return arguments;
}

// Another test process may be making the same file: each writes its own part file, and the
// rename makes the finished file appear whole.
std::filesystem::path Generate(const std::string& name, const QStringList& arguments) {
  const auto target = MediaFolder() / name;
  if (std::filesystem::exists(target)) return target;
  auto part = target;
  // The real extension stays last because ffmpeg picks the container by it: tone-2s.m4a is written
  // as tone-2s.part-42.m4a in process 42.
  part.replace_extension(".part-" + std::to_string(getpid()) + target.extension().string());
  QStringList command{"-hide_banner", "-loglevel", "error", "-y"};
  command << arguments << Text(part.string());
  if (!Run("ffmpeg", command)) {
    std::error_code ignored;
    std::filesystem::remove(part, ignored);
    throw std::runtime_error("ffmpeg could not make " + name);
  }
  std::filesystem::rename(part, target);
  return target;
}

}  // namespace

std::filesystem::path TestMedia::Video(const Spec& clip) { return Generate(VideoName(clip), VideoArguments(clip)); }

std::filesystem::path TestMedia::Audio(double seconds) {
  const QString duration = Text(Number(seconds));
  return Generate("tone-" + Number(seconds) + "s.m4a",
                  {"-f", "lavfi", "-i", "sine=frequency=440:duration=" + duration, "-c:a", "aac", "-t", duration});
}

std::filesystem::path TestMedia::SolidColour(const std::string& colour, double seconds) {
  const QString duration = Text(Number(seconds));
  return Generate("colour-" + colour + "-" + Number(seconds) + "s.mp4",
                  {"-f", "lavfi", "-i", Text("color=" + colour + ":size=640x360:rate=30:duration=") + duration, "-f",
                   "lavfi", "-i", "sine=frequency=440:duration=" + duration, "-c:v", "libx264", "-preset", "veryfast",
                   "-pix_fmt", "yuv420p", "-g", "30", "-c:a", "aac", "-t", duration});
}

std::filesystem::path TestMedia::Quarters(double seconds) {
  const QString quarter = "s=320x180:r=30:d=" + Text(Number(seconds));
  // The layout places each quarter by the size of the first, w0 and h0, which puts the second to
  // its right, the third below it and the fourth diagonally across.
  return Generate("quarters-" + Number(seconds) + "s.mp4",
                  {"-filter_complex",
                   "color=red:" + quarter + "[a];color=green:" + quarter + "[b];color=blue:" + quarter +
                       "[c];color=white:" + quarter + "[d];[a][b][c][d]xstack=inputs=4:layout=0_0|w0_0|0_h0|w0_h0[v]",
                   "-map", "[v]", "-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-g", "30"});
}

std::filesystem::path TestMedia::TwoTones(double seconds) {
  const QString half = Text(Number(seconds / 2));
  // Built without the usual tone, so that the two-part one made in the filter graph is the sole
  // audio stream.
  QStringList arguments = VideoArguments({.seconds = seconds, .audio = false});
  // The graph is the argument right after its flag; the tones are appended to it as further
  // chains.
  const auto graph = arguments.indexOf("-filter_complex") + 1;
  arguments[graph] += ";sine=frequency=440:duration=" + half + "[low];sine=frequency=880:duration=" + half +
                      "[high];[low][high]concat=n=2:v=0:a=1[a]";
  arguments << "-map"
            << "[a]"
            << "-c:a"
            << "aac";
  return Generate("two-tones-" + Number(seconds) + "s.mp4", arguments);
}

int TestMedia::FrameNumberOf(const QImage& frame) {
  if (frame.isNull()) return -1;
  const int y = static_cast<int>(frame.height() * stripShare / 2);
  int number = 0;
  for (int bit = 0; bit < codeBits; ++bit) {
    // Samples the middle of each block, away from edges blurred by scaling or compression: at 640
    // wide the blocks are 40 pixels, so bit 0 is read at x 20 and bit 1 at x 60.
    const int x = (2 * bit + 1) * frame.width() / (2 * codeBits);
    // Compression shifts black and white a little, so a block counts as 1 from mid-grey upwards.
    if (qGray(frame.pixel(x, y)) > 127) number |= 1 << bit;
  }
  return number;
}

}  // namespace marvisto
