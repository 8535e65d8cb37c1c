/*
 * Runs the parameter panel of one component: a line of names above a line of values, with buttons,
 * a selection frame and a node line. Fill ties a component to the panel and builds both lines from
 * it; mouse and key events then edit the values text in state_, and the component itself stays
 * unchanged until Exit parses that text and stores it. Hide unties the component and clears the
 * visible parts. The tied component lives in the diagram's editing state, so the diagram and the
 * panel share it. What is to be shown is written into state_, and the port is then told that the
 * panel changed.
 */
#include "editor/edit_panel.h"

#include <algorithm>
#include <string>

#include "editor/selection.h"
#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/kinds/annotations.h"
#include "model/kinds/impedances.h"
#include "model/kinds/lines.h"
#include "model/kinds/loads.h"
#include "model/kinds/relays.h"
#include "model/kinds/sources.h"
#include "model/ports/message_button.h"
#include "model/text/identifier_text.h"
#include "model/text/number_text.h"
#include "model/text/text_helpers.h"
#include "model/types/component_type.h"

namespace netprot {

namespace {

constexpr int kLineLeft = 10;
constexpr int kPanelBottomGap = 20;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 20;
constexpr int kButtonLeft = 20;
constexpr int kButtonGap = 16;
constexpr int kNodeLineLeft = 8;
constexpr int kNodeLineHeight = 16;
constexpr int kNodeLinePixelsPerCharacter = 8;
constexpr int kFrameMargin = 2;
constexpr int kCapacitorShown = 3;
constexpr int kLineShown = 7;

// Captions and hints are copied to the buttons by position, and LayOutButtons picks a button by
// its PanelButton value, so both arrays must keep the order of that enumeration.
constexpr std::array<std::string_view, kPanelButtons> kButtonCaptions = {"OK", "Cancel", "Hint", "PU calc", "Apply"};
constexpr std::array<std::string_view, kPanelButtons> kButtonHints = {"", "", "", "calculator for per unit input", ""};

// Relays take their settings back with "Apply" instead of the per-unit calculator.
bool IsApplyRelay(std::string_view t) { return t == kRelay || IsInverseTimeRelayType(t) || IsDistanceRelay(t); }

bool IsTwoWindingTransformer(const TComp& c) { return IsTransformer(c) && !IsThreeWindingTransformer(c); }

// A component without a set counts as unticked.
bool BoxTicked(const TComp& c, ParamWindowGroup group) {
  return c.GetipSet() != nullptr && HasParamWindowGroup(c.GetipSet()->Settings().paramWindowGroups, group);
}

// The parameter window of a type in the parameter table is shown unless the box of its
// group is left unticked.
bool ParameterWindowShown(const TComp& c) {
  // Three-winding transformers match none of these cases and so always show their window, as does
  // every other type not named here.
  const std::string& t = c.TypeText();
  if (IsTwoWindingTransformer(c)) return BoxTicked(c, ParamWindowGroup::Transformers);
  if (t == kGenerator || t == kSynchMotor || t == kAsynchronousMachine) return BoxTicked(c, ParamWindowGroup::Machines);
  if (t == kCapacitor) return BoxTicked(c, ParamWindowGroup::Capacitors);
  if (t == kLoadTypeText || t == kLoad || t == kUnsymmetricalLoad) return BoxTicked(c, ParamWindowGroup::Loads);
  return true;
}

// Splits the text into its non-empty words; positions for NextWord count from 1. Words found at
// index k belong to parameter k + 1 throughout the panel.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  int pos = 1;
  while (pos <= static_cast<int>(text.size())) {
    NextWordResult next = NextWord(text, pos);
    if (!next.word.empty()) words.push_back(std::move(next.word));
    pos = next.next;
  }
  return words;
}

// The text up to and including the blank that ends word k; all of it when fewer words
// are ended by a blank.
std::string CutAfterWord(const std::string& text, int k) {
  const int end = PosAfterWord(text, k);
  return end > 0 ? text.substr(0, static_cast<std::size_t>(end)) : text;
}

// A parameter holds either a text or a number, and the text is shown as it stands.
std::string ValueText(const TComp& c, int i) { return c.IsTextPar(i) ? c.GetTextPar(i) : FloatToEngText(c.GetPar(i)); }

std::string DefaultLevelText(float x) { return FormatGeneral(x, 10, 6); }

// The lines are aligned word by word, a word being a run of non-blanks.
bool IsWordChar(char ch) { return ch != ' '; }

// The caret stands in or at the edge of a word: the user is typing or editing it.
bool CaretTouchesWord(std::string_view text, int caret) {
  // With "12  5", caret 2 touches the word "12", while caret 3 has a blank on both sides and
  // touches none. Where words are one blank apart, every caret position touches a word.
  const auto at = static_cast<std::size_t>(caret);
  return (at > 0 && at <= text.size() && IsWordChar(text[at - 1])) || (at < text.size() && IsWordChar(text[at]));
}

// The end (one past the last character) of word k of the text, 0 for k = 0.
std::size_t WordEnd(std::string_view text, int k) {
  // When the text has fewer than k words the result is the length of the text.
  std::size_t i = 0;
  for (int word = 0; word < k && i < text.size(); ++word) {
    while (i < text.size() && !IsWordChar(text[i])) ++i;
    while (i < text.size() && IsWordChar(text[i])) ++i;
  }
  return i;
}

// A caret between words, moved into the realigned text: after the same number of words,
// at most as many blanks further as before, so that it stays between those words.
int CaretAfterRealignment(std::string_view before, std::string_view after, int caret) {
  // Counts the words that end at or before the caret and remembers where the last one ended. For
  // "12   5" with caret 4 this gives one word, end 2 and two blanks; in "12 5" only one blank
  // follows the first word, so the caret moves to 3.
  int words = 0;
  std::size_t end = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(caret) && i < before.size(); ++i) {
    if (IsWordChar(before[i]) && (i + 1 == before.size() || !IsWordChar(before[i + 1]))) {
      ++words;
      end = i + 1;
    }
  }
  // Cannot wrap below zero: end is at most the caret, because the loop looks only at characters
  // before it.
  const std::size_t blanks = static_cast<std::size_t>(caret) - end;
  const std::size_t newEnd = WordEnd(after, words);
  std::size_t run = 0;
  while (newEnd + run < after.size() && !IsWordChar(after[newEnd + run])) ++run;
  return static_cast<int>(newEnd + std::min(blanks, run));
}

}  // namespace

