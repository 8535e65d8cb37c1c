/*
 * Joins two marker windows to their editors. The shared base builds the widgets and wires each
 * user action; most handlers first send the text of the rows to the editor, then call one virtual
 * action, then let ShowRules copy the editor's state back into the widgets. The editor therefore
 * holds the truth and the widgets are redrawn from it. A derived constructor must make its picker,
 * then call Connect, then ShowRules, because ShowRules uses the picker without a null check.
 */
#include "protection/distance/qt/overlay_forms.h"

#include <QColor>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>

#include "model/diagram/diagram.h"
#include "model/text/grid_helpers.h"
#include "platform/grab_drag.h"
#include "platform/qt/cell_rows.h"
#include "platform/qt/list_lines.h"
#include "platform/qt/qt_text.h"
#include "protection/chart/chart_markers.h"
#include "protection/distance/qt/canvas_picker.h"

namespace netprot {

namespace {

struct PlaneChoice {
  OverlayPlane plane;
  const char* name;
  const char* caption;  // none: the window's own
  const char* hint;
};
// The entries must stand in the order of the OverlayPlane values: PlaneButton and ShowRules use
// the enum value as an index into planes_, which is filled from this table.
constexpr std::array<PlaneChoice, 3> kPlaneChoices = {
    PlaneChoice{OverlayPlane::Phase, "PhaseRadBut", "21", "Marker in phase plane"},
    PlaneChoice{OverlayPlane::Residual, "ResidualRadBut", "21N", "Marker in residual plane"},
    PlaneChoice{OverlayPlane::Both, "BothRadBut", nullptr, "Marker in both planes"}};

}  // namespace

// --- both windows ----------------------------------------------------------------------------

OverlayListForm::OverlayListForm(const Frame& frame, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint) {
  // Editor() must not be called while this constructor runs, as the derived object that implements
  // it does not exist yet. The handlers below call it only later, when the user acts.
  setObjectName(frame.name);
  setWindowTitle(frame.caption);
  const int rows = frame.rows;
  auto* grid = new QGridLayout(this);
  for (int r = 0; r < rows; ++r) {
    auto* title = new QLabel(this);
    auto* edit = new QLineEdit(this);
    grid->addWidget(title, r, 0);
    // The edit spans two columns, which gives the layout three in all, one for each plane button
    // below.
    grid->addWidget(edit, r, 1, 1, 2);
    titles_.push_back(title);
    rows_.push_back(edit);
  }
  int column = 0;
  for (const PlaneChoice& choice : kPlaneChoices) {
    auto* button = new QRadioButton(choice.caption != nullptr ? choice.caption : frame.bothCaption, this);
    button->setObjectName(choice.name);
    button->setToolTip(choice.hint);
    grid->addWidget(button, rows, column++);
    // toggled also fires for the button that is switched off; only the one switched on reports its
    // plane, so a change of plane reaches the editor once.
    connect(button, &QRadioButton::toggled, this, [this, plane = choice.plane](bool on) {
      if (on) Editor().SetPlane(plane);
    });
    planes_.push_back(button);
  }
  // The plane buttons took the layout row numbered `rows`. With 5 value rows they lie in row 5,
  // the label in 6, the list in 7 and the push buttons in 8 to 11; without a label the list and
  // the buttons move up by one.
  int r = rows + 1;
  if (frame.listLabel != nullptr) {
    auto* label = new QLabel(frame.listLabel, this);
    label->setObjectName("MarkerLabel");
    grid->addWidget(label, r++, 0, 1, 3);
  }
  list_ = new QListWidget(this);
  list_->setObjectName(frame.listName);
  grid->addWidget(list_, r++, 0, 1, 3);
  for (const char* b : {"Add", "Delete", "Modify", "Close"}) {
    auto* button = new QPushButton(b, this);
    // Button() finds these by object name, so "Add" must become "AddBut" here and there alike.
    button->setObjectName(QString(b) + "But");
    grid->addWidget(button, r++, 0, 1, 3);
  }
  // Kept out of the layout: it floats over the other widgets, and ShowMessage places it.
  msgBut_ = new QPushButton(this);
  msgBut_->setObjectName("MsgBut");
  msgBut_->hide();
  connect(msgBut_, &QPushButton::clicked, msgBut_, &QWidget::hide);
  connect(Button("Close"), &QPushButton::clicked, this, &QWidget::hide);
  // The rows are stored first, so the new entry is made from what they show now. ShowRules comes
  // last, since the action may change cells, list and selection.
  connect(Button("Add"), &QPushButton::clicked, this, [this] {
    StoreRows();
    Added();
    ShowRules();
  });
  connect(Button("Delete"), &QPushButton::clicked, this, [this] {
    Editor().Delete();
    ShowRules();
  });
  connect(Button("Modify"), &QPushButton::clicked, this, [this] {
    StoreRows();
    Modified();
    ShowRules();
  });
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    ListClicked(list_->row(item));
    ShowRules();
  });
  // Entering the picker row shows its picker; a key may blank another row (an R-X line's
  // other coordinate) and an edit may convert others (a marker's R and X, magnitude and
  // angle); each edit goes to the editor at once.
  cells_ = new CellRows(rows_,
                        {.key =
                             [this](int row, char key) {
                               // The rows go to the editor before it judges the key, and its
                               // answer is held while the cells are redrawn, as the key may have
                               // changed other rows.
                               StoreRows();
                               const std::optional<char> kept = Key(row, key);
                               ShowCells();
                               ShowOwn();
                               return kept;
                             },
                         .paste = [this](int row, std::string_view text) { return Pasted(row, text); },
                         .entered =
                             [this](int row) {
                               StoreRows();
                               CellEntered(row);
                               ShowRules();
                             },
                         .edited =
                             [this](int row) {
                               // Only a window that overrides KeyReleased acts on the edit itself;
                               // for the other, storing the rows and redrawing is all that
                               // happens.
                               StoreRows();
                               KeyReleased(row);
                               ShowRules();
                             }},
                        this);
}

