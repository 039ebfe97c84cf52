#pragma once

#include <string>
#include <vector>

namespace marvisto::bench {

// The figures of a run, ours beside mpv's, each with its target and whether it was met.
class FigureTable {
 public:
  enum class Verdict { Pass, Fail, Info };

  struct Row {
    std::string figure;
    std::string ours;
    std::string mpv;
    std::string target;
    Verdict verdict = Verdict::Info;
  };

  static std::string Number(double value, int decimals = 1);
  static Verdict Check(bool met) { return met ? Verdict::Pass : Verdict::Fail; }

  void Add(Row row) { rows.push_back(std::move(row)); }
  // Something the run could not measure, or measured differently, said under the table.
  void Note(std::string text) { notes.push_back(std::move(text)); }

  std::string Markdown() const;

 private:
  std::vector<Row> rows;
  std::vector<std::string> notes;
};

}  // namespace marvisto::bench