// Transformers with two windings, generators and capacitors show a shortened list; with withBoxes
// set, a ticked box of their group lifts that limit and all parameters count. A transmission line
// has its fixed count whatever the boxes say.
int ShownParameterCount(const TComp& c, bool withBoxes) {
  const std::string& t = c.TypeText();
  if (IsTransmissionLine(c)) return kLineShown;
  if (IsTwoWindingTransformer(c) && !(withBoxes && BoxTicked(c, ParamWindowGroup::Transformers))) return c.GetnBasPar();
  if (t == kGenerator && !(withBoxes && BoxTicked(c, ParamWindowGroup::Machines))) return c.GetnBasPar();
  if (t == kCapacitor && !(withBoxes && BoxTicked(c, ParamWindowGroup::Capacitors))) return kCapacitorShown;
  return c.GetNpar();
}

// The separator depends on the full parameter count, not on n, so a shortened list ends in two
// blanks: 3 values shown of 5 give "a  b  c  ".
std::string PanelValuesText(const TComp& c, int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) {
    text += ValueText(c, i);
    if (i < c.GetNpar()) text += "  ";
  }
  return text;
}

// Transmission lines use a fixed names text; the other types take the names of their model, cut
// for the types with a shortened list. Without a model the text is empty.
std::string PanelNamesText(const TComp& c, int n) {
  if (IsTransmissionLine(c)) return std::string(kTransmissionLineNames);
  const std::string names = c.GetipMod() != nullptr ? c.GetipMod()->ParNam() : std::string();
  if (IsTwoWindingTransformer(c) || c.TypeText() == kGenerator) return CutAfterWord(names, c.GetnBasPar());
  if (c.TypeText() == kCapacitor) return CutAfterWord(names, n);
  return names;
}

