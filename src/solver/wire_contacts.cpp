#include "solver/wire_contacts.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace netprot {

namespace {

struct Stretch {
  std::int64_t lo = 0;
  std::int64_t hi = 0;
  int index = 0;
};

void AddSpan(std::unordered_map<int, std::vector<Stretch>>& lines, int line, int a, int b, bool stretches, int index) {
  std::vector<Stretch>& on = lines[line];
  if (stretches) {
    on.push_back(Stretch{std::min(a, b), std::max(a, b), index});
  } else {
    on.push_back(Stretch{a, a, index});
    if (b != a) on.push_back(Stretch{b, b, index});
  }
}

bool Horizontal(const ConnectorSpan& c) { return c.y1 == c.y2; }
bool Vertical(const ConnectorSpan& c) { return c.x1 == c.x2; }

// Pairs on one line whose closed ranges overlap.
void OverlapsOnLines(std::unordered_map<int, std::vector<Stretch>>& lines, const std::function<void(int, int)>& pair) {
  std::vector<Stretch> active;
  for (auto& [line, stretches] : lines) {
    std::sort(stretches.begin(), stretches.end(), [](const Stretch& a, const Stretch& b) { return a.lo < b.lo; });
    active.clear();
    for (const Stretch& s : stretches) {
      std::erase_if(active, [&s](const Stretch& a) { return a.hi < s.lo; });
      for (const Stretch& a : active) pair(a.index, s.index);
      active.push_back(s);
    }
  }
}

}  // namespace

void ContactIndex::Build(std::span<const ConnectorSpan> connectors) {
  std::unordered_map<int, std::vector<Stretch>> horizontal, vertical;
  for (std::size_t i = 0; i < connectors.size(); ++i) {
    const ConnectorSpan& c = connectors[i];
    const int index = static_cast<int>(i);
    if (Horizontal(c)) AddSpan(horizontal, c.y1, c.x1, c.x2, c.stretchesHorizontally, index);
    if (Vertical(c)) AddSpan(vertical, c.x1, c.y1, c.y2, c.stretchesVertically, index);
  }
  const auto pieces = [](std::unordered_map<int, std::vector<Stretch>>& from, std::unordered_map<int, Line>& to) {
    to = {};  // a fresh table: clearing keeps the buckets of the largest list indexed before
    to.reserve(from.size());
    std::vector<std::pair<std::int64_t, int>> events;  // (position, +index+1 starts, -index-1 ends)
    std::multiset<int> open;
    for (auto& [key, stretches] : from) {
      events.clear();
      for (const Stretch& s : stretches) {
        events.emplace_back(s.lo, s.index + 1);
        events.emplace_back(s.hi + 1, -(s.index + 1));
      }
      std::sort(events.begin(), events.end());
      Line& line = to[key];
      open.clear();
      for (std::size_t e = 0; e < events.size();) {
        const std::int64_t at = events[e].first;
        for (; e < events.size() && events[e].first == at; ++e) {
          if (events[e].second > 0)
            open.insert(events[e].second - 1);
          else
            open.erase(open.find(-events[e].second - 1));
        }
        line.at.push_back(at);
        line.first.push_back(open.empty() ? -1 : *open.begin());
      }
    }
  };
  pieces(horizontal, horizontal_);
  pieces(vertical, vertical_);
}

int ContactIndex::Query(const std::unordered_map<int, Line>& lines, int line, int position) {
  const auto found = lines.find(line);
  if (found == lines.end()) return -1;
  const Line& l = found->second;
  const auto after = std::upper_bound(l.at.begin(), l.at.end(), static_cast<std::int64_t>(position));
  if (after == l.at.begin()) return -1;
  return l.first[static_cast<std::size_t>(after - l.at.begin() - 1)];
}

int ContactIndex::FirstContaining(int x, int y) const {
  const int onHorizontal = Query(horizontal_, y, x);
  const int onVertical = Query(vertical_, x, y);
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
  std::unordered_map<int, std::vector<Stretch>> rows, columns;
  // Sweep events across x: 0 a horizontal stretch opens, 1 a vertical stretch asks, 2 a
  // horizontal stretch closes (so touching ends count).
  std::vector<std::tuple<std::int64_t, int, int>> events;
  for (std::size_t i = 0; i < connectors.size(); ++i) {
    const ConnectorSpan& c = connectors[i];
    const int index = static_cast<int>(i);
    if (Horizontal(c) || !Vertical(c)) rows[c.y1].push_back(Stretch{std::min(c.x1, c.x2), std::max(c.x1, c.x2), index});
    if (!Horizontal(c)) columns[c.x1].push_back(Stretch{std::min(c.y1, c.y2), std::max(c.y1, c.y2), index});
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
