#pragma once

#include <QColor>
#include <array>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPoint;
class QSize;
class QPlainTextEdit;
class QTableWidgetItem;
class QPushButton;
class QTableWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace netprot {

class SettingsWindow;

// The width of the texts grids' "ID P(1)" .. "ID Q(3)" column: the bold names with the
// grid's cell padding (three pixels more than the 40 of the layout).
inline constexpr int kTextsIdColumnWidth = 43;

// The widgets both settings windows (PGQ and recloser) show the same way, wired to the
// window's rules: the group items of the menu bar, the CT fields with the auto-mode warning
// in their place, the momentary unit, and the OK, Cancel and Apply buttons.
struct SettingsFormParts {
  QTableWidget* grid = nullptr;   // "ValueGrid"
  QTableWidget* texts = nullptr;  // "LabelGrid"
  // The settings grid and the texts grid in one place, as large as the larger: showing the
  // texts moves nothing below them.
  QWidget* gridPlace = nullptr;
  QMenu* groupMenu = nullptr;  // titled with the group shown
  QAction* autoManItem = nullptr;
  QAction* ctItem = nullptr;          // "&CT parameters" of the view menu, set by the form
  std::array<QLabel*, 5> ctFields{};  // mode, ratio, Inom, connection, delta pair
  QWidget* ctRow = nullptr;
  QPushButton* autoModeWarning = nullptr;
  std::array<QToolButton*, 3> momentButtons{};
  QPlainTextEdit* notes = nullptr;
  QMenu* planeMenu = nullptr;
  QAction* phaseItem = nullptr;
  QAction* negSeqItem = nullptr;
  QAction* highlightItem = nullptr;

  // "<", "Group" ("Copy", "Group1 conditions" .. "Group6 conditions" or, `spaced`,
  // "Group 1 conditions" .., "All conditions"), ">", "M".
  void AddGroupItems(QMenuBar& bar, SettingsWindow& window, QWidget& form, bool spaced);
  // "&Options" with the highlight item (`highlightCaption`), and the plane menu with
  // "PhasePlane" and "Negative Sequence Plane". The plane menu follows the main window's
  // relay-chart button.
  void AddOptionItems(QMenuBar& bar, SettingsWindow& window, QWidget& form, const char* highlightCaption);
  // The settings grid (in `gridPlace`): typing goes to the cell's rules key by key, a click
  // selects.
  void AddValueGrid(QVBoxLayout& layout, SettingsWindow& window, QWidget& form, int captionWidth, int valueWidth);
  // A click on a text of the texts grid (column `textColumn`) edits it at once, unless the
  // highlight option is checked.
  static void EditTextsOnClick(QTableWidget& texts, const SettingsWindow& window, QWidget& form, int textColumn);
  // The texts grid finished: its text column (`textColumn`) edited through the rules, typed
  // or on a click, the grid fitted and hidden at the top of the settings grid's place, and
  // the notes memo over it.
  void AddTextsGrid(QTableWidget& texts, SettingsWindow& window, QWidget& form, int textColumn);
  void AddCTFields(QVBoxLayout& layout, SettingsWindow& window, QWidget& form);
  void AddMomentBox(QVBoxLayout& layout, SettingsWindow& window, QWidget& form);
  // "OK", "Cancel", "Apply" and "Hint", 8 pixels below the grids.
  void AddButtons(QVBoxLayout& layout, SettingsWindow& window, QWidget& form);
  // The notes memo ("DescrMemo") over the grids, hidden until "&Notes" shows it; the left
  // button drags it.
  void AddNotes(SettingsWindow& window, QWidget& form);
  // "&Notes": the memo covers `over` inset by 10 pixels, in front.
  void ShowNotes(bool shown, const QWidget& over);
  // The parts from the rules.
  void Refresh(const SettingsWindow& window);
  // The window filled for a relay: the settings grid's current cell is the selected one,
  // and the grid shown has the keyboard.
  void StartAtSelectedCell(const SettingsWindow& window);
  // One grid shown in place of the other (settings and texts). The grid shown takes the focus
  // first: a grid hidden with the focus passes it on by a Tab of its own, which moves its
  // current cell off the selected one.
  static void ShowInstead(QWidget& shown, QWidget& hidden);
  // The grid's texts, greys, marks, element titles in their colours and colour swatches.
  void RefreshValueGrid(const SettingsWindow& window);
};

// The main window's relay-chart button ("RelCharBut"): down, and showing "/" (the settings
// windows stay hidden).
bool RelayChartButtonDown(const QWidget& form);
// The colour of element 1 (P, red), 2 (G, green) or 3 (Q, blue) in titles and texts.
QColor ElementTitleColour(int element);
// A texts grid's ID cell: bold, in its element's colour.
void MarkTextsIdCell(QTableWidgetItem& id, int element);
bool RelayChartButtonHides(const QWidget& form);
// Where a picker panel of `size` opened for the value cell (row, column) stands in `form`:
// its bottom on the row's bottom, its left on the column's left or (`rightOnColumn`) its
// right on the column's right; inside the form.
QPoint PickerPlaceOnRow(const QTableWidget& grid, const QWidget& form, int row, int column, QSize size,
                        bool rightOnColumn);
// The pointer is over the help note the main window shows ("HelpNoteMemo").
bool PointerOverHelpNote(const QWidget& form);

}  // namespace netprot