// The curve parameters of a user-defined relay are left out of the count. This case is recognised
// by the component's name, not by its type text.
int ParamCountOf(const TComp& c) {
  return c.GetName() == kUserDefinedRelay ? c.GetNpar() - kUserRelayCurveParams : c.GetNpar();
}

// A width of exactly 1000 still counts as narrow. A screen 1920 wide gives -13 at 96 dots per inch
// and -11 at any other density.
int PanelFontHeight(int screenWidth, int dotsPerInch) {
  constexpr int kNarrowScreen = 1000;
  constexpr int kStandardDpi = 96;
  if (screenWidth <= kNarrowScreen) return dotsPerInch == kStandardDpi ? -11 : -8;
  return dotsPerInch == kStandardDpi ? -13 : -11;
}

EditPanel::EditPanel(TCompSet& diagram, EditorPort& port, const WindowMetrics& metrics)
    : diagram_(diagram), port_(port), metrics_(metrics), levelText_(DefaultLevelText) {
  for (std::size_t k = 0; k < kButtonCaptions.size(); ++k) {
    state_.buttons[k].caption = kButtonCaptions[k];
    state_.buttons[k].hint = kButtonHints[k];
  }
  PlaceLines();
  // The callback captures this panel by pointer, so the subscription must not outlive the panel.
  valuesReplaced_ = diagram_.Events().componentValuesReplaced.Subscribe([this](TComp& c) { ShowValuesAnew(c); });
}

// Null while no component is tied: Fill sets this pointer and Hide clears it. The panel holds no
// second copy that would have to be kept in step.
CompHandle EditPanel::Component() const { return diagram_.Editing().panelComponent; }

// Measured from the bottom of the client area: the values line ends kPanelBottomGap pixels above
// it, and the names line sits directly on top of the values line.
void EditPanel::PlaceLines() {
  state_.namesTop = metrics_.clientHeight - 2 * kPanelLineHeight - kPanelBottomGap;
  state_.valuesTop = state_.namesTop + kPanelLineHeight;
}

// The rows take their values straight from the component, not from the aligned text; a parameter
// without a matching name word gets an empty name.
void EditPanel::FillLines(const TComp& c) {
  const int n = ShownParameterCount(c, true);
  std::string values = PanelValuesText(c, n);
  const std::string names = PanelNamesText(c, n);
  const std::vector<std::string> nameWords = Words(names);
  state_.rows.clear();
  for (int i = 1; i <= n; ++i) {
    const std::size_t k = static_cast<std::size_t>(i - 1);
    state_.rows.push_back({k < nameWords.size() ? nameWords[k] : std::string(), ValueText(c, i)});
  }
  // The order matters: the names are aligned to the raw values first, and the values are then
  // aligned to the names that came out of that step.
  state_.names = AlignWords(names, values);
  if (c.GetNpar() > 0) values = AlignWords(values, state_.names);
  state_.values = std::move(values);
}

// Reacts only to the component tied to the panel. If an edit has begun, its start text is replaced
// too, so that Cancel goes back to the new values and not to those they replaced.
void EditPanel::ShowValuesAnew(const TComp& c) {
  if (Component() != &c) return;
  FillLines(c);
  if (!state_.startText.empty()) state_.startText = state_.values;
  PlaceLines();
  port_.PanelChanged();
}

