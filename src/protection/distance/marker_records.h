#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace netprot {

// The impedance markers and R-X lines of a distance relay as its texts store them
// (`MarkerText`, `RxLineText`), in the current layout or in one of the older ones, and read
// into what the drawing and the mouse need.

enum class OverlayKind { Markers = 1, RxLines = 2 };

// Layouts: 0 four items per record, no kind word; 1 seven items, the kind word ("point" or
// "line") fifth; 2 eight items, the kind word sixth (markers now); 3 ten items, the kind
// word eighth (R-X lines now). `kNoForm` fits none.
inline constexpr int kNoForm = 255;
inline constexpr int kMarkerItems = 8;
inline constexpr int kRxLineItems = 10;

struct MarkerAgeResult {
  int form = kNoForm;
  int items = 0;  // the backslashes of the text
};
// Seven-item records with their kind words fifth also fit layout 0 when the item count is a
// multiple of 28; they count as layout 1 when every record has its kind word there.
MarkerAgeResult MarkerAge(std::string_view text);
// The text brought to the current layout of its kind; empty when no upgrade applies (the
// current layouts, unknown layouts, and R-X lines of layout 0, which no version wrote).
std::string UpdateMarkerString(int form, OverlayKind kind, std::string_view text);

// Planes a record is drawn in: "21" (phase), "21N" (residual) or "both"; any other text none.
bool ShownInPlane(std::string_view plane, bool residual);

struct MarkerRecord {
  std::string name;
  float r = 0.0f;  // ohm
  float x = 0.0f;
  int symbol = 1;
  std::string plane;
  int labelDx = 0;  // of the name from the point, pixels
  int labelDy = -18;
};

struct RxLineRecord {
  std::string name;
  bool constantR = true;  // a line of constant R (vertical), else of constant X
  float at = 0.0f;        // its R or X, ohm
  float start = -100.0f;  // its extent in X (an R line) or in R (an X line), ohm
  float end = 100.0f;
  int colour = 0;  // 1..16 the palette; any other number draws red
  int leadingBlanks = 0;
  std::string plane;
  // An R line's label: dx from the line, dy from the top in pixels of the creation size; an
  // X line's: dx from the left in those pixels, dy from the line.
  int labelDx = 0;
  int labelDy = 0;
  // The leading blanks of the colour item less one; 2 with fewer than two blanks.
  int PenWidth() const { return leadingBlanks < 2 ? 2 : leadingBlanks - 1; }
};

template <typename Record>
struct OverlayRecords {
  std::vector<Record> records;         // every record, also past the label tables' 21
  std::optional<std::string> upgrade;  // the text to store back, in the current layout
};

// An item that does not read as a whole number takes its default (symbol 1, colour red,
// offsets 0/-18 for markers, (4, w-16) for an R line and (w-16, 4) for an X line, w the
// diagram's width at its window's creation); the upgrade keeps the item as it was.
OverlayRecords<MarkerRecord> ReadMarkerRecords(std::string_view text);
OverlayRecords<RxLineRecord> ReadRxLineRecords(std::string_view text, int creationWidth);

// The text with the label offsets of record k (0-based) replaced, every other character
// kept; unchanged when the text is not in its kind's current layout or has no record k.
std::string WithLabelOffsets(std::string_view text, OverlayKind kind, int k, int dx, int dy);

// The first number of an item, and the same when it is a whole number.
std::optional<float> ItemValue(std::string_view item);
std::optional<int> ItemWhole(std::string_view item);

}  // namespace netprot
