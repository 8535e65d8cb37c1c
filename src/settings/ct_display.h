#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "model/component/comp_handle.h"
#include "model/relays/ct_data.h"
#include "settings/settings_checks.h"

namespace netprot {

class TComp;

// The current transformer a settings window shows beside a relay's settings: the relay's
// linked transformer, else the one under the relay (which then becomes its link).

CompHandle FeedingCurrentTransformer(TComp& relay);
// The relay's transformer data; star, ratio 1, secondary 1, primary amperes without one.
CTData FeedingCTDataOf(TComp& relay);
// The relay's transformer is a "Sum Current Transformer"; false without one.
bool IsSumCT(TComp& relay);

// The names of the relay setting modes: "A-prim", "A-sec", "x Inom Sec".
std::span<const std::string_view> CTSettingModeNames();
// The unit shown in the caption column of the current-valued rows: "[A, prim]",
// "[A, sec]", "[x Inom sec]"; "" for any other mode.
std::string_view SettingUnitText(int mode);

// The CT fields of a settings window.
struct CTDisplayTexts {
  std::string connection;   // "D" (a delta, drawn in the Symbol font), "Y" or "-"
  bool symbolFont = false;  // the connection is a delta
  std::string pair;         // "a-b", "a-c" or ""
  std::string mode;         // the setting mode's name, "-" without a transformer
  std::string ratio;        // the ratio with two decimals, "-" without a transformer
  std::string secondary;    // the rated secondary current, likewise
};
// The fields of the relay's transformer (every field "-" without one).
CTDisplayTexts DisplayCTpar(TComp& relay);
// Every field "-" (no relay shown).
CTDisplayTexts ClearedCTTexts();

// What the cell rules need of the relay: its kind and its transformer.
CellContext CellContextOf(TComp& relay);

}  // namespace netprot