// Ties the component first, then builds the lines, the optional parameter table and the label.
// Text still being edited in the values line is overwritten, so an edit must be ended through Exit
// before.
void EditPanel::Fill(TComp& c) {
  diagram_.Editing().panelComponent = &c;
  const int n = ShownParameterCount(c, true);
  FillLines(c);
  if (c.partab_s()) {
    // The parameter table lists every parameter under the type's names.
    const std::vector<std::string> allNames = Words(c.GetipMod() != nullptr ? c.GetipMod()->ParNam() : std::string());
    std::vector<ParameterRow> table;
    for (int i = 1; i <= c.GetNpar(); ++i) {
      const std::size_t k = static_cast<std::size_t>(i - 1);
      // Parameters beyond the shown ones keep their row and name but have an empty value.
      table.push_back({k < allNames.size() ? allNames[k] : std::string(), i <= n ? ValueText(c, i) : std::string()});
    }
    port_.BindParameterWindow(c, table);
    if (port_.ParameterWindowVisible())
      port_.RefreshParameterWindow();
    else
      port_.ShowParameterWindow(ParameterWindowShown(c));
  }

  // Hide records the component it closes in previous_. Reopening that same component keeps the
  // place to which the lines were dragged; another one starts at the left margin again.
  if (!previous_.Of(&c)) {
    state_.namesLeft = kLineLeft;
    state_.valuesLeft = kLineLeft;
  }
  state_.label = c.GetLabel().Caption();
  state_.visible = c.dispar_s();
  PlaceLines();
  port_.PanelChanged();
}

// The frame lies 2 pixels outside the component on each side: one spanning 100 to 140 gets a frame
// from 98 to 142. A newly shown frame is not grey.
void EditPanel::ShowSelectionFrame(const TComp& c) {
  const Rect r = CompRect(c);
  state_.frame = {r.left - kFrameMargin, r.top - kFrameMargin, r.right + kFrameMargin, r.bottom + kFrameMargin};
  state_.frameVisible = true;
  state_.frameGrey = false;
  port_.PanelChanged();
}

// ShowSelectionFrame resets the grey state, so it is saved before the call and put back after it;
// otherwise moving the component during an edit would lose the grey frame.
void EditPanel::FollowSelectionFrame(const TComp& c) {
  if (!state_.frameVisible || &c != Component()) return;
  const bool grey = state_.frameGrey;
  ShowSelectionFrame(c);
  state_.frameGrey = grey;
}

// Writes the node number of each pin, then the level and the relative phase.
void EditPanel::ShowNodeLine(const TComp& c) {
  std::string line;
  for (int pin = 1; pin <= c.GetNnod(); ++pin) line += ' ' + std::to_string(c.GetNode(pin).node);
  line += "    " + levelText_(c.Results().GetSystlev()) + "   " + FormatGeneral(c.Results().GetRelativePhase(), 0, 15);
  state_.nodeLine = line;
  PlaceLines();
  // The width is estimated from the character count, not measured: 20 characters give 160 pixels,
  // so the line spans 8 to 168. PlaceLines must run first, as the top is derived from namesTop.
  const int width = kNodeLinePixelsPerCharacter * static_cast<int>(line.size());
  const int top = state_.namesTop - kNodeLineHeight;
  state_.nodeLineBounds = {kNodeLineLeft, top, kNodeLineLeft + width, top + kNodeLineHeight};
  state_.nodeLineVisible = true;
  port_.PanelChanged();
}

// The help note and previous_ both need the component, so they are dealt with before the pointer
// is cleared. The start text is left alone here; Exit decides whether it is dropped.
void EditPanel::Hide() {
  if (const TComp* c = Component()) {
    if (const Telcomp* type = c->GetipMod(); type != nullptr && type->GetpHelp() != nullptr) {
      type->GetpHelp()->visible = false;
      port_.HideHelpNote(*type->GetpHelp());
    }
  }
  previous_ = ComponentKey(Component());
  diagram_.Editing().panelComponent = nullptr;
  state_.visible = false;
  state_.valuesFocused = false;
  state_.frameVisible = false;
  state_.nodeLineVisible = false;
  for (PanelButtonState& button : state_.buttons) button.visible = false;
  namesDragging_ = false;
  port_.PanelChanged();
}

