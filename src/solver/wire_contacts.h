#pragma once

#include <cstdint>
#include <functional>
#include <span>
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
  // The lines of one direction: a directory of the distinct lines and, per line, its
  // pieces (from `at` on, up to the next piece, the first connector is `first`). Fields
  // apart, so a query reads only the few it compares.
  struct Lines {
    std::vector<int> line;         // sorted, distinct
    std::vector<int> start;        // per line its first piece; one more at the end
    std::vector<std::int64_t> at;  // per piece, ascending within a line
    std::vector<int> first;        // per piece
    int Query(int onLine, int position) const;
  };

  Lines horizontal_;  // lines by y
  Lines vertical_;    // lines by x
};

// Every pair (i < j) of connectors that may touch, found through their lines and
// crossings instead of trying all pairs; the caller decides each pair. A pair is reported
// at least once.
void ForEachPossibleContact(std::span<const ConnectorSpan> connectors, const std::function<void(int, int)>& pair);

}  // namespace netprot