// Call this once picker_ is set: a forgotten relay runs ShowRules, which places the picker.
void OverlayListForm::Connect(OverlayEditor& editor) {
  message_ = editor.messages.Subscribe([this](std::string_view text) { ShowMessage(text); });
  settled_ = editor.messagesSettled.Subscribe([this] { msgBut_->hide(); });
  forgotten_ = editor.forgotten.Subscribe([this] { ShowRules(); });
}

// Gives null for a name that no button has; the callers here use the result unchecked.
QPushButton* OverlayListForm::Button(const char* name) const { return findChild<QPushButton*>(QString(name) + "But"); }

QRadioButton* OverlayListForm::PlaneButton(OverlayPlane plane) const {
  return planes_.at(static_cast<std::size_t>(plane));
}

void OverlayListForm::StoreRows() {
  for (std::size_t k = 0; k < rows_.size(); ++k) Editor().SetCell(static_cast<int>(k), FromQString(rows_[k]->text()));
}

void OverlayListForm::ShowCells() {
  for (std::size_t k = 0; k < rows_.size(); ++k)
    cells_->Show(static_cast<int>(k), ToQString(Editor().Cell(static_cast<int>(k))));
}

// Safe to call after any change, since it only reads the editor and sends nothing back to it.
void OverlayListForm::ShowRules() {
  OverlayEditor& editor = Editor();
  ShowCells();
  ShowListLines(*list_, editor.Entries(), editor.Selected());
  Button("Modify")->setEnabled(editor.ModifyEnabled());
  // Without the blocker, checking the button would send the plane back to the editor. The button
  // it replaces still emits toggled(false), which the handler ignores.
  const QSignalBlocker blocker(planes_[static_cast<std::size_t>(editor.Plane())]);
  planes_[static_cast<std::size_t>(editor.Plane())]->setChecked(true);
  // While the picker is open its row takes no typing, so the value comes from the picker alone.
  rows_[static_cast<std::size_t>(PickerRow())]->setReadOnly(editor.PickerShown());
  PlacePicker();
  picker_->setVisible(editor.PickerShown());
  if (editor.PickerShown()) picker_->raise();
  ShowOwn();
}

