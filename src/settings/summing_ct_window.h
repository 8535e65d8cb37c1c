#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/signal.h"
#include "platform/window_view.h"
#include "settings/summing_ct_grid.h"
#include "model/ports/editor_services.h"
#include "model/ports/message_button.h"

namespace netprot {

class TComp;
class TCompSet;
class SettingsWindows;

// What the summing-transformer window's rules need of the window on the screen.
using SummingCTWindowView = WindowView;

// One row of the connection picture beside the grid: the connection ("Y", or the delta
// "D" of the symbol font with "a-b" or "a-c") and the ratio of a grid row's transformer.
struct SummingConnectionRow {
  std::string connection;
  bool symbolFont = false;
  std::string pair;
  std::string ratio;
  friend bool operator==(const SummingConnectionRow&, const SummingConnectionRow&) = default;
};

// The window of a "Summing Current Transformer" ("Special Current Transformer"): its own
// row and up to ten member transformers, each with a complex weight, and the summing mode.
// Edits stay in the window (yellow) until Apply, OK, a deletion or a mode change stores
// them; the window always stores into the transformer its grid was filled from.
class SummingCTWindow {
 public:
  static constexpr std::string_view kCaption = "Special Current Transformer";
  static constexpr std::array<std::string_view, 2> kModeNames = {"A-prim", "A-sec"};
  static constexpr std::string_view kConnectionHeading = "Connect.  CT ratio";

  // Where its one-line messages go (the main window's message button); until set they are dropped.
  void SetMessages(ButtonMessages& messages) { messages_ = &messages; }
  // The editor whose in-place panel the window hides and whose Delete key it passes on;
  // until set, none.
  void SetEditor(EditorServices& editor) { editor_ = &editor; }
  EditorServices& Editor() const { return *editor_; }

  // Enters itself in the diagram's settings windows while it lives.
  SummingCTWindow(TCompSet& diagram, SettingsWindows& windows);
  ~SummingCTWindow();
  SummingCTWindow(const SummingCTWindow&) = delete;
  SummingCTWindow& operator=(const SummingCTWindow&) = delete;
  void SetView(SummingCTWindowView* view);

  // --- the type procedures ----------------------------------------------------------------
  // A summing transformer was made. Placed by the user: it starts as its own only member
  // with unit weights in primary amperes. Read or pasted: it is the one shown next, and a
  // window showing another is hidden (its grid belongs to that other one).
  void Created(TComp& summing, bool placedByUser);
  // A click on a summing transformer: the window is filled from it and shown.
  void MouseDown(TComp& summing);
  // A transformer is being deleted: the window hides when it shows that summing
  // transformer, or when the transformer was a member of a summing transformer.
  void TransformerDeleting(const TComp& ct);
  // A click on a current transformer while the window is shown: it joins the grid.
  bool AddCTToSumming(TComp& ct);
  TComp* GetSummingCTComp() const { return grid_.Summing(); }
  bool Visible() const { return shown_; }

  // --- the grid ---------------------------------------------------------------------------
  const SummingCTGrid& Grid() const { return grid_; }
  std::string Label(int row) const;
  void EditWeight(int row, std::string magnitude, std::string angle);
  // The grid holds edits not stored yet.
  bool Pending() const { return pending_; }
  std::vector<SummingConnectionRow> Connections() const;
  // The connections were changed elsewhere (a member's nameplate): shown again.
  void DrawConnections();
  const std::string& ModeText() const { return mode_; }
  // The mode box shows `text`: parameter 24 follows, then Apply.
  void SumModeBoxChange(std::string_view text);

  // --- the buttons -------------------------------------------------------------------------
  void Apply();
  void Ok();
  // The grid and mode as filled, stored again.
  void CancelData();
  // Hides without storing; the grid keeps its edits.
  void Close();
  // The member of row r (2..11) leaves the transformer; then Apply.
  void Delete(int row);
  // The help note of the summing transformer's type.
  void Hint() const;

 private:
  void Fill(TComp& summing);
  void StoreMemberIDs();
  void ShowPicture();
  void Show(bool shown);
  void Forget(const TComp& c);
  void Notify() { view_->Changed(); }

  TCompSet& diagram_;
  SettingsWindows& windows_;
  NoWindowView defaultView_;
  SummingCTWindowView* view_ = &defaultView_;
  Subscription removed_;
  Subscription freed_;

  SummingCTGrid grid_;
  SummingCTGrid saved_;
  std::string mode_{kModeNames[0]};
  std::string savedMode_;
  bool shown_ = false;
  bool pending_ = false;
  ButtonMessages* messages_ = &NoButtonMessages();
  EditorServices* editor_ = &NoEditorServices();
};

}  // namespace netprot