// Ends or applies an edit. Moving the focus to the names line or the memo does not end it, and
// without a component nothing happens. Cancel also goes through StoreValues, but with the start
// text; as Apply keeps that text, a later Cancel also takes back what Apply stored.
void EditPanel::Exit(EditPanelSender sender, PanelFocus focus) {
  if (focus == PanelFocus::NamesLine || focus == PanelFocus::Memo) return;
  TComp* c = Component();
  if (c == nullptr) return;
  const int n = ShownParameterCount(*c, false);
  const std::string text = sender == EditPanelSender::Cancel ? state_.startText : state_.values;
  if (state_.visible) {
    // A wrong word count stores nothing, not even the words that could be matched. With n = 0 the
    // check is skipped and StoreValues has nothing to store.
    if (n > 0 && CountWords(text) != n) {
      port_.ShowButtonMessage(kWrongParameterCount);
    } else {
      StoreValues(*c, text, n);
      if (port_.PerUnitCalculatorVisible()) StorePerUnitBases(*c, sender);
    }
  }
  // Hide clears the tied component, so the rest of this method must go on using the local pointer
  // c.
  if (sender != EditPanelSender::Apply && state_.visible) Hide();
  if (c->TypeText() != kMutualImpedance) c->GetRePro()(*c);
  // When the focus goes to the result box the start text survives, so the next mouse press in the
  // values line does not begin a new one.
  if (sender != EditPanelSender::Apply && focus != PanelFocus::ResultBox) state_.startText.clear();
  if (sender != EditPanelSender::Apply) state_.valuesFocused = false;
  port_.PanelChanged();
}

// Cancel and Apply leave the stored bases untouched. Otherwise each base is replaced on its own,
// and only by a readable number above zero: "-5" or an unreadable text keeps the old base.
void EditPanel::StorePerUnitBases(TComp& c, EditPanelSender sender) {
  const bool keepBases = sender == EditPanelSender::Cancel || sender == EditPanelSender::Apply;
  if (!keepBases) {
    const auto [voltageText, powerText] = port_.PerUnitCalculatorBases();
    TComp::PerUnitBases bases = c.GetVPref();
    float value = 0;
    if (ReadNumberAt(voltageText, 1, value).code == 0 && value > 0) bases.voltage = value;
    if (ReadNumberAt(powerText, 1, value).code == 0 && value > 0) bases.power = value;
    c.PutVPref(bases.voltage, bases.power);
  }
  port_.HidePerUnitCalculator(keepBases ? 1 : 0);
}

// Stores word i as parameter i, trying it as a number first. So "12" is stored as a number even
// where a text stood before. A word that is neither a number nor acceptable as text is reported,
// its parameter keeps its value, and the loop goes on with the next word.
void EditPanel::StoreValues(TComp& c, std::string_view text, int n) {
  const std::vector<std::string> words = Words(text);
  const std::vector<std::string> defaults = Words(c.GetipMod() != nullptr ? c.GetipMod()->ParVal() : std::string());
  bool changed = false;
  for (int i = 1; i <= n && static_cast<std::size_t>(i) <= words.size(); ++i) {
    const std::string& word = words[static_cast<std::size_t>(i - 1)];
    float value = 0;
    const NumberAt read = ReadNumberAt(word, 1, value);
    const std::size_t k = static_cast<std::size_t>(i - 1);
    // A default value that begins with 'T' marks a parameter that accepts text.
    const bool textByDefault = k < defaults.size() && !defaults[k].empty() && defaults[k][0] == 'T';
    if (read.code == 0) {
      if (c.IsTextPar(i) || c.GetPar(i) != value) changed = true;
      c.PutPar(i, value);
    } else if (read.code == -1 || textByDefault) {
      // A text value is kept as it is typed; each text parameter keeps its own place, so
      // the texts of parameters the panel does not show stay theirs.
      if (!c.IsTextPar(i) || c.GetTextPar(i) != word) changed = true;
      c.PutTextPar(i, word);
    } else {
      port_.ShowButtonMessage("parameter " + std::to_string(i) + " is not a number," + " error code " +
                              std::to_string(read.code) + "   " + word);
    }
  }
  // Storing the same values again does not mark the diagram as modified.
  if (changed) diagram_.SetModified(true);
}

// --- the values line -------------------------------------------------------------------------

void EditPanel::ValuesMouseDown() {
  // Only the first press of an edit records the text; later presses must not overwrite it, or
  // Cancel would return to a half-edited line.
  if (state_.startText.empty()) state_.startText = state_.values;
}

