#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/component/component_id.h"

namespace netprot {

class TComp;
class TCompSet;
class UserDialogs;
class ImpedanceLines;
class ViewRelays;
struct ViewGeometry;

// Saved views of a distance window: what its R-X diagram shows (the impedance lines, the
// relays and where each sits, the origin), kept by the diagram as lines of tag and value
// pairs, one list for the mho window and one for the polygon window.

struct SavedImpedanceLine {
  std::string id;  // of the line or transformer
  int start = -1;
  int windingPair = 0;
  int colour = 0;
  int thickness = 2;
};
struct SavedRelay {
  std::string id;
  int position = -1;  // -1 the origin, j the end of impedance line j
};
struct ViewContent {
  std::string title;
  std::vector<SavedImpedanceLine> lines;  // at most six
  std::vector<SavedRelay> relays;
  std::string origin;  // the first relay's description Q3
};

// Tags "0" title; "1", "2", "7", "8", "9" per impedance line; "4", "5" per relay; "6" the
// origin after the relays when there are any. A value never starts with the bytes that
// open a view in the diagram file (0xA4, 0x80).
std::vector<std::string> WriteView(const ViewContent& view);
// The whole view, or why not: a value of "2", "5", "7", "8" or "9" that is not a whole
// number. Unknown tags are passed over; impedance lines after the sixth are ignored.
struct ViewRead {
  std::optional<ViewContent> content;
  std::string error;
};
ViewRead ReadView(const std::vector<std::string>& lines);

// The view a window shows now; the title is left empty.
ViewContent CaptureView(const ImpedanceLines& lines, const ViewRelays& relays);
// Puts a read view into the window's model: lines and relays by identifier among the
// diagram's components (those gone are left out), and the origin the first relay stores.
void ApplyView(const ViewContent& view, const TCompSet& diagram, ImpedanceLines& lines, ViewRelays& relays,
               ViewGeometry& geometry);

// "T" + "yyyy.mm.dd" + "_" + "hh:mm:ss".
std::string AutomaticViewTitle(const IdTime& now);

// The save panel of a distance window over one view list. List rows stand for the views
// of more than one line; each row keeps the view it stands for.
class SavedViewsPanel {
 public:
  explicit SavedViewsPanel(UserDialogs& dialogs, IdClock clock = SystemIdTime);

  // Lists the views, shows the panel with "--New--" as the new title and the target at it.
  void Open(const std::vector<std::vector<std::string>>& views);
  void Cancel() { shown_ = false; }
  bool Shown() const { return shown_; }
  const std::vector<std::string>& Titles() const { return titles_; }
  // The view of a list row, -1 for none.
  int ViewOfRow(int row) const;

  const std::string& NewTitle() const { return newTitle_; }
  void SetNewTitle(std::string_view title) { newTitle_ = title; }
  // The target of a save: the new-title edit (no row selected) or a selected row.
  void NewEditClick() { selectedRow_ = -1; }
  void SelectRow(int row) { selectedRow_ = row; }
  int SelectedRow() const { return selectedRow_; }

  // A new view under the new title (the diagram title when it is empty), or over the
  // selected row's view, keeping its place and title, once the user agrees.
  void Save(std::vector<std::vector<std::string>>& views, ViewContent content, std::string_view diagramTitle);
  // A new view under an automatic title, without asking; the title.
  std::string SaveAutomatic(std::vector<std::vector<std::string>>& views, ViewContent content);
  const std::string& LastAutomaticTitle() const { return lastAutomaticTitle_; }
  // The selected row's view read whole and put into the model; a bad value changes nothing
  // and says so. The first relay of the recalled view, to be shown in the grid.
  struct Recalled {
    bool done = false;
    TComp* firstRelay = nullptr;
  };
  Recalled Recall(const std::vector<std::vector<std::string>>& views, const TCompSet& diagram, ImpedanceLines& lines,
                  ViewRelays& relays, ViewGeometry& geometry);
  void Delete(std::vector<std::vector<std::string>>& views);

 private:
  std::string RowTitle(int row) const { return titles_.at(static_cast<std::size_t>(row)); }

  UserDialogs& dialogs_;
  IdClock clock_;
  bool shown_ = false;
  std::vector<std::string> titles_;
  std::vector<int> rowViews_;
  std::string newTitle_ = "---New---";
  int selectedRow_ = -1;
  std::string lastAutomaticTitle_;
};

}  // namespace netprot
