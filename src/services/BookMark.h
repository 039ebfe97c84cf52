#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace marvisto {

// A folder the file browser offers in its bookmark column.
struct BookMark {
  // Custom: the given path; rootFolder: the file-system root; any other value names a special folder.
  static constexpr int Custom = 0;
  static constexpr int rootFolder = 17;

  std::string Label;
  int Type = Custom;
  std::string customPath;

  std::string Path() const;
};

class BookMarkList {
 public:
  std::vector<BookMark> MarkList;

  std::size_t Count() const { return MarkList.size(); }
  const BookMark& operator[](std::size_t index) const { return MarkList.at(index); }
  void Add(BookMark mark) { MarkList.push_back(std::move(mark)); }
};

}  // namespace marvisto
