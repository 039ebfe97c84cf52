/*
 * Renders the collected rows and notes as Markdown, with the verdict in a fifth, unnamed column
 * that stays blank for plain information.
 */
#include "FigureTable.h"

#include <QString>

namespace marvisto::bench {
namespace {

std::string VerdictText(FigureTable::Verdict verdict) {
  switch (verdict) {
    case FigureTable::Verdict::Pass: return "pass";
    case FigureTable::Verdict::Fail: return "FAIL";
    case FigureTable::Verdict::Info: return "";
  }
  return "";
}

}  // namespace

std::string FigureTable::Number(double value, int decimals) {
  return QString::number(value, 'f', decimals).toStdString();
}

std::string FigureTable::Markdown() const {
  std::string text = "| figure | ours | mpv | target | |\n|---|---|---|---|---|\n";
  for (const Row& row : rows) {
    text += "| " + row.figure + " | " + row.ours + " | " + row.mpv + " | " + row.target + " | " +
            VerdictText(row.verdict) + " |\n";
  }
  // The leading newline leaves a blank line, so that Markdown does not read the note as another
  // table row.
  for (const std::string& note : notes) text += "\n" + note + "\n";
  return text;
}

}  // namespace marvisto::bench
