/*
 * Converts a chart label to and from one separated text and keeps track of the transformer whose
 * text is on show. Show reaches the transformer through the chart relay, parses its text and
 * remembers it as owner. Write and Dropped look that owner up in the diagram again on each call
 * and do nothing when no target is left. The flag found_ tells Write whether the last Show found a
 * text, and so which transformer to prefer.
 */
#include "protection/chart/floating_label.h"

#include <charconv>
#include <optional>
#include <vector>

#include "model/component/component.h"

namespace netprot {

namespace {

std::vector<std::string> LabelFields(std::string_view text) {
  // Starting with one empty field makes n separators give n + 1 fields, so an empty text has one
  // field and neighbouring separators keep an empty field between them.
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == kFloatingLabelSeparator)
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

int IntegerOr(const std::vector<std::string>& fields, std::size_t k, int fallback) {
  if (k >= fields.size()) return fallback;
  std::string_view t = fields[k];
  // std::from_chars does not accept a leading plus sign.
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The whole field has to be a number in range: "12pt", " 12" or an overflowing value gives the
  // fallback.
  if (t.empty() || ec != std::errc{} || end != t.data() + t.size()) return fallback;
  return value;
}

}  // namespace

FloatingLabelText ReadFloatingLabel(std::string_view text) {
  const std::vector<std::string> f = LabelFields(text);
  FloatingLabelText label;
  for (std::size_t i = 0; i < 3 && i < f.size(); ++i) label.lines[i] = f[i];
  if (f.size() > 3 && !f[3].empty()) label.face = f[3];
  label.size = IntegerOr(f, 4, 10);
  // Only the low four bits count, so 19 is read as 3.
  label.style = IntegerOr(f, 5, 0) & 15;
  label.color = IntegerOr(f, 6, 0);
  // The fallback lies below the -99 that HasPlace asks for, so a text without a place reads as a
  // label that has none.
  label.left = IntegerOr(f, 7, -1000);
  label.top = IntegerOr(f, 8, -1000);
  return label;
}

std::string FloatingLabelTextOf(const FloatingLabelText& label) {
  const std::string sep(1, kFloatingLabelSeparator);
  return label.lines[0] + sep + label.lines[1] + sep + label.lines[2] + sep + label.face + sep +
         std::to_string(label.size) + sep + std::to_string(label.style) + sep + std::to_string(label.color) + sep +
         std::to_string(label.left) + sep + std::to_string(label.top);
}

std::string WithFloatingLabelPlace(std::string_view text, int left, int top) {
  std::string kept;
  int separators = 0;
  // The first seven fields are copied unread, which keeps even malformed ones as they are; the old
  // place after them is dropped. A text of just "a" gets seven separators, so left and top still
  // land in fields eight and nine.
  for (char c : text) {
    if (separators == 7) break;
    kept += c;
    if (c == kFloatingLabelSeparator) ++separators;
  }
  for (; separators < 7; ++separators) kept += kFloatingLabelSeparator;
  return kept + std::to_string(left) + kFloatingLabelSeparator + std::to_string(top);
}

bool FloatingLabelKeyAllowed(char key) { return key != ';' && key != kFloatingLabelSeparator; }

std::string WithoutFloatingLabelSeparators(std::string_view text) {
  std::string out;
  for (char c : text)
    if (FloatingLabelKeyAllowed(c)) out += c;
  return out;
}

std::string StoredFloatingLabel(const TComp& transformer) { return transformer.GetDescrQ()[2]; }

void StoreFloatingLabel(TComp& transformer, std::string_view text) {
  transformer.PutDescrQ(kDescrThird, {"", "", std::string(text)});
}

FloatingLabelOwner::ShowResult FloatingLabelOwner::Show(const TComp* chartRelay, bool combined) {
  TComp* ct = chartRelay != nullptr ? chartRelay->GetipComp() : nullptr;
  if (ct == nullptr) {
    found_ = false;
    return {};
  }
  const FloatingLabelText label = ReadFloatingLabel(StoredFloatingLabel(*ct));
  if (!label.AnyText()) {
    // The owner stays as it was, so a later Write goes to the transformer whose label was last on
    // show.
    found_ = false;
    return {combined ? Showing::Keep : Showing::Hide, {}};
  }
  found_ = true;
  owner_ = ComponentKey(ct);
  return {Showing::Show, label};
}

void FloatingLabelOwner::Write(const TComp* chartRelay, const FloatingLabelText& label) {
  TComp* target = owner_.In(diagram_);
  // The remembered owner is used only after a Show without a text and while it is in the diagram.
  // As found_ starts true, a Write before any Show goes to the relay's transformer.
  if (found_ || target == nullptr) target = chartRelay != nullptr ? chartRelay->GetipComp() : nullptr;
  if (target == nullptr) return;
  StoreFloatingLabel(*target, FloatingLabelTextOf(label));
  owner_ = ComponentKey(target);
}

void FloatingLabelOwner::Dropped(int left, int top) {
  TComp* owner = owner_.In(diagram_);
  if (owner == nullptr) return;
  const std::string text = StoredFloatingLabel(*owner);
  // Placing an empty text would store a label made of separators and numbers only.
  if (text.empty()) return;
  const std::string placed = WithFloatingLabelPlace(text, left, top);
  // An unchanged place causes no write to the component.
  if (placed != text) StoreFloatingLabel(*owner, placed);
}

void FloatingLabelOwner::Forget(const TComp& component) {
  if (owner_.Of(&component)) owner_ = {};
}

void FloatingLabelOwner::ForgetAll() {
  owner_ = {};
  // Back to the starting value, so the next Write goes to the chart relay's transformer.
  found_ = true;
}

}  // namespace netprot
