/*
 * Builds the widgets the settings windows share and keeps them in step with a SettingsWindow. User
 * input runs from Qt signals and cell-edit callbacks into the window's rules; Refresh and
 * RefreshValueGrid carry the resulting state back to the widgets. AddValueGrid has to come before
 * AddTextsGrid and AddButtons, which use the gridPlace it makes. The group items, CT fields and
 * momentary buttons must exist before the first Refresh, while the plane menu and the notes are
 * optional there. The connections hold the window by reference, so it has to live as long as they
 * can fire.
 */
#include "settings/qt/settings_form_parts.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "model/text/grid_helpers.h"
#include "params/qt/grid_widgets.h"
#include "platform/qt/memo_first_line.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "settings/qt/condition_form.h"
#include "settings/qt/panel_drag_filter.h"
#include "settings/qt/pgq_pickers.h"
#include "settings/settings_window.h"

namespace netprot {

namespace {

// Position of "ConnEdit" among the CT fields; the names in AddCTFields and the field list in
// Refresh must keep this same order.
constexpr std::size_t kConnectionField = 3;
constexpr int kButtonGap = 8;

// Searches the parent's descendants by object name on each call, so the form need not be told of
// the button. The result is null without a parent or without such a button, and the callers then
// answer false.
QToolButton* ChartButton(const QWidget& form) {
  const QWidget* owner = form.parentWidget();
  return owner != nullptr ? owner->findChild<QToolButton*>("RelCharBut") : nullptr;
}

// The pointer moving over the grid, or a key pressed in it, lets the group and curve
// pickers open again after the window was filled for a relay.
class PanelsReleaseFilter final : public QObject {
 public:
  // Mouse events arrive at the viewport and keys at the grid itself, so both are watched. Without
  // mouse tracking Qt would report moves only while a button is held.
  PanelsReleaseFilter(QTableWidget& grid, SettingsWindow& window) : QObject(&grid), grid_(grid), window_(window) {
    grid.viewport()->setMouseTracking(true);
    grid.viewport()->installEventFilter(this);
    grid.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool pointer = event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonPress;
    if (pointer && watched == grid_.viewport()) window_.PointerMovedOverGrid();
    if (event->type() == QEvent::KeyPress && watched == &grid_)
      window_.KeyPressedInGrid(static_cast<QKeyEvent*>(event)->key() == Qt::Key_Up);
    // The filter only listens; returning true would keep the event from the grid.
    return false;
  }

