#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace marvisto {

const char* const usageText =
    "Usage: marvisto [--play] [FILE.cvn | VIDEO ...]\n"
    "                                    open the editor with the presentation given and add the video and\n"
    "                                    audio files given; --play starts playing once they are ready\n"
    "       marvisto check FILE.cvn      read a presentation and list its videos and marks\n"
    "       marvisto timeline FILE.cvn [--video PATH] [--fps N] [--limit SECONDS]\n"
    "                                    play a video of it on a simulated screen and list what its marks do\n"
    "       marvisto --help              show this text\n"
    "       marvisto --version           show the version\n";

namespace {

CommandLine Invalid(std::string problem) {
  return CommandLine{.action = CommandLine::Action::Invalid, .files = {}, .timeline = {}, .problem = std::move(problem)};
}

CommandLine ParseCheck(const std::vector<std::string>& arguments) {
  if (arguments.size() != 3) return Invalid("check takes exactly one file");
  return CommandLine{.action = CommandLine::Action::Check, .files = {arguments[2]}, .timeline = {}, .problem = {}};
}

// The whole text must be the number, so "60fps" or "" is refused rather than read in part.
template <class Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::string> ApplyTimelineOption(TimelineOptions& options, const std::string& name,
                                               const std::string& value) {
  if (name == "--video") {
    options.video = value;
    return std::nullopt;
  }
  if (name == "--fps") {
    const std::optional<int> fps = ParseNumber<int>(value);
    if (!fps || *fps < 1) return "--fps takes a whole number of frames per second, at least 1";
    options.fps = *fps;
    return std::nullopt;
  }
  if (name == "--limit") {
    const std::optional<double> limit = ParseNumber<double>(value);
    if (!limit || !(*limit >= 0) || !std::isfinite(*limit)) return "--limit takes a number of seconds, 0 or more";
    options.limitSeconds = *limit;
    return std::nullopt;
  }
  return "unknown timeline option " + name;
}

CommandLine ParseTimeline(const std::vector<std::string>& arguments) {
  if (arguments.size() < 3) return Invalid("timeline takes a file");
  CommandLine result{.action = CommandLine::Action::Timeline, .files = {arguments[2]}, .timeline = {}, .problem = {}};
  result.timeline.file = arguments[2];
  for (std::size_t i = 3; i < arguments.size(); i += 2) {
    if (i + 1 >= arguments.size()) return Invalid(arguments[i] + " needs a value");
    const std::optional<std::string> problem = ApplyTimelineOption(result.timeline, arguments[i], arguments[i + 1]);
    if (problem) return Invalid(*problem);
  }
  return result;
}

}  // namespace

// arguments[0] is the program name.
CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
  if (arguments.size() >= 2 && arguments[1] == "check") return ParseCheck(arguments);
  if (arguments.size() >= 2 && arguments[1] == "timeline") return ParseTimeline(arguments);
  CommandLine result;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h") return CommandLine{.action = Action::ShowHelp};
    if (argument == "--version") return CommandLine{.action = Action::ShowVersion};
    if (argument == "--play") {
      result.play = true;
      continue;
    }
    if (argument.starts_with("--")) return Invalid("unknown option " + argument);
    // Single-dash options belong to the window system (-platform, -style ...).
    if (argument.starts_with('-')) continue;
    result.files.push_back(argument);
  }
  return result;
}

}  // namespace marvisto
