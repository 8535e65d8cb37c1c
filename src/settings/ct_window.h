#pragma once

#include <array>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/diagram/component_key.h"
#include "model/kinds/measurement.h"
#include "model/ports/editor_services.h"
#include "model/ports/message_button.h"
#include "platform/geometry.h"
#include "platform/signal.h"
#include "platform/window_view.h"
#include "settings/ct_display.h"

namespace netprot {

class TComp;
class TCompSet;
class SettingsWindows;

// What the current-transformer window's rules need of the window on the screen.
class CTWindowView : public WindowView {
 public:
  // The pointer is over the help note on the main window: leaving the window for the note
  // stores nothing.
  virtual bool PointerInHelpNote() const = 0;
  // The focus went to a window this one keeps above itself (the summing window shown with
  // it): the user has not left it.
  virtual bool FocusInOwnedWindow() const = 0;
  // The "Nameplate" page comes to the front.
  virtual void ShowNameplatePage() = 0;
};

// One word of the connection picture: its text at x, in the symbol font (the delta) or
// Arial, blue and bold when it is the chosen connection, else grey.
struct ConnectionWord {
  std::string text;
  int x = 0;
  bool symbolFont = false;
  bool chosen = false;
  friend bool operator==(const ConnectionWord&, const ConnectionWord&) = default;
};
// The connection picture of a transformer type on a canvas `width` wide, with the chosen
// connection 'Y', 'b' (delta a-b) or 'c' (delta a-c).
std::vector<ConnectionWord> CTConnectionPicture(std::string_view typeName, char letter, int width);

// The ratio of a nameplate from its rated currents and connection, the nameplate shifted by
// 0 or kSummingNameplateShift.
float NameplateRatio(const TComp& ct, int shift);
// The rated currents not positive become 1; the stored ratio follows them.
void RepairNameplate(TComp& ct, int shift);

// The current-transformer window: the nameplate of a "Current Transformer", "Sum Current
// Transformer" or "Summing Current Transformer" (whose nameplate starts at parameter 25)
// on two pages, 15 rows and 18 spare rows, each row one parameter. It is filled from the
// transformer, edited, and written back whenever it is left (OK, Apply, Cancel or losing
// the focus); then the relays fed by the transformer and the summing transformers that
// hold it take the new values.
class CTWindow {
 public:
  static constexpr int kParamRows = 15;
  static constexpr int kSpareRows = 18;
  static constexpr int kParameters = kParamRows + kSpareRows;
  static constexpr int kSummingOffset = kSummingNameplateShift;
  // The rows of the nameplate page.
  static constexpr int kPrimaryRow = 0, kSecondaryRow = 1, kConnectionRow = 2, kRatioRow = 3, kModeRow = 4;
  // The items of the mode box: the names of the relay setting modes.
  static std::span<const std::string_view> ModeNames() { return CTSettingModeNames(); }
  static constexpr std::string_view kModeHint = "use primary current, secondary current, or relative secondary current";
  static constexpr std::array<std::string_view, 2> kRemark = {"These parameters are optional ! To hide, click",
                                                              "View | Parameter windows... in the menu bar"};

  // Where its one-line messages go (the main window's message button); until set they are dropped.
  void SetMessages(ButtonMessages& messages) { messages_ = &messages; }
  // The editor whose in-place panel the window hides and whose Delete key it passes on;
  // until set, none.
  void SetEditor(EditorServices& editor) { editor_ = &editor; }
  EditorServices& Editor() const { return *editor_; }
  // When it closes on a transformer a relay hangs on: the relay's activation times are
  // evaluated again for the new nameplate (the program's overcurrent protection does so
  // after a fault); until set nothing is.
  using RelayTimeAgain = std::function<void(TComp& relay)>;
  void SetRelayTimeAgain(RelayTimeAgain again) { relayTimeAgain_ = std::move(again); }

  // Enters itself in the diagram's settings windows while it lives.
  CTWindow(TCompSet& diagram, SettingsWindows& windows);
  ~CTWindow();
  CTWindow(const CTWindow&) = delete;
  CTWindow& operator=(const CTWindow&) = delete;
  void SetView(CTWindowView* view);

