#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <tuple>
#include <utility>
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

// A stretch of a connector along a line (the y of a horizontal line, the x of a vertical).
struct ConnectorStretch {
  int line = 0;
  std::int64_t lo = 0;
  std::int64_t hi = 0;
  int index = 0;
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

  void Pieces(std::vector<ConnectorStretch>& from, Lines& to);

  Lines horizontal_;  // lines by y
  Lines vertical_;    // lines by x
  // Kept between builds: the numbering builds an index per current transformer.
  std::vector<ConnectorStretch> horizontalStretches_, verticalStretches_;
  std::vector<std::pair<std::int64_t, int>> events_;
  std::vector<int> open_;
};

// Every pair (i < j) of connectors that may touch, found through their lines and
// crossings instead of trying all pairs; the caller decides each pair. A pair is reported
// at least once. The buffers are kept between searches.
class PossibleContacts {
 public:
  void ForEach(std::span<const ConnectorSpan> connectors, const std::function<void(int, int)>& pair);

 private:
  std::vector<ConnectorStretch> rows_, columns_, active_;
  std::vector<std::tuple<std::int64_t, int, int>> events_;
  std::vector<std::pair<int, int>> open_;
};

// The same with buffers of its own.
void ForEachPossibleContact(std::span<const ConnectorSpan> connectors, const std::function<void(int, int)>& pair);

}  // namespace netprot
