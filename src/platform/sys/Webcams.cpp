/*
 * Finds cameras by reading the kernel's device class folder, then turns a chosen one into an
 * address the player can open. List filters the entries by name and index and sorts them, Address
 * builds the URL, and Open wraps it in a feed. Nothing here opens the camera itself: the feed does
 * that on its first Start.
 */
#include "platform/sys/Webcams.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace marvisto {
namespace {

constexpr std::string_view devicePrefix = "video";
constexpr std::string_view generatedSourcePrefix = "av://lavfi:";

std::optional<int> DeviceNumber(const std::string& entryName) {
  if (!entryName.starts_with(devicePrefix) || entryName.size() == devicePrefix.size()) return std::nullopt;
  const char* first = entryName.data() + devicePrefix.size();
  const char* last = entryName.data() + entryName.size();
  int number = 0;
  const auto [end, error] = std::from_chars(first, last, number);
  // The whole rest must be digits that fit an int: "video12" gives 12, while "video2x" stops early
  // and is rejected.
  if (error != std::errc() || end != last) return std::nullopt;
  return number;
}

std::optional<std::string> FirstLine(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  if (!in || !std::getline(in, line)) return std::nullopt;
  return line;
}

// A device's further nodes (metadata, a second stream) have a non-zero index; its capture node has 0.
bool IsCaptureNode(const std::filesystem::path& deviceFolder) {
  const auto index = FirstLine(deviceFolder / "index");
  // A node without a readable index file counts as a capture node.
  return !index || *index == "0";
}

}  // namespace

// A machine without a camera can be given a generated live source in its place, for trying the
// webcam paths out: MARVISTO_STANDIN_WEBCAM="av://lavfi:testsrc=size=640x360:rate=30".
std::vector<WebcamDevice> Webcams::List() {
  std::vector<WebcamDevice> devices = List("/sys/class/video4linux");
  const char* standIn = std::getenv("MARVISTO_STANDIN_WEBCAM");
  // Other values of the variable are ignored; an accepted one comes after the real devices, with
  // the address itself as its path.
  if (standIn && std::string_view(standIn).starts_with(generatedSourcePrefix)) {
    devices.push_back({"Stand-in webcam", standIn});
  }
  return devices;
}

std::vector<WebcamDevice> Webcams::List(const std::filesystem::path& deviceClassFolder) {
  std::vector<std::pair<int, WebcamDevice>> found;
  std::error_code error;
  // With the error code, a folder that is missing or cannot be opened gives an empty list instead
  // of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(deviceClassFolder, error)) {
    const std::string entryName = entry.path().filename().string();
    const auto number = DeviceNumber(entryName);
    if (!number || !IsCaptureNode(entry.path())) continue;
    const auto name = FirstLine(entry.path() / "name");
    found.push_back({*number, {name.value_or(entryName), "/dev/" + entryName}});
  }
  // Directory order is unspecified, and sorting by name would put video10 before video2.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<WebcamDevice> devices;
  for (auto& [number, device] : found) devices.push_back(std::move(device));
  return devices;
}

std::string Webcams::Address(const WebcamDevice& device) {
  if (device.path.starts_with(generatedSourcePrefix)) return device.path;
  return "av://v4l2:" + device.path;
}

std::unique_ptr<WebcamFeed> Webcams::Open(const WebcamDevice& device, MpvPlayer::Config config) {
  return std::make_unique<WebcamFeed>(device.name, Address(device), config);
}

}  // namespace marvisto
