/*
 * Builds a component type from a palette image and its parsed hint, and answers lookups in the
 * result. CreModCom comes first, as it sets the fields the lookups and the ModPro procedures use;
 * CloModCom empties the pins, after which GetCop reports each pin as missing. The help functions
 * form a small drag sequence of press, move and release that shares helpDragging_ and
 * helpDragStart_.
 */
#include "model/types/component_type.h"

#include "model/text/text_helpers.h"
#include "model/types/type_bits.h"

namespace netprot {

void Telcomp::CreModCom(PaletteImage& image, Palette* palette, TCompSet* diagram, const TypeProcedureTable& table,
                        HelpNote* helpNote) {
  const PaletteHint hint = ParsePaletteHint(image.hint);

  name_ = image.name + "_m";
  hint_ = hint.hint;
  tag_ = image.tag;
  left_ = image.left;
  top_ = image.top;
  width_ = image.width;
  height_ = image.height;
  visible_ = true;
  picture_ = image.picture;

  count_ = 0;
  homeTop_ = top_;
  homeLeft_ = left_;
  dragging_ = 0;
  diagram_ = diagram;
  palette_ = palette;
  helpDragging_ = 0;
  // The first two bits switch something off and the third switches something on, hence the
  // negations.
  hasLabel_ = !HasTypeBit(tag_, TypeBit::NoLabel);
  editInPanel_ = !HasTypeBit(tag_, TypeBit::NotInEditPanel);
  parameterTable_ = HasTypeBit(tag_, TypeBit::ParameterTable);
  typeName_ = hint.typeName;
  showLabels_ = true;
  procedures_ = table;
  colorImages_.clear();
  wire_.reset();
  wireTypeRef_ = nullptr;
  colorIndex_ = 1;

  npar_ = hint.paramCount;
  // Taken before ModPro runs, so it keeps the hint's own count while npar_ may still grow.
  basicNpar_ = npar_;
  parNames_ = hint.paramNames;
  parValues_ = hint.paramDefaults;
  pins_ = hint.pins;
  resultNames_ = hint.resultNames;
  nvar_ = hint.resultCount;
  multiplicity_ = hint.multiplicity;
  labelOffset_ = hint.labelOffset;
  prefix_ = hint.prefix;
  resultBox_ = hint.resultBox;
  snapOffset_ = hint.snapOffset;

  // The image and the help note are borrowed and must outlive their use through this type.
  image_ = &image;
  help_ = helpNote;

  // Last, because ModPro may append to the parameter lists set above and reads palette_; run
  // earlier, its changes would be overwritten.
  table.ModPro(*this);
}

void Telcomp::CloModCom() {
  pins_.clear();
  pins_.shrink_to_fit();
  colorImages_.clear();
  wire_.reset();
}

std::string Telcomp::GetVarNam(int k) const {
  if (k < 1 || k > nvar_) return {};
  return GetWord(resultNames_, kResultNameChars, false, k).word;
}

PinCoordinate Telcomp::GetCop(int i) const {
  if (i < 1 || static_cast<std::size_t>(i) > pins_.size() / 2) return {};
  // Pins lie as x, y pairs, so pin 2 is at indices 2 and 3.
  const std::size_t at = 2 * static_cast<std::size_t>(i - 1);
  return {pins_[at], pins_[at + 1], false};
}

PaletteImage* Telcomp::pColorImage(int k) const {
  if (k <= 0 || static_cast<std::size_t>(k) > colorImages_.size()) return nullptr;
  return colorImages_[static_cast<std::size_t>(k - 1)];
}

void Telcomp::HelpMouseDown(MouseButton button, int x, int y) {
  if (help_ == nullptr) return;
  if (x <= 15 && y <= 15) {
    help_->visible = false;
    return;
  }
  if (helpDragging_ == 0 && button == MouseButton::Left) {
    helpDragging_ = 1;
    helpDragStart_ = {x, y};
  }
}

void Telcomp::HelpMouseMove(int x, int y) {
  if (help_ == nullptr || helpDragging_ == 0) return;
  // The start point is not moved along, because x and y are relative to the note: grabbed at 40
  // and moved to 45, the note shifts by 5 and the pointer is at 40 in it again.
  help_->left += x - helpDragStart_.x;
  help_->top += y - helpDragStart_.y;
}

void Telcomp::HelpMouseUp() { helpDragging_ = 0; }

}  // namespace netprot
