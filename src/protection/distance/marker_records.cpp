/*
 * Turns the backslash-separated overlay texts of a distance relay into marker and line records,
 * and writes changed label offsets back into them. The first kind word's position and the item
 * count give the layout; an older layout is rewritten as text in the current one, and the records
 * are then read from that text at a fixed stride. One reader per kind thus serves old and new
 * texts. The relay itself is not touched: the rewritten text is handed back for the caller to
 * store.
 */
#include "protection/distance/marker_records.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "protection/distance/distance_text.h"
#include "protection/distance/overlay_items.h"

namespace netprot {

namespace {

constexpr std::string_view kPointWord = "point";
constexpr std::string_view kLineWord = "line";
constexpr int kForm0Items = 4;
constexpr int kForm1Items = 7;
constexpr int kForm1KindWord = 5;
constexpr int kForm2KindWord = 6;
constexpr int kForm3KindWord = 8;
constexpr int kRxLabelMargin = 4;
constexpr int kRxLabelFromEdge = 16;

bool IsKindWord(std::string_view item) { return item == kPointWord || item == kLineWord; }

// Item i (0-based) of a record, empty past the text's end.
std::string_view RecordItem(const std::vector<std::string>& items, std::size_t i) {
  return i < items.size() ? std::string_view(items[i]) : std::string_view();
}

// The first kind word from item 3 on (1-based), 0 when there is none.
int FirstKindWord(const std::vector<std::string>& items) {
  // The search starts at the third item, so a first record named "point" or "line" is not taken
  // for the kind word.
  for (std::size_t i = 2; i < items.size(); ++i)
    if (IsKindWord(items[i])) return static_cast<int>(i) + 1;
  return 0;
}

bool EveryRecordHasItsKindWordFifth(const std::vector<std::string>& items) {
  for (std::size_t i = kForm1KindWord - 1; i < items.size(); i += kForm1Items)
    if (!IsKindWord(items[i])) return false;
  return true;
}

// What follows the last backslash; the upgrades keep it.
std::string_view TextAfterLastItem(std::string_view text) {
  const std::size_t last = text.rfind(kItemEnd);
  return last == std::string_view::npos ? text : text.substr(last + 1);
}

// The items with `insert(record)` after item `after` (1-based) of every whole record of
// `length` items; a last partial record and the text after the last backslash stay as they were.
template <typename Insert>
std::string InsertInRecords(std::string_view text, int length, int after, Insert insert) {
  const std::vector<std::string> items = SplitItems(text);
  // Rounds down to whole records: 17 items of length 7 give 14, so items 15 to 17 are copied with
  // nothing inserted.
  const std::size_t whole = items.size() / static_cast<std::size_t>(length) * static_cast<std::size_t>(length);
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    out += items[i];
    out += kItemEnd;
    // Index of the record's first item, for example 7 for i = 10 and length 7; `insert` sees the
    // old record from there, without the items already inserted.
    const std::size_t first = i - i % static_cast<std::size_t>(length);
    if (i < whole && i % static_cast<std::size_t>(length) == static_cast<std::size_t>(after - 1))
      out += insert(std::span(items).subspan(first, static_cast<std::size_t>(length)));
  }
  out += TextAfterLastItem(text);
  return out;
}

// The extent items of an R-X line record by its R item (2) and X item (3).
std::string ExtentItems(std::span<const std::string> record) {
  // A lone blank marks the value that is not given. With R blank the line has constant X and so
  // extends in R; with both filled in, the direction stays unnamed. `ReadRxLine` later takes just
  // the numbers from these items.
  if (record[1] == " ") return "Rstart = -100\\Rend = 100\\";
  if (record[2] != " ") return "start = -100\\end = 100\\";
  return "Xstart = -100\\Xend = 100\\";
}

int RecordCount(int form, int items) {
  switch (form) {
    case 0:
      return items / kForm0Items;
    case 1:
      return items / kForm1Items;
    case 2:
      return items / kMarkerItems;
    case 3:
      return items / kRxLineItems;
    default:
      return 0;
  }
}

// The records of a text in the kind's current layout, stride items apart, and the
// upgrade to store back.
struct WorkingText {
  std::vector<std::string> items;
  int count = 0;
  std::optional<std::string> upgrade;
};

WorkingText WorkingRecords(std::string_view text, OverlayKind kind) {
  WorkingText working;
  if (text.empty()) return working;
  const MarkerAgeResult age = MarkerAge(text);
  const int current = kind == OverlayKind::Markers ? 2 : 3;
  // No version wrote R-X lines in layout 0.
  if (age.form == kNoForm || (kind == OverlayKind::RxLines && age.form == 0)) return working;
  // The count comes from the old layout and stays right after the upgrade, which lengthens records
  // but adds none: 8 items in layout 0 are 2 records, which become 16 items read 8 apart.
  working.count = RecordCount(age.form, age.items);
  if (working.count == 0) return working;
  if (age.form < current) {
    working.upgrade = UpdateMarkerString(age.form, kind, text);
    working.items = SplitItems(*working.upgrade);
  } else {
    working.items = SplitItems(text);
  }
  return working;
}

// `first` is the 0-based index of the record's first item, while `item(k)` counts from 1 like the
// layout descriptions.
MarkerRecord ReadMarker(const std::vector<std::string>& items, std::size_t first) {
  const auto item = [&](int k) { return RecordItem(items, first + static_cast<std::size_t>(k - 1)); };
  MarkerRecord marker;
  marker.name = item(1);
  const float value1 = ItemValue(item(2)).value_or(0.0f);
  const float value2 = ItemValue(item(3)).value_or(0.0f);
  // The second character of item 2 tells the notation: 'R' means the values are R and X, another
  // character means magnitude and angle in degrees. 10 at 90 degrees thus gives r near 0 and x =
  // 10. An item too short to tell counts as R and X.
  const char letter = item(2).size() < 2 ? 'R' : item(2)[1];
  if (letter == 'R') {
    marker.r = value1;
    marker.x = value2;
  } else {
    const double angle = value2 * std::numbers::pi / 180.0;
    marker.r = static_cast<float>(value1 * std::cos(angle));
    marker.x = static_cast<float>(value1 * std::sin(angle));
  }
  marker.symbol = ItemWhole(item(4)).value_or(1);
  marker.plane = item(5);
  marker.labelDx = ItemWhole(item(7)).value_or(0);
  marker.labelDy = ItemWhole(item(8)).value_or(-18);
  return marker;
}

RxLineRecord ReadRxLine(const std::vector<std::string>& items, std::size_t first, int creationWidth) {
  const auto item = [&](int k) { return RecordItem(items, first + static_cast<std::size_t>(k - 1)); };
  RxLineRecord line;
  line.name = item(1);
  const std::optional<float> r = ItemValue(item(2));
  line.constantR = r.has_value();
  // A record whose R and X both fail to read is an X line at X = 0, where the user sees it.
  line.at = r ? *r : ItemValue(item(3)).value_or(0.0f);
  line.colour = ItemWhole(item(4)).value_or(0);
  line.leadingBlanks = LeadingSpaceCount(item(4));
  line.plane = item(5);
  line.start = ItemValue(item(6)).value_or(-100.0f);
  line.end = ItemValue(item(7)).value_or(100.0f);
  const int far = creationWidth - kRxLabelFromEdge;
  line.labelDx = ItemWhole(item(9)).value_or(line.constantR ? kRxLabelMargin : far);
  line.labelDy = ItemWhole(item(10)).value_or(line.constantR ? far : kRxLabelMargin);
  return line;
}

}  // namespace