  // --- binding (the transformers' type procedures) ------------------------------------
  // Binds the window to the transformer without filling it. A window showing another
  // transformer writes that one back and closes first: its pages never reach this one.
  void SetCTComp(TComp* ct);
  // The transformer while it is in the diagram (the window keeps its key); none after it
  // left.
  TComp* Component() const { return ct_.In(diagram_); }
  // Binds the window, repairs the rated currents (not positive: 1) and the stored ratio,
  // and while the "current transformers" box is ticked fills both pages and shows them.
  void CTParamToGrids(TComp& ct);
  // A transformer clicked on the diagram: the window, left for the diagram, stores what it
  // shows into its own transformer first (the click may come before the focus leaves the
  // window), then shows the clicked one.
  void ShowClicked(TComp& ct);
  void SetCaption(std::string caption);
  const std::string& Caption() const { return caption_; }
  bool Visible() const { return shown_; }
  // Hides the window without writing it back; the diagram's in-place panel goes with it.
  void Hide();

  // --- the pages ------------------------------------------------------------------------
  static std::string_view RowLabel(int row);
  const std::string& ParamText(int row) const;
  const std::string& SpareText(int row) const;
  // A typed value; after the rated currents or the connection the ratio follows.
  void EditParam(int row, std::string_view text);
  void EditSpare(int row, std::string_view text);
  // The connection and ratio rows are not typed in.
  static bool RowEditable(int row) { return row != kConnectionRow && row != kRatioRow; }
  // Whether a typed key reaches the cell: digits, '.', ',', backspace, Ctrl+C, Ctrl+V.
  static bool KeyAccepted(char key);
  // A typed key as the cell takes it: '.' and ',' as the decimal separator; none when refused.
  static std::optional<char> TypedKey(char key, char separator);
  // A typed or pasted cell text of accepted characters only.
  static bool TextAccepted(std::string_view text);
  // The chosen connection: 'Y', 'b' or 'c'.
  char ConnectionLetter() const { return letter_; }
  std::vector<ConnectionWord> Picture(int width) const;
  // A click at x in the picture `width` wide chooses the connection of that third.
  void ConnectionClick(int x, int width);
  // The item of the mode box (0..2).
  int ModeIndex() const { return mode_; }
  // The mode box shows `text`: its index goes into the mode row (no item: the first).
  void ModeBoxChange(std::string_view text);

  // --- leaving --------------------------------------------------------------------------
  void Ok();
  void Apply();
  // The values shown when the window was filled are written back and the window closes.
  void Cancel();
  // The window lost the focus: written back and closed, unless the transformer type's help
  // note is under the pointer (the focus went to the note) or the focus went to a window
  // shown with it (the summing window).
  void Deactivate();
  // A transformer placed from the palette opens on the "Nameplate" page.
  void SelectNameplatePage() { view_->ShowNameplatePage(); }
  // The help note of the transformer's type.
  void Hint() const;

  // Announced after a transformer was written back (the settings windows show its
  // nameplate again).
  Signal<TComp&> written;

 private:
  enum class Sender { Focus, Apply, Cancel };
  void WriteBack(Sender sender);
  void StoreRows(TComp& ct);
  void ShowRatio();
  void ResetPages();
  int Offset() const;
  std::string& Row(int n);  // parameter n (1..33) of the pages
  void Notify() { view_->Changed(); }

  TCompSet& diagram_;
  SettingsWindows& windows_;
  // No window on the screen: nothing shown, no help note.
  class NoView final : public CTWindowView {
   public:
    void SetShown(bool) override {}
    void Changed() override {}
    bool PointerInHelpNote() const override { return false; }
    bool FocusInOwnedWindow() const override { return false; }
    void ShowNameplatePage() override {}
  };
  NoView defaultView_;
  CTWindowView* view_ = &defaultView_;
  Subscription removed_;
  Subscription freed_;

  ComponentKey ct_;
  std::string caption_;
  bool shown_ = false;
  std::array<std::string, kParamRows> param_{};
  std::array<std::string, kSpareRows> spare_{};
  std::array<std::string, kParameters> saved_{};
  char letter_ = 'Y';
  int mode_ = 0;
  ButtonMessages* messages_ = &NoButtonMessages();
  EditorServices* editor_ = &NoEditorServices();
  RelayTimeAgain relayTimeAgain_;
};

}  // namespace netprot
