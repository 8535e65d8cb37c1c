#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"

namespace netprot {

// Where a component's result box sits, relative to the component: left, top, width, height.
struct ResultBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(ResultBox, ResultBox) = default;
};

// A component type's definition text, parsed. The text has nine ';'-separated fields:
// type name; parameters; pin coordinates; result names; result multiplicity; label offset;
// ID prefix; result box; snap offset. A field that is missing or does not parse gives
// the neutral value below, so parsing never fails.
struct PaletteHint {
  std::string typeName;  // field 1 unchanged
  std::string hint;      // what the palette entry shows when pointed at
  int paramCount = 0;
  std::string paramNames;     // each name followed by one blank
  std::string paramDefaults;  // each default followed by one blank; may hold fewer words
  std::vector<int> pins;      // x1, y1, x2, y2, ...; empty unless the whole field is valid
  std::string resultNames;    // field 4 unchanged
  int resultCount = 0;
  int multiplicity = 1;
  Point labelOffset;
  std::string prefix;
  ResultBox resultBox;
  Point snapOffset;

  friend bool operator==(const PaletteHint&, const PaletteHint&) = default;
};

PaletteHint ParsePaletteHint(std::string_view text);

// The hint shown for a type: the type name, and for "Load" also what else it models.
std::string TypeHint(std::string_view typeName);

// The characters that make up one result name (besides letters and digits).
inline constexpr std::string_view kResultNameChars = "()'";

}  // namespace netprot