 private:
  QTableWidget& grid_;
  SettingsWindow& window_;
};

}  // namespace

// Element 0, which means no title, also falls to blue here, so RefreshValueGrid asks for a colour
// only when the element is above 0.
QColor ElementTitleColour(int element) {
  switch (element) {
    case 1:
      return Qt::red;
    case 2:
      return Qt::darkGreen;
    default:
      return Qt::blue;
  }
}

void MarkTextsIdCell(QTableWidgetItem& id, int element) {
  id.setForeground(ElementTitleColour(element));
  QFont bold = id.font();
  bold.setBold(true);
  id.setFont(bold);
}

bool RelayChartButtonDown(const QWidget& form) {
  const QToolButton* button = ChartButton(form);
  return button != nullptr && button->isChecked();
}

// The state is read from the button's caption, so whoever changes that caption changes this answer
// too.
bool RelayChartButtonHides(const QWidget& form) {
  const QToolButton* button = ChartButton(form);
  return button != nullptr && button->text() == "/";
}

bool PointerOverHelpNote(const QWidget& form) {
  const QWidget* owner = form.parentWidget();
  const QWidget* note = owner != nullptr ? owner->findChild<QWidget*>("HelpNoteMemo") : nullptr;
  // rect() is in the note's own coordinates, so the global pointer position is mapped into them
  // first.
  return note != nullptr && note->isVisible() && note->rect().contains(note->mapFromGlobal(QCursor::pos()));
}

void SettingsFormParts::AddGroupItems(QMenuBar& bar, SettingsWindow& window, QWidget& form, bool spaced) {
  QAction* dec = bar.addAction("<");
  dec->setObjectName("DecItem");
  QObject::connect(dec, &QAction::triggered, &form, [&window] { window.PreviousGroup(); });
  groupMenu = bar.addMenu("Group");
  groupMenu->setObjectName("GroupItem");
  QAction* copy = groupMenu->addAction("Copy");
  copy->setObjectName("CopyItem");
  QObject::connect(copy, &QAction::triggered, &form, [&window] { window.CopyGroup(); });
  AddConditionItems(*groupMenu, window.Windows(), spaced);
  QAction* inc = bar.addAction(">");
  inc->setObjectName("IncItem");
  QObject::connect(inc, &QAction::triggered, &form, [&window] { window.NextGroup(); });
  autoManItem = bar.addAction("M");
  autoManItem->setObjectName("AutoManMenu");
  QObject::connect(autoManItem, &QAction::triggered, &form, [&window] { window.ToggleAutomatic(); });
}

void SettingsFormParts::AddOptionItems(QMenuBar& bar, SettingsWindow& window, QWidget& form,
                                       const char* highlightCaption) {
  QMenu* options = bar.addMenu("&Options");
  options->setObjectName("OptionsMenu");
  highlightItem = options->addAction(highlightCaption);
  highlightItem->setObjectName("HighlightItem");
  highlightItem->setCheckable(true);
  // `triggered` fires on a user's choice but not on setChecked, so the ticks that Refresh sets do
  // not come back here as commands.
  QObject::connect(highlightItem, &QAction::triggered, &form,
                   [&window](bool on) { window.SetHighlightSelectedCell(on); });
  planeMenu = bar.addMenu(ToQString(window.PlaneMenuCaption()));
  planeMenu->setObjectName("PlaneMenu");
  phaseItem = planeMenu->addAction("PhasePlane");
  phaseItem->setObjectName("PhaseItem");
  negSeqItem = planeMenu->addAction("Negative Sequence Plane");
  negSeqItem->setObjectName("NegSeqItem");
  // The two items share no action group. Refresh ticks exactly one of them from Plane(), whichever
  // was clicked.
  for (auto [item, plane] : {std::pair{phaseItem, EditionPlane::Phase}, {negSeqItem, EditionPlane::NegativeSequence}}) {
    item->setCheckable(true);
    QObject::connect(item, &QAction::triggered, &form, [&window, plane] { window.ChoosePlane(plane); });
  }
  // The chart button enables the menu; the chart takes its plane back when it goes up. The
  // chart window made before has its own answer to the click in first.
  if (QToolButton* button = ChartButton(form))
    QObject::connect(button, &QToolButton::clicked, &form, [this, &window] { Refresh(window); });
}

// Lines the picker's bottom up with the bottom of the cell and keeps it inside the form's left,
// top and right edges. In a form 400 wide, a picker 120 wide for a cell starting at 350 is moved
// to 280. With the cell's top at 100 and height 20, a picker 90 high starts at 30, and one 150
// high at 0 instead of -30. The inner max keeps the clamp's bounds in order when the picker is
// wider than the form.
QPoint PickerPlaceOnRow(const QTableWidget& grid, const QWidget& form, int row, int column, QSize size,
                        bool rightOnColumn) {
  const QRect cell = grid.visualRect(grid.model()->index(row, column));
  const QPoint top = grid.viewport()->mapTo(&form, cell.topLeft());
  const int x = rightOnColumn ? top.x() + cell.width() - size.width() : top.x();
  const int y = top.y() + cell.height() - size.height();
  return {std::clamp(x, 0, std::max(0, form.width() - size.width())), std::max(0, y)};
}

// Qt passes the row first and SettingsWindow takes the column first, so the lambdas below swap the
// two. A new handler has to do the same.
void SettingsFormParts::AddValueGrid(QVBoxLayout& layout, SettingsWindow& window, QWidget& form, int captionWidth,
                                     int valueWidth) {
  gridPlace = new QWidget(&form);
  gridPlace->setObjectName("GridPlace");
  grid = MakeGrid(gridPlace, "ValueGrid", window.RowCount(), window.ColumnCount());
  grid->setColumnWidth(0, captionWidth);
  for (int c = 1; c < window.ColumnCount(); ++c) grid->setColumnWidth(c, valueWidth);
  EditSettingsCells(
      *grid,
      [&window](int row, int col, const QString& text) -> std::optional<QString> {
        // A refused edit gives nullopt. An accepted one returns the text read back from the rules'
        // grid, which need not be what was typed.
        if (!window.EditCell(col, row, FromQString(text))) return std::nullopt;
        return ToQString(window.Grid().Text(col, row));
      },
      [&window](int row, int col, int key) -> std::optional<QString> {
        const std::optional<std::string> text = window.DecimalKeyReleased(col, row, key);
        if (!text) return std::nullopt;
        return ToQString(*text);
      });
  // Not kept in a member: the grid is the filter's parent and deletes it.
  new PanelsReleaseFilter(*grid, window);
  // A cell the keys move to is selected as a click selects it: its picker opens or closes,
  // and the column marker and the column the menus act on follow.
  QObject::connect(grid, &QTableWidget::currentCellChanged, &form, [&window](int row, int col, int, int) {
    // The row is -1 when the grid loses its current cell. The comparison also stops the echo from
    // StartAtSelectedCell, which moves the grid to the cell the rules have already selected.
    if (row >= 0 && (col != window.SelectedColumn() || row != window.SelectedRow())) window.SelectCell(col, row);
  });
  // A click on the cell that is already current raises no currentCellChanged, so the click has to
  // select by itself.
  QObject::connect(grid, &QTableWidget::cellClicked, &form, [this, &window](int row, int col) {
    window.SelectCell(col, row);
    // Without the highlight the cell is edited at once; a caption cell selects nothing and
    // leaves the rules on the cell selected before.
    if (col == window.SelectedColumn() && row == window.SelectedRow() && window.EditorOpensOnSelect())
      if (QTableWidgetItem* item = grid->item(row, col)) grid->editItem(item);
  });
  FitGrid(*grid);
  gridPlace->setFixedSize(grid->size());
  layout.addWidget(gridPlace);
}

void SettingsFormParts::RefreshValueGrid(const SettingsWindow& window) {
  // A momentary unit shows light grey and takes no input.
  const bool momentary = window.MomentaryMode() >= 0;
  grid->setEnabled(!momentary);
  const QBrush face = grid->palette().button();
  const QBrush blank = momentary ? QBrush(QColor(0xE8, 0xE8, 0xE8)) : QBrush();
  for (int r = 0; r < window.RowCount(); ++r) {
    for (int c = 0; c < window.ColumnCount(); ++c) {
      QString text = ToQString(window.DisplayText(c, r));
      // The element titles write I2 with its subscript in the gap after the "I".
      const QString before = ToQString(window.SubscriptAfter(c, r));
      // The subscript replaces both blanks: with "I" as the part before it, "I  >" becomes "I₂>".
      // Text without the two blanks stays as it is.
      if (!before.isEmpty() && text.startsWith(before + "  "))
        text = before + QChar(0x2082) + text.mid(before.size() + 2);
      PutCell(*grid, r, c, text, window.Editable(c, r));
      QTableWidgetItem& item = *grid->item(r, c);
      // Later choices win: a marked cell is yellow even where it is also a caption or grey. Each
      // look is compared with the item's present one before it is set, so a cell that already
      // looks right is not touched.
      QBrush background = blank;
      if (c == 0 || window.Grey(c, r)) background = face;
      if (window.Marked(c, r)) background = QBrush(Qt::yellow);
      if (item.background() != background) item.setBackground(background);
      const int element = window.TitleElement(c, r);
      QColor foreground = element > 0 ? ElementTitleColour(element) : QColor(Qt::black);
      // A curve group that names nothing.
      if (c > 0 && element == 0 && r == 1 && item.text() == "?") foreground = Qt::red;
      if (item.foreground().color() != foreground) item.setForeground(foreground);
      const bool bold = (c == 0 && window.TitleRow(r)) || element > 0;
      if (item.font().bold() != bold) {
        QFont font = item.font();
        font.setBold(bold);
        item.setFont(font);
      }
      // At 0 or below there is no colour to show, and the empty QVariant removes a swatch left by
      // an earlier refresh.
      const int colour = window.CellColour(c, r);
      const Color swatch = TableColor(colour);
      const QVariant decoration =
          colour > 0 ? QVariant(QColor(swatch.Red(), swatch.Green(), swatch.Blue())) : QVariant();
      if (item.data(Qt::DecorationRole) != decoration) item.setData(Qt::DecorationRole, decoration);
      const bool query = window.QueryMark(c, r);
      if (item.data(kQueryMarkRole).toBool() != query) item.setData(kQueryMarkRole, query);
    }
  }
}

// Puts the texts grid, hidden, on the same place as the value grid. The place grows to the larger
// size in each direction: 300 by 200 with texts of 260 by 240 gives 300 by 240, so switching grids
// does not move what lies below. FitGrid must run before that size is read.
void SettingsFormParts::AddTextsGrid(QTableWidget& texts, SettingsWindow& window, QWidget& form, int textColumn) {
  this->texts = &texts;
  EditSettingsCells(
      texts,
      [&window](int row, int, const QString& text) -> std::optional<QString> {
        window.EditText(row, FromQString(text));
        return ToQString(window.Texts().Text(row));
      },
      nullptr, textColumn);
  EditTextsOnClick(texts, window, form, textColumn);
  FitGrid(texts);
  texts.hide();
  texts.setParent(gridPlace);
  texts.move(0, 0);
  gridPlace->setFixedSize(gridPlace->size().expandedTo(texts.size()));
  AddNotes(window, form);
}

void SettingsFormParts::EditTextsOnClick(QTableWidget& texts, const SettingsWindow& window, QWidget& form,
                                         int textColumn) {
  QObject::connect(&texts, &QTableWidget::cellClicked, &form, [&texts, &window, textColumn](int row, int col) {
    if (col != textColumn || window.HighlightSelectedCell()) return;
    if (QTableWidgetItem* item = texts.item(row, col)) texts.editItem(item);
  });
}

void SettingsFormParts::AddCTFields(QVBoxLayout& layout, SettingsWindow& window, QWidget& form) {
  ctRow = new QWidget(&form);
  auto* row = new QHBoxLayout(ctRow);
  row->setContentsMargins(0, 0, 0, 0);
  const char* const labels[] = {"Mode", "CT ratio", "Inom Sec", "Connect."};
  const char* const names[] = {"ModeEdit", "RatioEdit", "InomEdit", "ConnEdit", "DiffEdit"};
  for (std::size_t k = 0; k < ctFields.size(); ++k) {
    // There are five fields but four captions; "DiffEdit" follows "ConnEdit" without a label of
    // its own.
    if (k < std::size(labels)) row->addWidget(new QLabel(labels[k], ctRow));
    ctFields[k] = NamedLabel(ctRow, names[k]);
    ctFields[k]->setFrameShape(QFrame::Panel);
    ctFields[k]->setMinimumWidth(40);
    row->addWidget(ctFields[k]);
  }
  row->addStretch();
  layout.addWidget(ctRow);
  autoModeWarning = Button(&form, "AMWarnLabel", "   Warning: Param Group will be reset in Auto-mode  ( OK )");
  autoModeWarning->setFlat(true);
  autoModeWarning->setStyleSheet("color: red");
  autoModeWarning->hide();
  layout.addWidget(autoModeWarning);
  QObject::connect(autoModeWarning, &QPushButton::clicked, &form, [&window] { window.HideAutoModeWarning(); });
}

// "momentary mode": the current-valued cells in another unit until cancelled.
void SettingsFormParts::AddMomentBox(QVBoxLayout& layout, SettingsWindow& window, QWidget& form) {
  auto* box = new QFrame(&form);
  box->setObjectName("MomentBox");
  box->setFrameShape(QFrame::Box);
  auto* row = new QHBoxLayout(box);
  row->addWidget(new QLabel("momentary mode", box));
  const char* const names[] = {"APrimBut", "ASecBut", "XInomBut"};
  const char* const captions[] = {"A prim", "A sec", "x Inom"};
  // The mode number is the index into the names, captions and momentButtons, and also what
  // ShowMomentary receives. Reordering one list alone would make a button show another unit.
  for (int mode = 0; mode < 3; ++mode) {
    QToolButton* button = BarButton(box, names[mode], captions[mode], "", true);
    momentButtons[static_cast<std::size_t>(mode)] = button;
    row->addWidget(button);
    // `down` is the state after the click, so clicking the pressed button again cancels the mode.
    // Refresh's setChecked does not raise `clicked`.
    QObject::connect(button, &QToolButton::clicked, &form, [&window, mode](bool down) {
      if (down)
        window.ShowMomentary(mode);
      else
        window.CancelMomentary();
    });
  }
  QPushButton* cancel = Button(box, "CancelModeBut", "Cancel");
  row->addWidget(cancel);
  QObject::connect(cancel, &QPushButton::clicked, &form, [&window] { window.CancelMomentary(); });
  layout.addWidget(box);
}

void SettingsFormParts::AddButtons(QVBoxLayout& layout, SettingsWindow& window, QWidget& form) {
  auto* row = new QHBoxLayout;
  // 8 pixels below the grids, whichever shows.
  layout.insertSpacing(layout.indexOf(gridPlace) + 1, kButtonGap - layout.spacing());
  // The spacer has just taken the position after gridPlace, so the row goes in at + 2. With
  // gridPlace at 0 the spacer is 1 and the row 2, and widgets added to the layout earlier move
  // below the buttons.
  layout.insertLayout(layout.indexOf(gridPlace) + 2, row);
  QPushButton* ok = Button(&form, "OKBut", "OK");
  QPushButton* cancel = Button(&form, "CancelBut", "Cancel");
  QPushButton* apply = Button(&form, "ApplyBut", "Apply");
  QPushButton* hint = Button(&form, "HintBut", "Hint");
  for (QPushButton* button : {ok, cancel, apply, hint}) row->addWidget(button);
  row->addStretch();
  QObject::connect(ok, &QPushButton::clicked, &form, [&window] { window.Ok(); });
  QObject::connect(cancel, &QPushButton::clicked, &form, [&window] { window.Cancel(); });
  QObject::connect(apply, &QPushButton::clicked, &form, [&window] { window.Apply(); });
  QObject::connect(hint, &QPushButton::clicked, &form, [&window] { window.Hint(); });
}

void SettingsFormParts::AddNotes(SettingsWindow& window, QWidget& form) {
  notes = new QPlainTextEdit(&form);
  notes->setObjectName("DescrMemo");
  notes->hide();
  new PanelDragFilter(*notes->viewport(), *notes);
  QObject::connect(notes, &QPlainTextEdit::textChanged, &form, [this, &window] {
    std::vector<std::string> lines;
    for (const QString& line : notes->toPlainText().split('\n')) lines.push_back(FromQString(line));
    // Splitting an empty memo gives one empty line, which would be stored as a note. Only that
    // case is dropped; blank lines among others are kept.
    if (lines.size() == 1 && lines.front().empty()) lines.clear();
    window.SetNotes(std::move(lines));
  });
}

// Lays the memo over `over`, 10 pixels in from each side: a widget of 300 by 200 at (5, 40) gives
// a memo of 280 by 180 at (15, 50). `over` has to lie inside the memo's parent, as mapTo requires.
void SettingsFormParts::ShowNotes(bool shown, const QWidget& over) {
  if (shown) {
    // Only a memo that was hidden goes back to its first line; one already open keeps its scroll
    // position when it is placed again.
    if (notes->isHidden()) ToFirstLine(*notes);
    const QRect place(over.mapTo(notes->parentWidget(), QPoint(0, 0)), over.size());
    notes->setGeometry(place.adjusted(10, 10, -10, -10));
    notes->raise();
  }
  notes->setVisible(shown);
}

void SettingsFormParts::StartAtSelectedCell(const SettingsWindow& window) {
  const int row = window.SelectedRow();
  const int column = window.SelectedColumn();
  if (grid->currentRow() != row || grid->currentColumn() != column) grid->setCurrentCell(row, column);
  // The texts start at their first text (the text column is the last).
  if (texts != nullptr) texts->setCurrentCell(0, texts->columnCount() - 1);
  QTableWidget* shown = window.TextsShown() && texts != nullptr ? texts : grid;
  shown->setFocus(Qt::OtherFocusReason);
}

// The order matters: the new widget is visible before it takes the focus, and the old one is
// hidden only afterwards, since Qt would otherwise pass the focus on to some other widget. A
// focused cell editor counts too, being a descendant of the hidden grid.
void SettingsFormParts::ShowInstead(QWidget& shown, QWidget& hidden) {
  shown.setVisible(true);
  const QWidget* focus = QApplication::focusWidget();
  if (focus == &hidden || hidden.isAncestorOf(focus)) shown.setFocus();
  hidden.setVisible(false);
}

void SettingsFormParts::Refresh(const SettingsWindow& window) {
  groupMenu->setTitle(ToQString(window.GroupCaption()));
  autoManItem->setText(ToQString(window.AutoManCaption()));
  const CTDisplayTexts ct = window.CTTexts();
  // The pointers refer to the local `ct` and follow the order of the names in AddCTFields.
  const std::string* fields[] = {&ct.mode, &ct.ratio, &ct.secondary, &ct.connection, &ct.pair};
  for (std::size_t k = 0; k < ctFields.size(); ++k) ctFields[k]->setText(ToQString(*fields[k]));
  // A delta connection is the Symbol face's "D"; a star the window's own "Y".
  const Font symbol{.name = "Symbol", .size = 8};
  QLabel& connection = *ctFields[kConnectionField];
  // The default font is put back for other connections, or the Symbol face would stay after a
  // delta. FontText then rewrites the text the loop above has set.
  connection.setFont(ct.symbolFont ? ToQFont(symbol) : QFont());
  if (ct.symbolFont) connection.setText(FontText(symbol, ct.connection));
  autoModeWarning->setVisible(window.AutoModeWarningShown());
  // The warning takes the place of the CT row, so the two are never asked to show together. A
  // window without the menu item counts as having it ticked.
  ctRow->setVisible((ctItem == nullptr || ctItem->isChecked()) && !window.AutoModeWarningShown());
  const int momentary = window.MomentaryMode();
  for (int mode = 0; mode < 3; ++mode) momentButtons[static_cast<std::size_t>(mode)]->setChecked(mode == momentary);
  if (planeMenu != nullptr) {
    planeMenu->setTitle(ToQString(window.PlaneMenuCaption()));
    planeMenu->setEnabled(window.PlaneMenuEnabled());
    planeMenu->menuAction()->setVisible(window.PlaneMenuShown());
    phaseItem->setChecked(window.Plane() != EditionPlane::NegativeSequence);
    negSeqItem->setChecked(window.Plane() == EditionPlane::NegativeSequence);
    highlightItem->setChecked(window.HighlightSelectedCell());
  }
  if (notes == nullptr) return;
  QStringList lines;
  for (const std::string& line : window.Texts().Notes()) lines << ToQString(line);
  const QString text = lines.join('\n');
  // While the user types in the memo its text is left alone, as setPlainText would throw the
  // cursor back to the start.
  if (notes->toPlainText() != text && !notes->hasFocus()) {
    // Without the blocker, textChanged would send the text just read from the rules back to them
    // through SetNotes.
    const QSignalBlocker blocker(notes);
    notes->setPlainText(text);
  }
}

}  // namespace netprot
