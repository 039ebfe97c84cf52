#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace marvisto {

// Turns an annotation's JSON object into indented "key:     value" lines for the annotation panel.
class AnnotationFormatter {
 public:
  static constexpr int maxDepth = 10;

  static std::vector<std::string> FormatAnnotation(std::string_view text);
  // Text that is not a JSON object, or a line with a stray brace, ends this level with five error lines.
  static void AppendJsonLines(std::vector<std::string>& lines, std::string_view text, int maxDepth, int depth);
};

}  // namespace marvisto
