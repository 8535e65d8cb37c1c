#pragma once

#include <string>
#include <string_view>

#include "platform/color.h"

namespace netprot {

// The mark at the end of a label that selects the component for filtered operations.
inline constexpr char kFilterMark = '\xA4';

// How a label is lettered on the screen: green, regular, 8 points, unless a window marks
// the component it works with. Not saved with the diagram.
struct LabelLook {
  Color color = clGreen;
  int size = 8;
  bool bold = false;
  bool operator==(const LabelLook&) const = default;
};

// The label beside a component: its caption and where and how it is shown. The caption
// never holds ';', CR or LF (it is one field of the component record).
class ComponentLabel {
 public:
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view caption);

  int left = 0;
  int top = 0;
  bool visible = false;
  bool enabled = true;
  int tag = 0;  // bit 0: the component was filtered when the filter state was saved
  LabelLook look;

 private:
  std::string caption_;
};

}  // namespace netprot
