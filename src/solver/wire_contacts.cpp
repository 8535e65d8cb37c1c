#include "solver/wire_contacts.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

namespace netprot {

namespace {

using Stretch = ConnectorStretch;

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
void OverlapsOnLines(std::vector<Stretch>& stretches, std::vector<Stretch>& active, const Pair& pair) {
  std::sort(stretches.begin(), stretches.end(), kByLineThenStart);
  active.clear();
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
  horizontalStretches_.clear();
  verticalStretches_.clear();
  for (std::size_t i = 0; i < connectors.size(); ++i) {
    const ConnectorSpan& c = connectors[i];
    const int index = static_cast<int>(i);
    if (Horizontal(c)) AddSpan(horizontalStretches_, c.y1, c.x1, c.x2, c.stretchesHorizontally, index);
    if (Vertical(c)) AddSpan(verticalStretches_, c.x1, c.y1, c.y2, c.stretchesVertically, index);
  }
  Pieces(horizontalStretches_, horizontal_);
  Pieces(verticalStretches_, vertical_);
}

// Per line, a sweep along it: at every start or end the first connector still open.
void ContactIndex::Pieces(std::vector<Stretch>& from, Lines& to) {
  to.line.clear();
  to.start.clear();
  to.at.clear();
  to.first.clear();
  std::sort(from.begin(), from.end(), kByLineThenStart);
  // (position, index + 1 starts, -(index + 1) ends); open_ sorted, few connectors overlap
  // on one line.
  for (std::size_t k = 0; k < from.size();) {
    const int line = from[k].line;
    to.line.push_back(line);
    to.start.push_back(static_cast<int>(to.at.size()));
    events_.clear();
    for (; k < from.size() && from[k].line == line; ++k) {
      events_.emplace_back(from[k].lo, from[k].index + 1);
      events_.emplace_back(from[k].hi + 1, -(from[k].index + 1));
    }
    std::sort(events_.begin(), events_.end());
    open_.clear();
    for (std::size_t e = 0; e < events_.size();) {
      const std::int64_t at = events_[e].first;
      for (; e < events_.size() && events_[e].first == at; ++e) {
        if (events_[e].second > 0) {
          const int index = events_[e].second - 1;
          open_.insert(std::lower_bound(open_.begin(), open_.end(), index), index);
        } else {
          open_.erase(std::lower_bound(open_.begin(), open_.end(), -events_[e].second - 1));
        }
      }
      to.at.push_back(at);
      to.first.push_back(open_.empty() ? -1 : open_.front());
    }
  }
  to.start.push_back(static_cast<int>(to.at.size()));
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
void PossibleContacts::ForEach(std::span<const ConnectorSpan> connectors, const std::function<void(int, int)>& pair) {
  const auto ordered = [&pair](int a, int b) {
    if (a != b) pair(std::min(a, b), std::max(a, b));
  };
  rows_.clear();
  columns_.clear();
  // Sweep events across x: 0 a horizontal stretch opens, 1 a vertical stretch asks, 2 a
  // horizontal stretch closes (so touching ends count).
  events_.clear();
  for (std::size_t i = 0; i < connectors.size(); ++i) {
    const ConnectorSpan& c = connectors[i];
    const int index = static_cast<int>(i);
    if (Horizontal(c) || !Vertical(c)) rows_.push_back(Stretch{c.y1, std::min(c.x1, c.x2), std::max(c.x1, c.x2), index});
    if (!Horizontal(c)) columns_.push_back(Stretch{c.x1, std::min(c.y1, c.y2), std::max(c.y1, c.y2), index});
    if (Horizontal(c)) {
      events_.emplace_back(std::min(c.x1, c.x2), 0, index);
      events_.emplace_back(std::max(c.x1, c.x2), 2, index);
    }
    if (Vertical(c) || !Horizontal(c)) events_.emplace_back(c.x1, 1, index);
  }
  OverlapsOnLines(rows_, active_, ordered);
  OverlapsOnLines(columns_, active_, ordered);

  std::sort(events_.begin(), events_.end());
  // The open horizontal stretches as (y, index), sorted: at any x only the few rows
  // crossing it are open, so a flat sorted array beats a tree.
  open_.clear();
  for (const auto& [x, kind, index] : events_) {
    const ConnectorSpan& c = connectors[static_cast<std::size_t>(index)];
    const std::pair<int, int> entry{c.y1, index};
    if (kind == 0) {
      open_.insert(std::lower_bound(open_.begin(), open_.end(), entry), entry);
    } else if (kind == 2) {
      const auto at = std::lower_bound(open_.begin(), open_.end(), entry);
      if (at != open_.end() && *at == entry) open_.erase(at);
    } else {
      const int lo = std::min(c.y1, c.y2), hi = std::max(c.y1, c.y2);
      for (auto it = std::lower_bound(open_.begin(), open_.end(), std::pair{lo, std::numeric_limits<int>::min()});
           it != open_.end() && it->first <= hi; ++it)
        ordered(it->second, index);
    }
  }
}

void ForEachPossibleContact(std::span<const ConnectorSpan> connectors, const std::function<void(int, int)>& pair) {
  PossibleContacts().ForEach(connectors, pair);
}

}  // namespace netprot
