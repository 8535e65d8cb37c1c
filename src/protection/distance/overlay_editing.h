#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/diagram/component_key.h"
#include "platform/signal.h"

namespace netprot {

class TComp;
class TCompSet;

// What the marker and R-X line editors share: their cells' numbers, keys and planes, and
// the list of records they keep in step with the relay's text.

// The first number of a text as a cell shows it (the general format, up to 15 digits):
// "-3.5" for " X = -3,5 Ohm"; "0" for an empty text, empty for a text without a number.
std::string NumberFromText(std::string_view text);
// A cell's number: none unless the cell holds one number and nothing else.
std::optional<float> ReadCell(std::string_view cell);
// A computed value as the marker editor shows it: "0.0" below 1e-8, three significant
// digits below 0.01, three decimals without trailing zeros below 1, six significant
// digits (".0" after a whole number) below 1000, five otherwise below 1e6, and from 1e6 on
// the whole number itself; no blanks, the decimal separator of the settings.
std::string TypedNumberText(float value);

// Typed keys: Backspace, Ctrl+C and Ctrl+V as their control codes.
inline constexpr char kBackspaceKey = '\b';
inline constexpr char kCopyKey = '\x03';
inline constexpr char kPasteKey = '\x16';
enum class CellKind { Name, Number };
// The key as the cell takes it, none when refused: a number cell takes digits, signs and
// the decimal point (as the settings' separator) and the three control keys; a name cell
// refuses the separators of the relay's texts.
std::optional<char> FilterKey(CellKind kind, char key);
// Pasted text cleaned by the same rule, character by character.
std::string FilterPaste(CellKind kind, std::string_view text);

enum class OverlayPlane { Phase, Residual, Both };
std::string_view PlaneText(OverlayPlane plane);   // "21", "21N", "both"
OverlayPlane PlaneOfText(std::string_view text);  // anything else is both

// A relay's markers and R-X lines are entered 21 at most.
inline constexpr int kMostOverlayEntries = 21;

// What both editors keep: their grid's value cells, the plane chosen, one list entry per
// record of the relay's text (its first `shown` items of `stride`), the entry selected,
// the relay edited (its key, found in the diagram at each use) and the message button's
// notices. The relay leaving the diagram (deleted, cleared, another diagram opened) is
// forgotten as if the window had been opened without one; `forgotten` then tells the window.
class OverlayEditor {
 public:
  const std::string& Cell(int row) const { return cells_.at(static_cast<std::size_t>(row)); }
  // The window hands over a cell's text after each edit.
  void SetCell(int row, std::string_view text) { cells_.at(static_cast<std::size_t>(row)) = text; }
  OverlayPlane Plane() const { return plane_; }
  void SetPlane(OverlayPlane plane) { plane_ = plane; }
  TComp* Relay() const { return relay_.In(diagram_); }
  const std::vector<std::string>& Entries() const { return entries_; }
  int Selected() const { return selected_; }
  bool ModifyEnabled() const { return modifyEnabled_; }
  // The grid's cell editing is off while the row's picker is shown.
  bool PickerShown() const { return pickerShown_; }

  Signal<std::string_view> messages;  // shown on the window's message button
  Signal<> messagesSettled;           // a record was taken: the last notice is out of date
  Signal<TComp&> relayChanged;        // the relay's window redraws
  Signal<> forgotten;                 // the window shows the emptied list

  // The selected entry's record leaves the list and the relay's text (the records after it
  // move up; with none left the text is empty).
  void Delete();

 protected:
  // The relay's text of the editor's kind, read and stored.
  using TextReader = std::string (*)(const TComp&);
  using TextWriter = void (*)(TComp&, std::string_view);
  struct TextOfKind {
    TextReader read;
    TextWriter write;
  };
  OverlayEditor(const TCompSet& diagram, std::vector<std::string> defaults, int stride, int shown,
                std::string_view limitMessage, TextOfKind text);
  ~OverlayEditor() = default;

  // The list from the relay's text (none: empty), the cells at their defaults; nothing
  // selected, "Modify" off.
  void Open(TComp* relay);
  bool SelectEntry(int k);
  // The 22nd entry is refused with a message.
  bool RoomForOne();
  // The record joins the list and, followed by `ending`, the relay's text.
  void Append(const std::string& record, std::string_view ending);
  // With a relay, a valid record and an entry selected: the entry becomes the record and
  // the text what `replace` makes of it (unchanged when it makes none). "Modify" goes off.
  using Replace = std::optional<std::string> (*)(std::string_view text, int k, std::string_view record);
  void ModifySelected(const std::optional<std::string>& record, Replace replace);
  void SetPickerShown(bool shown) { pickerShown_ = shown; }
  // "error in row n" (1-based) for each cell of the rows that is not a number; a blank
  // cell passes when `blankPasses`. The number of errors.
  int CheckNumberRows(int firstRow, int lastRow, bool blankPasses);

 private:
  void Store(TComp& relay, std::string_view text);
  void Forget();

  const TCompSet& diagram_;
  const int stride_;
  const int shown_;
  std::vector<std::string> defaults_;
  std::vector<std::string> cells_;
  std::string limitMessage_;
  TextOfKind text_;
  OverlayPlane plane_ = OverlayPlane::Both;
  ComponentKey relay_;
  std::vector<std::string> entries_;
  int selected_ = -1;
  bool modifyEnabled_ = false;
  bool pickerShown_ = false;
  Subscription removed_;
  Subscription freed_;
};

}  // namespace netprot
