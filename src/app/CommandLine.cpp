/*
 * Turns the argument list into one CommandLine value without touching files or printing. Parse
 * looks at the first argument for a command word and hands the whole list to that command's
 * parser; otherwise it reads the arguments as the editor's. The timeline and export parsers first
 * let OptionProblem check an option's name and the presence of its value, then pass both to an
 * Apply function that checks the value and stores it. The first problem found ends parsing with an
 * Invalid result that carries the message.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace marvisto {

const char* const usageText =
    "Usage: marvisto [--play] [FILE.cvn | VIDEO ...]\n"
    "                                    open the editor with the presentation given and add the video and\n"
    "                                    audio files given; --play starts playing once they are ready\n"
    "       marvisto check FILE.cvn [--strict]\n"
    "                                    read a presentation, list its videos and marks and name the video\n"
    "                                    and music files not found; --strict fails when one is missing\n"
    "       marvisto timeline FILE.cvn [--video PATH] [--fps N] [--limit SECONDS]\n"
    "                                    play a video of it on a simulated screen and list what its marks do\n"
    "       marvisto export FILE.cvn OUT.mp4 [--size WxH] [--fps N] [--limit SECONDS] [--force]\n"
    "                                    make a plain video (H.264 and AAC) of it as the window plays it\n"
    "       marvisto --help              show this text\n"
    "       marvisto --version           show the version\n";

namespace {

// More steps per second than any screen shows; beyond it a run would take hours.
constexpr int maxTimelineFps = 1000;

// Starts from a fresh value, so options and files read before the problem are not handed on half
// filled.
CommandLine Invalid(std::string problem) {
  CommandLine result{.action = CommandLine::Action::Invalid};
  result.problem = std::move(problem);
  return result;
}

// The file and --strict may come in either order. Files are collected first and counted at the
// end, so that none and two are refused by the same test.
CommandLine ParseCheck(const std::vector<std::string>& arguments) {
  CommandLine result{.action = CommandLine::Action::Check};
  for (std::size_t i = 2; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--strict") {
      result.check.strict = true;
    } else if (argument.starts_with("--")) {
      // Only two dashes mark an option here; an argument with a single dash is taken as a file
      // name.
      return Invalid("unknown option " + argument);
    } else {
      result.files.push_back(argument);
    }
  }
  if (result.files.size() != 1) return Invalid("check takes exactly one file");
  result.check.file = result.files.front();
  return result;
}

// Why the option at arguments[i] cannot be read with the value after it, if it cannot.
std::optional<std::string> OptionProblem(const std::vector<std::string>& arguments, std::size_t i,
                                         std::initializer_list<std::string_view> known) {
  // The tests run from the most basic to the most specific, so a stray word is called an
  // unexpected argument and not an unknown option. The value itself is not looked at: in "--video
  // --fps" the text "--fps" is the path.
  const std::string& name = arguments[i];
  if (!name.starts_with("--")) return "unexpected argument " + name;
  if (std::ranges::find(known, name) == known.end()) return "unknown option " + name;
  if (i + 1 >= arguments.size()) return name + " needs a value";
  return std::nullopt;
}

// The whole text must be the number, so "60fps" or "" is refused rather than read in part.
template <class Number>
std::optional<Number> ParseNumber(const std::string& text) {
  Number value{};
  // from_chars ignores the locale and takes no leading space or plus sign. For "60fps" it stops at
  // the 'f', so end is not the end of the text and the number is refused; a value too large for
  // the type sets error.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> ParseFps(const std::string& value) {
  const std::optional<int> fps = ParseNumber<int>(value);
  // Only the lower bound is tested here, since each command has its own upper one.
  if (!fps || *fps < 1) return std::nullopt;
  return fps;
}

std::optional<double> ParseLimit(const std::string& value) {
  const std::optional<double> limit = ParseNumber<double>(value);
  // from_chars also reads "nan" and "inf". The negated comparison refuses the first, as no
  // comparison with NaN holds, and isfinite refuses the second.
  if (!limit || !(*limit >= 0) || !std::isfinite(*limit)) return std::nullopt;
  return limit;
}

std::optional<std::string> ApplyTimelineOption(TimelineOptions& options, const std::string& name,
                                               const std::string& value) {
  if (name == "--video") {
    options.video = value;
    return std::nullopt;
  }
  if (name == "--fps") {
    const std::optional<int> fps = ParseFps(value);
    if (!fps || *fps > maxTimelineFps)
      return "--fps takes a whole number of frames per second, from 1 to " + std::to_string(maxTimelineFps);
    options.fps = *fps;
    return std::nullopt;
  }
  if (name == "--limit") {
    const std::optional<double> limit = ParseLimit(value);
    if (!limit) return "--limit takes a number of seconds, 0 or more";
    options.limitSeconds = *limit;
    return std::nullopt;
  }
  // ParseTimeline has already refused unknown names, so this is reached only when its list names
  // an option that has no branch here.
  return "unknown option " + name;
}

CommandLine ParseTimeline(const std::vector<std::string>& arguments) {
  // The three arguments are the program, the command word and the file, which must come before the
  // options.
  if (arguments.size() < 3) return Invalid("timeline takes a file");
  CommandLine result{.action = CommandLine::Action::Timeline, .files = {arguments[2]}};
  result.timeline.file = arguments[2];
  for (std::size_t i = 3; i < arguments.size(); i += 2) {
    // Must run before the next line: it establishes that arguments[i + 1] exists. Each round
    // consumes an option and its value, so "--fps 30 --limit 5" is read at i = 3 and i = 5.
    if (const auto problem = OptionProblem(arguments, i, {"--video", "--fps", "--limit"})) return Invalid(*problem);
    const std::optional<std::string> problem = ApplyTimelineOption(result.timeline, arguments[i], arguments[i + 1]);
    if (problem) return Invalid(*problem);
  }
  return result;
}

// Upper bounds for an export; the error messages are built from them, so changing one here also
// changes its message.
constexpr int largestSide = 7680;
constexpr int largestExportFps = 240;

// "1280x720"; the encoder's pictures have even sides.
std::optional<std::pair<int, int>> ParseSize(const std::string& value) {
  // Splits at the first 'x'. "1280x720x2" leaves "720x2" for the height, which ParseNumber refuses
  // because it is not wholly a number.
  const std::size_t cross = value.find('x');
  if (cross == std::string::npos) return std::nullopt;
  const std::optional<int> width = ParseNumber<int>(value.substr(0, cross));
  const std::optional<int> height = ParseNumber<int>(value.substr(cross + 1));
  // An unreadable side arrives empty and fails the first test, before it is dereferenced. 1280
  // passes; 1281 is odd, 14 too small and 7682 too large.
  const auto fits = [](std::optional<int> side) { return side && *side >= 16 && *side <= largestSide && *side % 2 == 0; };
  if (!fits(width) || !fits(height)) return std::nullopt;
  return std::pair{*width, *height};
}

std::optional<std::string> ApplyExportOption(ExportOptions& options, const std::string& name, const std::string& value) {
  if (name == "--size") {
    const auto size = ParseSize(value);
    if (!size) return "--size takes WIDTHxHEIGHT, even numbers from 16 to " + std::to_string(largestSide);
    // Width and height are stored only after both have passed, so options never holds one new side
    // beside an old one.
    options.width = size->first;
    options.height = size->second;
    return std::nullopt;
  }
  if (name == "--fps") {
    const std::optional<int> fps = ParseFps(value);
    if (!fps || *fps > largestExportFps)
      return "--fps takes a whole number of frames per second, from 1 to " + std::to_string(largestExportFps);
    options.fps = *fps;
    return std::nullopt;
  }
  if (name == "--limit") {
    const std::optional<double> limit = ParseLimit(value);
    // ParseLimit lets 0 through, which the timeline accepts, so an export refuses it here.
    if (!limit || *limit <= 0) return "--limit takes a number of seconds, more than 0";
    options.limitSeconds = *limit;
    return std::nullopt;
  }
  return "unknown option " + name;
}

CommandLine ParseExport(const std::vector<std::string>& arguments) {
  if (arguments.size() < 4) return Invalid("export takes a presentation and an output file");
  CommandLine result{.action = CommandLine::Action::Export, .files = {arguments[2]}};
  result.exportOptions.file = arguments[2];
  result.exportOptions.output = arguments[3];
  // Steps by one because --force stands alone; an option with a value skips that value at the end
  // of the round.
  for (std::size_t i = 4; i < arguments.size(); ++i) {
    // Handled before OptionProblem, which would not know the name and so refuse it.
    if (arguments[i] == "--force") {
      result.exportOptions.force = true;
      continue;
    }
    if (const auto problem = OptionProblem(arguments, i, {"--size", "--fps", "--limit"})) return Invalid(*problem);
    const std::optional<std::string> problem = ApplyExportOption(result.exportOptions, arguments[i], arguments[i + 1]);
    if (problem) return Invalid(*problem);
    ++i;
  }
  return result;
}

}  // namespace

// arguments[0] is the program name.
CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
  // A command word counts only as the first argument: in "--play check" the word "check" is a file
  // to open.
  if (arguments.size() >= 2 && arguments[1] == "check") return ParseCheck(arguments);
  if (arguments.size() >= 2 && arguments[1] == "timeline") return ParseTimeline(arguments);
  if (arguments.size() >= 2 && arguments[1] == "export") return ParseExport(arguments);
  CommandLine result;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // Returns at once and drops what was read so far, but an unknown option standing earlier has
    // already ended the parse.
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
