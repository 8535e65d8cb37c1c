#pragma once

#include <array>
#include <string_view>

namespace netprot {

// The "show param. windows" box: twelve check boxes choosing the component groups whose
// parameters open in a parameter window, in the bit order of the saved mask.
class ParamBox {
 public:
  static constexpr int kBoxes = 12;
  struct BoxName {
    std::string_view objectName;
    std::string_view caption;
  };
  static constexpr std::array<BoxName, kBoxes> kBoxNames = {{
      {"TrafoBox", "3w transformers"},
      {"DistRelBox", "distance relays"},
      {"PGQBox", "PGQ-relays"},
      {"EMBox", "electromech.relays"},
      {"RCBox", "recloser relays"},
      {"UDBox", "user defined relays"},
      {"CTBox", "current transformers"},
      {"TLBox", "transmission lines"},
      {"Trafo2wBox", "transformers 2w"},
      {"GenBox", "generators, motors"},
      {"CapBox", "capacitors"},
      {"FeedBox", "feeders, loads"},
  }};

  bool Checked(int box) const { return Valid(box) && checked_[static_cast<std::size_t>(box)]; }
  void SetChecked(int box, bool checked) {
    if (Valid(box)) checked_[static_cast<std::size_t>(box)] = checked;
  }
  unsigned Mask() const;
  void SetMask(unsigned mask);

  // Opening the box remembers every box's state, for "Cancel".
  void Open();
  void SetAll() { checked_.fill(true); }
  void ClearAll() { checked_.fill(false); }
  // The states the boxes had when the box was opened.
  void Cancel();

 private:
  static bool Valid(int box) { return box >= 0 && box < kBoxes; }
  std::array<bool, kBoxes> checked_{};
  std::array<bool, kBoxes> atOpening_{};  // the boxes' tags
};

}  // namespace netprot
