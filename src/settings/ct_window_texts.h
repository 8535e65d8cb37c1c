#pragma once

#include <optional>
#include <string>

namespace netprot {

class TComp;

// The nameplate of a relay's current transformer as the settings windows show it beside
// their grids: the connection ("Y", or the delta "D" of the symbol font with its pair
// "a-b" or "a-c"), the setting mode's name, the ratio and the rated secondary current.
// Without a transformer every field reads "-".
struct CTParTexts {
  std::string connection = "-";
  bool symbolFont = false;
  std::string pair = "-";
  std::string mode = "-";
  std::string ratio = "-";
  std::string nominal = "-";
  int settingMode = 0;
  friend bool operator==(const CTParTexts&, const CTParTexts&) = default;
};
// None without a relay.
std::optional<CTParTexts> DisplayCTParTexts(const TComp* relay);

}  // namespace netprot
