#include "solver/wire_contacts.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace netprot {

namespace {

// A stretch of a connector along a line (the y of a horizontal line, the x of a vertical).
struct Stretch {
  int line = 0;
  std::int64_t lo = 0;
  std::int64_t hi = 0;
  int index = 0;
};

// A function object, not a function: the sorts inline it.
constexpr auto kByLineThenStart = [](const Stretch& a, const Stretch& b) {
  return a.line != b.line ? a.line < b.line : a.lo < b.lo;
};

void AddSpan(std::vector<Stretch>& on, int line, int a, int b, bool stretches, int index) {
  if (stretches) {
    on.push_back(Stretch{line, std::min(a, b), std::max(a, b), index});
  } else {
    on.push_back(Stretch{line, a, a, index});
    if (b != a) on.push_back(Stretch{line, b, b, index});
  }
}

bool Horizontal(const ConnectorSpan& c) { return c.y1 == c.y2; }
bool Vertical(const ConnectorSpan& c) { return c.x1 == c.x2; }

// Pairs on one line whose closed ranges overlap.
template <typename Pair>
void OverlapsOnLines(std::vector<Stretch>& stretches, const Pair& pair) {
  std::sort(stretches.begin(), stretches.end(), kByLineThenStart);
  std::vector<Stretch> active;
  for (std::size_t k = 0; k < stretches.size(); ++k) {
    const Stretch& s = stretches[k];
    if (k == 0 || stretches[k - 1].line != s.line) active.clear();
    std::erase_if(active, [&s](const Stretch& a) { return a.hi < s.lo; });
    for (const Stretch& a : active) pair(a.index, s.index);
    active.push_back(s);
  }
}

}  // namespace

void ContactIndex::Build(std::span<const ConnectorSpan> connectors) {
  std::vector<Stretch> horizontal, vertical;
  for (std::size_t i = 0; i < connectors.size(); ++i) {
    const ConnectorSpan& c = connectors[i];
    const int index = static_cast<int>(i);
    if (Horizontal(c)) AddSpan(horizontal, c.y1, c.x1, c.x2, c.stretchesHorizontally, index);
    if (Vertical(c)) AddSpan(vertical, c.x1, c.y1, c.y2, c.stretchesVertically, index);
  }
  // Per line, a sweep along it: at every start or end the first connector still open.
  const auto pieces = [](std::vector<Stretch>& from, Lines& to) {
    to = Lines{};
    std::sort(from.begin(), from.end(), kByLineThenStart);
    std::vector<std::pair<std::int64_t, int>> events;  // (position, index + 1 starts, -(index + 1) ends)
    std::vector<int> open;                             // sorted; few connectors overlap on one line
    for (std::size_t k = 0; k < from.size();) {
      const int line = from[k].line;
      to.line.push_back(line);
      to.start.push_back(static_cast<int>(to.at.size()));
      events.clear();
      for (; k < from.size() && from[k].line == line; ++k) {
        events.emplace_back(from[k].lo, from[k].index + 1);
        events.emplace_back(from[k].hi + 1, -(from[k].index + 1));
      }
      std::sort(events.begin(), events.end());
      open.clear();
      for (std::size_t e = 0; e < events.size();) {
        const std::int64_t at = events[e].first;
        for (; e < events.size() && events[e].first == at; ++e) {
          if (events[e].second > 0) {
            const int index = events[e].second - 1;
            open.insert(std::lower_bound(open.begin(), open.end(), index), index);
          } else {
            open.erase(std::lower_bound(open.begin(), open.end(), -events[e].second - 1));
          }
        }
        to.at.push_back(at);
        to.first.push_back(open.empty() ? -1 : open.front());
      }
    }
    to.start.push_back(static_cast<int>(to.at.size()));
  };
  pieces(horizontal, horizontal_);
  pieces(vertical, vertical_);
}

int ContactIndex::Lines::Query(int onLine, int position) const {
  const auto found = std::lower_bound(line.begin(), line.end(), onLine);
  if (found == line.end() || *found != onLine) return -1;
  const auto l = static_cast<std::size_t>(found - line.begin());
  const auto begin = at.begin() + start[l];
  const auto end = at.begin() + start[l + 1];
  // A line holds few pieces: the last one starting at or before the position answers.
  const auto after = std::upper_bound(begin, end, static_cast<std::int64_t>(position));
  if (after == begin) return -1;
  return first[static_cast<std::size_t>(after - at.begin()) - 1];
}

int ContactIndex::FirstContaining(int x, int y) const {
  const int onHorizontal = horizontal_.Query(y, x);
  const int onVertical = vertical_.Query(x, y);
  if (onHorizontal < 0) return onVertical;
  if (onVertical < 0) return onHorizontal;
  return std::min(onHorizontal, onVertical);
}

// Two connectors can only touch (a) on one horizontal line: a horizontal one and one that
// is not vertical starting on its line, their x ranges overlapping; (b) on one vertical
// line: two that are not horizontal starting at one x, their y ranges overlapping; or (c)
// across: a horizontal one and, at the first end's x, the y range of one that is not
// horizontal (or is vertical), meeting.
void ForEachPossibleContact(std::span<const ConnectorSpan> connectors, const std::function<void(int, int)>& pair) {
  const auto ordered = [&pair](int a, int b) {
    if (a != b) pair(std::min(a, b), std::max(a, b));
  };
  std::vector<Stretch> rows, columns;
  // Sweep events across x: 0 a horizontal stretch opens, 1 a vertical stretch asks, 2 a
  // horizontal stretch closes (so touching ends count).
  std::vector<std::tuple<std::int64_t, int, int>> events;
  for (std::size_t i = 0; i < connectors.size(); ++i) {
    const ConnectorSpan& c = connectors[i];
    const int index = static_cast<int>(i);
    if (Horizontal(c) || !Vertical(c)) rows.push_back(Stretch{c.y1, std::min(c.x1, c.x2), std::max(c.x1, c.x2), index});
    if (!Horizontal(c)) columns.push_back(Stretch{c.x1, std::min(c.y1, c.y2), std::max(c.y1, c.y2), index});
    if (Horizontal(c)) {
      events.emplace_back(std::min(c.x1, c.x2), 0, index);
      events.emplace_back(std::max(c.x1, c.x2), 2, index);
    }
    if (Vertical(c) || !Horizontal(c)) events.emplace_back(c.x1, 1, index);
  }
  OverlapsOnLines(rows, ordered);
  OverlapsOnLines(columns, ordered);

  std::sort(events.begin(), events.end());
  std::multimap<int, int> open;  // y of each open horizontal stretch
  std::vector<std::multimap<int, int>::iterator> where(connectors.size());
  for (const auto& [x, kind, index] : events) {
    const ConnectorSpan& c = connectors[static_cast<std::size_t>(index)];
    if (kind == 0) {
      where[static_cast<std::size_t>(index)] = open.emplace(c.y1, index);
    } else if (kind == 2) {
      open.erase(where[static_cast<std::size_t>(index)]);
    } else {
      const int lo = std::min(c.y1, c.y2), hi = std::max(c.y1, c.y2);
      for (auto it = open.lower_bound(lo); it != open.end() && it->first <= hi; ++it) ordered(it->second, index);
    }
  }
}

}  // namespace netprot
