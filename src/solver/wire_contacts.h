#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <unordered_map>
#include <vector>

namespace netprot {

// A connector as the contact searches see it: its end points and whether it stretches
// along its line (a stretched connector contains every point between its ends, a fixed
// one only its ends).
struct ConnectorSpan {
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  bool stretchesHorizontally = false;
  bool stretchesVertically = false;
};

// Which connector first (in list order) contains a point, without scanning the list: per
// horizontal line the stretches of the horizontal connectors on it, per vertical line
// those of the vertical ones, each line as pieces of constant answer.
class ContactIndex {
 public:
  void Build(std::span<const ConnectorSpan> connectors);
  // The 0-based index of the first connector containing the point; -1 for none.
  int FirstContaining(int x, int y) const;

 private:
  // Along one line: from at[k] on (up to at[k + 1]) the first connector is first[k].
  struct Line {
    std::vector<std::int64_t> at;
    std::vector<int> first;
  };
  static int Query(const std::unordered_map<int, Line>& lines, int line, int position);

  std::unordered_map<int, Line> horizontal_;  // by y
  std::unordered_map<int, Line> vertical_;    // by x
};

// Every pair (i < j) of connectors that may touch, found through their lines and
// crossings instead of trying all pairs; the caller decides each pair. A pair is reported
// at least once.
void ForEachPossibleContact(std::span<const ConnectorSpan> connectors, const std::function<void(int, int)>& pair);

}  // namespace netprot