// The kind word's place alone settles layouts 2 and 3; layouts 0 and 1 also need an item count
// that divides evenly. A text that meets none of these conditions keeps `kNoForm`.
MarkerAgeResult MarkerAge(std::string_view text) {
  MarkerAgeResult age;
  if (text.empty()) return age;
  const std::vector<std::string> items = SplitItems(text);
  const int n = static_cast<int>(items.size());
  const int k = FirstKindWord(items);
  age.items = n;
  if (k == kForm2KindWord)
    age.form = 2;
  else if (k == kForm3KindWord)
    age.form = 3;
  else if (n % kForm0Items == 0) {
    // In a four-item layout a kind word at item 5, 9 or 13 is just a record's name, so layout 0
    // still holds. At item 7, (7 - 1) % 4 is 2 and the text stays unknown.
    if (k == kForm1KindWord && n % kForm1Items == 0)
      age.form = EveryRecordHasItsKindWordFifth(items) ? 1 : 0;
    else if (k == 0 || (k - 1) % kForm0Items == 0)
      age.form = 0;
  } else if (n % kForm1Items == 0 && k == kForm1KindWord) {
    age.form = 1;
  }
  return age;
}

// The inserted items move the kind word to its new place: in markers from fifth to sixth by the
// plane, in lines from fifth to eighth by the plane and two extents. Layout 0 gets its four
// missing items at the record's end, which makes eight.
std::string UpdateMarkerString(int form, OverlayKind kind, std::string_view text) {
  const bool markers = kind == OverlayKind::Markers;
  if (form == 0 && markers)
    return InsertInRecords(text, kForm0Items, kForm0Items, [](auto) { return std::string("both\\point\\0\\-18\\"); });
  if (form == 1 && markers) return InsertInRecords(text, kForm1Items, 4, [](auto) { return std::string("both\\"); });
  if (form == 1)
    return InsertInRecords(text, kForm1Items, 4, [](auto record) { return "both\\" + ExtentItems(record); });
  if (form == 2 && !markers)
    return InsertInRecords(text, kMarkerItems, 5, [](auto record) { return ExtentItems(record); });
  return {};
}

