/*
 * Converts cell texts to numbers and back, filters typed and pasted characters, and keeps an
 * editor's list of records in step with the relay's text. Entries and records share one index, so
 * entry k stands for the items from k times the stride on. A change reads the relay's present text
 * again, alters it and stores it, and the notice to the relay's window follows the write. When the
 * relay leaves the diagram, the editor reopens without one.
 */
#include "protection/distance/overlay_editing.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "model/diagram/diagram.h"
#include "model/text/number_text.h"
#include "protection/distance/distance_text.h"
#include "protection/distance/overlay_items.h"

namespace netprot {

namespace {

constexpr int kCellDigits = 15;

bool IsDecimalDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsBlankCell(std::string_view cell) { return cell.find_first_not_of(' ') == std::string_view::npos; }

// Three decimals without the trailing zeros (nor a point left alone).
std::string ThreeDecimals(float value) {
  // 0.5 is written "0.500" and cut to "0.5"; 0.9999 rounds to "1.000" and ends as "1".
  std::string text = FormatFixed(value, 0, 3);
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && (text.back() == '.' || text.back() == ',')) text.pop_back();
  return text;
}

}  // namespace

std::string NumberFromText(std::string_view text) {
  if (text.empty()) return "0";
  const std::optional<double> number = FirstNumber(text);
  return number ? FormatGeneral(*number, 0, kCellDigits) : std::string();
}

std::optional<float> ReadCell(std::string_view cell) {
  // The check comes first because `FirstNumber` would also take a number out of a longer text.
  if (CheckNumberText(cell).code != 0) return std::nullopt;
  const std::optional<double> number = FirstNumber(cell);
  if (!number) return std::nullopt;
  return static_cast<float>(*number);
}

std::string TypedNumberText(float value) {
  // The magnitude is formatted and the sign put in front at the end, so one set of ranges serves
  // both signs: -12 becomes "12.0" and then "-12.0" with a point as separator.
  const float a = std::fabs(value);
  if (a < 1e-8f) return "0.0";
  std::string text;
  if (a < 0.01f)
    text = FormatGeneral(a, 5, 3);
  else if (a < 1.0f)
    text = ThreeDecimals(a);
  else if (a < 1000.0f)
    text = std::trunc(a) == a ? FormatGeneral(a, 7, 6) + ".0" : FormatGeneral(a, 6, 5);
  else if (a < 1e6f)
    text = FormatGeneral(a, 7, 6);
  else
    // Written whole: one fixed text for every large value would put another number into
    // the cell and from there into the marker.
    text = FormatFixed(a, 0, 0);
  text = RemoveBlanks(text);
  for (char& c : text)
    if (c == '.' || c == ',') c = GetDecimalSeparator();
  if (value < 0.0f) text.insert(0, 1, '-');
  return text;
}

std::optional<char> FilterKey(CellKind kind, char key) {
  if (kind == CellKind::Name) return IsDistanceSeparator(key) ? std::nullopt : std::optional<char>(key);
  if (key == '.' || key == ',') return GetDecimalSeparator();
  if (IsDecimalDigit(key) || key == '+' || key == '-' || key == kBackspaceKey || key == kCopyKey || key == kPasteKey)
    return key;
  return std::nullopt;
}

std::string FilterPaste(CellKind kind, std::string_view text) {
  std::string kept;
  for (char c : text) {
    const std::optional<char> key = FilterKey(kind, c);
    // `FilterKey` accepts these codes as keystrokes, but in a pasted text they would land in the
    // cell as characters.
    const bool control = kind == CellKind::Number && (c == kBackspaceKey || c == kCopyKey || c == kPasteKey);
    if (key && !control) kept += *key;
  }
  return kept;
}

std::string_view PlaneText(OverlayPlane plane) {
  switch (plane) {
    case OverlayPlane::Phase:
      return "21";
    case OverlayPlane::Residual:
      return "21N";
    default:
      return "both";
  }
}

OverlayPlane PlaneOfText(std::string_view text) {
  if (text == "21") return OverlayPlane::Phase;
  if (text == "21N") return OverlayPlane::Residual;
  return OverlayPlane::Both;
}