void EditPanel::ValuesMouseUp() {
  state_.valuesFocused = true;
  state_.frameGrey = true;
  if (const TComp* c = Component()) LayOutButtons(*c);
  port_.PanelChanged();
}

// Each placed button advances the left edge by 66 pixels, even an invisible one: OK stands at 20,
// Cancel at 86, Hint at 152 and PU calc at 218. Apply therefore stands at 284, with a free place
// before it. A text component gets OK alone.
void EditPanel::LayOutButtons(const TComp& c) {
  const int top = std::min(state_.namesTop, state_.valuesTop) - kButtonHeight - kButtonGap;
  int left = kButtonLeft;
  auto place = [&](PanelButton which, bool visible) {
    PanelButtonState& button = state_.buttons[static_cast<std::size_t>(which)];
    button.bounds = {left, top, left + kButtonWidth, top + kButtonHeight};
    button.visible = visible;
    left += kButtonWidth + kButtonGap;
  };
  for (PanelButtonState& button : state_.buttons) button.visible = false;
  place(PanelButton::OK, true);
  if (c.TypeText() == kText) return;
  const bool relay = IsApplyRelay(c.TypeText());
  place(PanelButton::Cancel, true);
  place(PanelButton::Hint, true);
  place(PanelButton::PuCalc, !relay);
  if (relay) place(PanelButton::Apply, true);
}

// Takes over the text without reporting a change to the port, unlike SetValuesText.
void EditPanel::ValuesEdited(std::string_view text) { state_.values = std::string(text); }

void EditPanel::SetValuesText(std::string_view text) {
  state_.values = std::string(text);
  port_.PanelChanged();
}

// Returns the text and caret the input line should now have. The text passed in must not be a view
// of state_.values, because it is read again after that string has been rewritten.
EditPanel::Realigned EditPanel::ValuesKeyUp(std::string_view text, int caret) {
  state_.values = std::string(text);
  caret = std::clamp(caret, 0, static_cast<int>(text.size()));
  // Moving words while one is typed would split it or merge it with the next: the lines
  // are aligned once the caret has left the word.
  if (CaretTouchesWord(text, caret)) return {state_.values, caret};
  RealignLines();
  return {state_.values, CaretAfterRealignment(text, state_.values, caret)};
}

// Works on the texts as typed, not on the component's stored values, and leaves the rows as they
// are.
void EditPanel::RealignLines() {
  const TComp* c = Component();
  if (c == nullptr || c->GetNpar() <= 0) return;
  state_.names = AlignWords(state_.names, state_.values);
  state_.values = AlignWords(state_.values, state_.names);
  port_.PanelChanged();
}

void EditPanel::ValuesKeyDown(int key, Modifiers modifiers) {
  // Only asks the question; nothing is deleted here.
  if (key == keys::kDelete && modifiers.alt) port_.ShowMessageBox(kDeleteQuestion);
}

void EditPanel::SetValuesFocused(bool focused) {
  state_.valuesFocused = focused;
  port_.PanelChanged();
}

void EditPanel::RefreshLabel() {
  const TComp* c = Component();
  state_.label = c != nullptr ? c->GetLabel().Caption() : std::string();
  port_.PanelChanged();
}

// --- the names line --------------------------------------------------------------------------

void EditPanel::NamesMouseDown(int x) {
  namesDragging_ = true;
  namesDownX_ = x;
}

void EditPanel::NamesMouseMove(int x) {
  if (!namesDragging_) return;
  // The press position is not updated while dragging, so x must be relative to the names line,
  // which moves along: pressed at 5 and moved to 8, the line shifts by 3 and the pointer is at 5
  // again.
  state_.namesLeft += x - namesDownX_;
  port_.PanelChanged();
}

void EditPanel::NamesMouseUp() {
  if (!namesDragging_) return;
  namesDragging_ = false;
  // The values line stays in place during the drag and takes the new left edge only on release,
  // when it also gets the focus.
  state_.valuesLeft = state_.namesLeft;
  state_.valuesFocused = true;
  port_.PanelChanged();
}

}  // namespace netprot