bool ShownInPlane(std::string_view plane, bool residual) {
  return plane == "both" || (residual ? plane == "21N" : plane == "21");
}

std::string WithLabelOffsets(std::string_view text, OverlayKind kind, int k, int dx, int dy) {
  const MarkerAgeResult age = MarkerAge(text);
  const bool markers = kind == OverlayKind::Markers;
  const bool current = markers ? (age.form == 2 || age.form == 3) : age.form == 3;
  if (!current || k < 0 || k >= RecordCount(age.form, age.items)) return std::string(text);
  const std::size_t stride = markers ? kMarkerItems : kRxLineItems;
  std::vector<std::string> items = SplitItems(text);
  // The offsets are the last two items of a record: for marker k = 1 they are 8 + 8 - 2 = 14 and
  // 15, counted from 0.
  const std::size_t dxItem = static_cast<std::size_t>(k) * stride + stride - 2;
  items[dxItem] = std::to_string(dx);
  items[dxItem + 1] = std::to_string(dy);
  // The split items do not include the text after the last backslash, so it is put back here.
  return JoinItems(items) + std::string(TextAfterLastItem(text));
}

std::optional<float> ItemValue(std::string_view item) {
  const std::optional<double> number = FirstNumber(item);
  if (!number) return std::nullopt;
  return static_cast<float>(*number);
}

std::optional<int> ItemWhole(std::string_view item) {
  const std::optional<double> number = FirstNumber(item);
  if (!number || std::trunc(*number) != *number) return std::nullopt;
  // Converting a double outside the range of int is undefined, so such numbers are refused first.
  if (std::fabs(*number) > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(*number);
}

OverlayRecords<MarkerRecord> ReadMarkerRecords(std::string_view text) {
  WorkingText working = WorkingRecords(text, OverlayKind::Markers);
  OverlayRecords<MarkerRecord> read;
  for (int k = 0; k < working.count; ++k)
    read.records.push_back(ReadMarker(working.items, static_cast<std::size_t>(k) * kMarkerItems));
  read.upgrade = std::move(working.upgrade);
  return read;
}

OverlayRecords<RxLineRecord> ReadRxLineRecords(std::string_view text, int creationWidth) {
  WorkingText working = WorkingRecords(text, OverlayKind::RxLines);
  OverlayRecords<RxLineRecord> read;
  for (int k = 0; k < working.count; ++k)
    read.records.push_back(ReadRxLine(working.items, static_cast<std::size_t>(k) * kRxLineItems, creationWidth));
  read.upgrade = std::move(working.upgrade);
  return read;
}

}  // namespace netprot