OverlayEditor::OverlayEditor(const TCompSet& diagram, std::vector<std::string> defaults, int stride, int shown,
                             std::string_view limitMessage, TextOfKind text)
    : diagram_(diagram),
      stride_(stride),
      shown_(shown),
      defaults_(std::move(defaults)),
      cells_(defaults_),
      limitMessage_(limitMessage),
      text_(text) {
  removed_ = diagram.Events().componentRemoved.Subscribe([this](const TComp& c) {
    if (relay_.Of(&c)) Forget();
  });
  // This signal names no component, so a relay that is set is dropped without a comparison.
  freed_ = diagram.Events().componentsFreed.Subscribe([this] {
    if (!relay_.Empty()) Forget();
  });
}

void OverlayEditor::Forget() {
  // The list is emptied before the notice, so a listener that reads the entries sees the new
  // state.
  Open(nullptr);
  forgotten.Notify();
}

void OverlayEditor::Open(TComp* relay) {
  relay_ = ComponentKey(relay);
  entries_.clear();
  const std::vector<std::string> items = SplitItems(relay != nullptr ? text_.read(*relay) : std::string());
  const std::size_t stride = static_cast<std::size_t>(stride_);
  // Takes whole records: 23 items at stride 10 give 2 entries, and the last 3 items are not
  // listed.
  for (std::size_t first = 0; first + stride <= items.size(); first += stride)
    entries_.push_back(JoinItems(std::span(items).subspan(first, static_cast<std::size_t>(shown_))));
  cells_ = defaults_;
  selected_ = -1;
  modifyEnabled_ = false;
}

bool OverlayEditor::SelectEntry(int k) {
  // A bad index leaves the earlier selection and "Modify" as they were.
  if (k < 0 || k >= static_cast<int>(entries_.size())) return false;
  selected_ = k;
  modifyEnabled_ = true;
  return true;
}

bool OverlayEditor::RoomForOne() {
  if (static_cast<int>(entries_.size()) < kMostOverlayEntries) return true;
  messages.Notify(limitMessage_);
  return false;
}

void OverlayEditor::Store(TComp& relay, std::string_view text) {
  text_.write(relay, text);
  relayChanged.Notify(relay);
}

void OverlayEditor::Append(const std::string& record, std::string_view ending) {
  // The entry is listed even without a relay; no text is written then. The limit is not checked
  // here, so `RoomForOne` has to be asked before.
  entries_.push_back(record);
  messagesSettled.Notify();
  if (TComp* relay = Relay()) Store(*relay, text_.read(*relay) + record + std::string(ending));
}

void OverlayEditor::Delete() {
  if (selected_ < 0) return;
  if (TComp* relay = Relay()) {
    std::vector<std::string> items = SplitItems(text_.read(*relay));
    const std::size_t first = static_cast<std::size_t>(selected_) * static_cast<std::size_t>(stride_);
    if (first < items.size()) {
      // Entry 2 at stride 8 covers items 16 to 23; the minimum keeps the range inside a text that
      // ends within the record.
      const std::size_t end = std::min(items.size(), first + static_cast<std::size_t>(stride_));
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(first), items.begin() + static_cast<std::ptrdiff_t>(end));
      Store(*relay, JoinItems(items));
    }
  }
  entries_.erase(entries_.begin() + selected_);
  // "Modify" worked on the entry now gone.
  selected_ = -1;
  modifyEnabled_ = false;
}

void OverlayEditor::ModifySelected(const std::optional<std::string>& record, Replace replace) {
  TComp* relay = Relay();
  if (relay != nullptr && record && selected_ >= 0) {
    entries_.at(static_cast<std::size_t>(selected_)) = *record;
    messagesSettled.Notify();
    if (const std::optional<std::string> text = replace(text_.read(*relay), selected_, *record)) Store(*relay, *text);
  }
  // Goes off even when nothing was replaced. The selection stays, and `SelectEntry` turns "Modify"
  // on again.
  modifyEnabled_ = false;
}

int OverlayEditor::CheckNumberRows(int firstRow, int lastRow, bool blankPasses) {
  int errors = 0;
  // Both ends belong to the range; rows count from 0 here and from 1 in the message.
  for (int row = firstRow; row <= lastRow; ++row) {
    const std::string& cell = Cell(row);
    if ((blankPasses && IsBlankCell(cell)) || CheckNumberText(cell).code == 0) continue;
    messages.Notify("error in row " + std::to_string(row + 1));
    ++errors;
  }
  return errors;
}

}  // namespace netprot