// Beside its row, flush with the right end of the row's cell, and whole inside the window
// (the cell reaches the window's right edge).
void OverlayListForm::PlacePicker() {
  const QRect cell = rows_[static_cast<std::size_t>(PickerRow())]->geometry();
  // QRect::right() is the last pixel inside, hence the 1. A cell at x 100 and 200 wide has right()
  // 299; a picker 80 wide then starts at 220 and ends with the cell.
  const Point at = KeptInside({cell.right() + 1 - picker_->width(), cell.top()}, {picker_->width(), picker_->height()},
                              {width(), height()});
  picker_->move(at.x, at.y);
}

// The picker is in no layout, so it has to be moved by hand when the rows move.
void OverlayListForm::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlacePicker();
}

void OverlayListForm::ShowMessage(std::string_view text) {
  msgBut_->setText(ToQString(text) + "  -OK-  ");
  msgBut_->setStyleSheet("color: red");
  // Sized to the new text before it is centred, as the position depends on the width: 120 wide in
  // a window of 300 gives x = 90.
  msgBut_->adjustSize();
  msgBut_->move((width() - msgBut_->width()) / 2, height() / 2);
  msgBut_->show();
  msgBut_->raise();
}

// --- "Impedance Marker" ----------------------------------------------------------------------

TImpedanceForm::TImpedanceForm(const TCompSet& diagram, QWidget* parent)
    : OverlayListForm({"TImpedanceForm", "MarkerList", "Impedance Marker", kMarkerRows, "Both", "List of markers"},
                      parent),
      rules_(diagram) {
  for (std::size_t k = 0; k < titles_.size(); ++k) titles_[k]->setText(ToQString(kMarkerRowTitles[k]));
  using L = MarkerSymbolLayout;
  auto* picker =
      new CanvasPicker("TypeImage", {L::kColumns * L::kCell, L::kRows * L::kCell}, DrawMarkerSymbolPicker, false, this);
  // The rows are stored before the pick, or ShowRules would write older cells over them.
  picker->picked = [this](int x, int y) {
    StoreRows();
    rules_.TypePicked(x, y);
    ShowRules();
  };
  picker_ = picker;
  picker_->hide();
  Connect(rules_);
  ShowRules();
}

void TImpedanceForm::ShowFor(TComp* relay) {
  rules_.Show(relay);
  ShowRules();
  show();
  raise();
}

// --- "R and X lines" ---------------------------------------------------------------------------

TRXLineForm::TRXLineForm(const TCompSet& diagram, QWidget* parent)
    : OverlayListForm({"TRXLineForm", "LineList", "R and X lines", kRxLineRows, "both", nullptr}, parent),
      rules_(diagram) {
  auto* picker =
      new CanvasPicker("ColorPanel", {kColorGridExtent + 1, kColorGridExtent + 1}, DrawColorGrid, false, this);
  picker->picked = [this](int x, int y) {
    StoreRows();
    rules_.ColorPicked(x, y);
    ShowRules();
  };
  picker_ = picker;
  picker_->hide();
  Connect(rules_);
  ShowRules();
}

void TRXLineForm::ShowFor(TComp* relay, int creationWidth) {
  rules_.Show(relay, creationWidth);
  ShowRules();
  show();
  raise();
}

// The titles are asked for at every refresh because the editor decides them from its present
// state.
void TRXLineForm::ShowOwn() {
  for (std::size_t k = 0; k < titles_.size(); ++k)
    titles_[k]->setText(ToQString(rules_.RowTitle(static_cast<RxLineRow>(k))));
  // The colour cell shows its palette colour and no number.
  QLineEdit* colour = rows_[static_cast<std::size_t>(RxLineRow::Colour)];
  const Color c = TableColor(rules_.ColourCellIndex());
  const QString rgb = QColor(c.Red(), c.Green(), c.Blue()).name();
  // Text and background get the same colour, for example #ff0000 twice. The number is still in the
  // cell, so StoreRows goes on reading it.
  colour->setStyleSheet("background: " + rgb + "; color: " + rgb);
}

}  // namespace netprot
