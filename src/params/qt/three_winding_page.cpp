/*
 * Lays out the sheet for a three-winding transformer: the choice of base impedance with its
 * voltages and powers, the resulting labels, the impedance table and three notes that float over
 * it. The data lives in the ParameterWindow and its ThreeWinding sheet. Cell edits go through the
 * window's Edit methods, while the radio buttons change the sheet directly and then call
 * SheetChanged. The page does not call Refresh itself, so its owner has to, before the first
 * showing and after each change; until then the result labels and value cells are empty.
 */
#include "params/qt/three_winding_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "params/param_window.h"
#include "params/qt/corner_note.h"
#include "params/qt/grid_widgets.h"
#include "params/qt/key_edit_cells.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr int kNameWidth = 84;
constexpr int kValueWidth = 64;

// Object names by button index k, which also picks the caption in kBaseModeCaptions and stands for
// mode k + 1. A mode added or moved has to keep the same place in both lists.
constexpr const char* kModeButtons[] = {"VApstBut",    "VApstFbut",  "BaseMinVABut", "baseMinVAfBut",
                                        "BasePrimBut", "BaseSecBut", "BaseTertBut",  "UserDefVABut"};

constexpr const char* kInstructions[] = {
    "INSTRUCTIONS",
    "1) Enter voltages and powers (VA) ",
    "in the AVOhm table (previous sheet)",
    "2) Choose the option to calculate ",
    "the base impedances (radio buttons ",
    "on the left)",
    "3) Enter the forced cooled powers ",
    "(VAf), or the user def. power (VA ",
    "user d), if needed (table on the left)",
    "4) Enter the impedances in the table ",
    "above",
};

constexpr const char* kImpedHint[] = {
    "( X )",
    "The impedances are displayed here in physical units.",
    "They cannot be edited here. Use the table on the right",
    "or on the AVOhm-sheet for editing.",
    "",
    "The impedances are given as seen from the side of",
    "the first index. For example, X12 is the primary-secondary",
    "reactance as seen from the primary side",
};

constexpr const char* kImped3wHint[] = {
    "( X )",
    "The impedanceds of the three-winding transformer are entered in %",
    "in this table using the transformer base impedance, selected with the",
    "\"radio-buttons\" on the left. ",
    "NOTE: the base is not the same as the per-unit base, on the AVOhm sheet",
    "",
    "The magnitude of the impedances ( | Z12 | etc) must be always given.",
    "The components can be given in three ways, that are selected with the",
    "radio buttons.",
    "",
    "(*) R  enter the resistance",
    "(*) \xD8  enter the \"phase angle\" of the impedance = arctan(X/R)",
    "(*) X/R enter the ratio reactance/resistance",
    "",
    "NOTE: It is assumed that X/R is the same for the positive and zero",
    "sequence impedances.",
};

// The bulleted formulas follow the order of the mode buttons, with the three single-winding modes
// sharing one bullet, so a changed mode needs its line changed here. As the note puts it, Vp = 100
// kV and VAp = 50 MVA give a base of 200 ohms for Z12; on the smaller power, with VAs = 25 MVA, it
// is 400 ohms.
constexpr const char* kBaseMemo[] = {
    "( X )",
    "Select the transformer base impedance with the radio-buttons.",
    "NOTE: The impedances in % will change when the base is changed,",
    "but the impedances in Ohms keep their present values.",
    "",
    "The voltages and powers used in the calculation of the base",
    "impedance are entered on the AVOhm-sheet (the previous sheet),",
    "except for the forced cooled power (VAfi or VAfj) and the user",
    "defined power VAi. They are entered in the table below.",
    "",
    "",
    "The base impedance is calculated as:",
    "",
    "(*) Vi*Vi / VAprim : For Z12 and Z13  the base impedance is calculated as",
    "Vp*Vp/VAp, for Z23 as Vs*Vs/VAp.",
    "(*) Vi*Vi / VAfprim : the same with the forced cooled primary power VAfp.",
    "(*) Vi*Vi/min(VAi,VAj) : Z12 on Vp*Vp/min(VAp,VAs), Z13 on Vp*Vp/min(VAp,VAt),",
    "Z23 on Vs*Vs/min(VAs,VAt).",
    "(*) Vi*Vi/min(VAfi,VAfj) : the same with the forced cooled powers.",
    "(*) prim., sec., tert. : all three on the voltage and power of that winding.",
    "(*) Vi*Vi/user def. VAi : Z12 and Z13 on Vp*Vp/VA1, Z23 on Vs*Vs/VA2",
    "with the user defined powers.",
};

// The array's length is deduced, so a line can be added to a note without a count to keep. Each
// line gets a line break, the last one too: "a", "b" becomes "a\nb\n".
template <std::size_t N>
QString Lines(const char* const (&lines)[N]) {
  QString text;
  for (const char* line : lines) text += ToQString(line) + '\n';
  return text;
}

CornerNote* Memo(QWidget* parent, const char* name, const QString& text, int width, int height) {
  auto* memo = new CornerNote(text, parent);
  memo->setObjectName(QString::fromLatin1(name));
  memo->setFixedSize(width, height);
  return memo;
}

}  // namespace

// Makes a one-row grid with the caption in column 0 and the three windings in columns 1 to 3, so
// winding c sits in column c + 1. The value columns share one width to line up with each other
// across the four grids stacked in the panel. The values themselves come with Refresh.
QTableWidget* ThreeWindingPage::BaseRow(const char* name, const char* caption, const char* hint) {
  QTableWidget* grid = MakeGrid(this, name, 1, 4);
  grid->setToolTip(QString::fromLatin1(hint));
  grid->setColumnWidth(0, 60);
  for (int c = 1; c < 4; ++c) grid->setColumnWidth(c, kValueWidth);
  PutCell(*grid, 0, 0, std::string_view(caption), false);
  FitGrid(*grid);
  return grid;
}

// Keeps a reference to the window, which therefore has to outlive the page. The base panel fills
// the left column over three rows; the impedance panel, the instructions and the "more..." button
// share the right one.
ThreeWindingPage::ThreeWindingPage(ParameterWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* basePanel = new QGroupBox(this);
  basePanel_ = basePanel;
  basePanel->setObjectName("Show3wImpedPanel");
  auto* baseLayout = new QVBoxLayout(basePanel);
  for (std::size_t k = 0; k < modes_.size(); ++k) {
    modes_[k] = new QRadioButton(ToQString(kBaseModeCaptions[k]), basePanel);
    modes_[k]->setObjectName(kModeButtons[k]);
    baseLayout->addWidget(modes_[k]);
    connect(modes_[k], &QRadioButton::clicked, this, [this, k] {
      // Modes count from 1, so the first button, k = 0, chooses mode 1. This changes the sheet
      // without passing through the window, so SheetChanged has to follow, after the new mode is
      // in place.
      window_.ThreeWinding().ChooseMode(static_cast<int>(k) + 1);
      window_.SheetChanged();
    });
  }
  auto* heading = new QWidget(basePanel);
  // Kept because the hint notes take their height from it; see hintPlace below.
  separator_ = heading;
  auto* headingLayout = new QGridLayout(heading);
  headingLayout->setContentsMargins(0, 0, 0, 0);
  headingLayout->addWidget(new QLabel("prim.", heading), 0, 1);
  headingLayout->addWidget(new QLabel("sec.", heading), 0, 2);
  headingLayout->addWidget(new QLabel("tert.", heading), 0, 3);
  baseLayout->addWidget(heading);
  // The order matters: the editors below and Refresh reach these grids by index, 0 for voltages, 1
  // for rated powers, 2 for forced cooled and 3 for user-defined powers. They are made as children
  // of the page, and the panel's layout then moves them into the panel.
  bases_ = {BaseRow("BaseV3wGrid", "V", "nominal voltages Vp, Vs, Vt  from A, V, Ohm- table"),
            BaseRow("BaseVA3wGrid", "VA", "nominal powers VAp, VAs, VAt from A, V, Ohm- table"),
            BaseRow("BaseVAf3wGrid", "VAf", "Forced cooled powers VAf"),
            BaseRow("BaseUdVAGrid", "VA user d.", "user defined base powers")};
  for (QTableWidget* grid : bases_) baseLayout->addWidget(grid);
  // Only the forced cooled and user-defined powers get an editor here; voltages and rated powers
  // belong to the previous sheet and are just shown. Column 0 is the caption, so the winding index
  // is col - 1: an edit under "tert." in column 3 passes 2.
  EditByKey(*bases_[2], [this](int, int col, const QString& text) {
    window_.EditForcedPower(col - 1, FromQString(text));
    return true;
  });
  EditByKey(*bases_[3], [this](int, int col, const QString& text) {
    window_.EditUserPower(col - 1, FromQString(text));
    return true;
  });

  auto* results = new QWidget(basePanel);
  auto* resultsLayout = new QGridLayout(results);
  resultsLayout->setContentsMargins(0, 0, 0, 0);
  // kind is the label's row, in the order of the rows array in Refresh, and pair its column.
  // Result3wLabel41 is thus the zero-sequence label of the second pair. Refresh writes to every
  // kind in its array, so labels_ needs at least as many rows.
  for (std::size_t kind = 0; kind < labels_.size(); ++kind)
    for (std::size_t pair = 0; pair < 3; ++pair) {
      auto* label = new QLabel(results);
      label->setObjectName(QStringLiteral("Result3wLabel%1%2").arg(kind).arg(pair));
      labels_[kind][pair] = label;
      resultsLayout->addWidget(label, static_cast<int>(kind), static_cast<int>(pair));
    }
  baseLayout->addWidget(results);
  auto* impedHintBut = new QPushButton("hint", basePanel);
  impedHintBut->setObjectName("ImpedHintBut");
  baseLayout->addWidget(impedHintBut);
  layout->addWidget(basePanel, 0, 0, 3, 1);

  auto* impedPanel = new QGroupBox(this);
  impedPanel->setObjectName("Imped3wPanel");
  auto* impedLayout = new QGridLayout(impedPanel);
  grid_ = MakeGrid(impedPanel, "Imped3wGrid", kImped3wRows, 2);
  grid_->setColumnWidth(0, kNameWidth);
  grid_->setColumnWidth(1, kValueWidth);
  // The row goes on unchanged, so the table's rows have to keep the sheet's numbering. Column 0
  // holds the row names, and an edit there is dropped.
  EditByKey(*grid_, [this](int row, int col, const QString& text) {
    if (col == 1) window_.EditThreeWinding(row, FromQString(text));
    return true;
  });
  FitGrid(*grid_);
  impedLayout->addWidget(grid_, 0, 0, 4, 1);
  // The order has to match the values of PairEntry: a click casts the index to the enum, and
  // Refresh casts the enum back to an index. These buttons exclude each other apart from the base
  // modes because they have a different parent.
  entries_ = {new QRadioButton("R", impedPanel), new QRadioButton(ToQString("\xD8"), impedPanel),
              new QRadioButton("X/R", impedPanel)};
  static constexpr const char* kEntryNames[] = {"R3wBut", "Fi3wBut", "XR3wBut"};
  for (std::size_t k = 0; k < entries_.size(); ++k) {
    entries_[k]->setObjectName(kEntryNames[k]);
    impedLayout->addWidget(entries_[k], static_cast<int>(k), 1);
    connect(entries_[k], &QRadioButton::clicked, this, [this, k] {
      window_.ThreeWinding().SetEntry(static_cast<PairEntry>(k));
      window_.SheetChanged();
    });
  }
  auto* imped3wHintBut = new QPushButton("hint", impedPanel);
  imped3wHintBut->setObjectName("Imped3wHintBut");
  impedLayout->addWidget(imped3wHintBut, 3, 1);
  layout->addWidget(impedPanel, 0, 1);

  auto* w3memo = new QLabel(Lines(kInstructions), this);
  w3memo->setObjectName("w3memo");
  w3memo->setFrameShape(QFrame::Box);
  layout->addWidget(w3memo, 1, 1);
  auto* moreBut = new QPushButton("more...", this);
  moreBut->setObjectName("MoreBut");
  layout->addWidget(moreBut, 2, 1, Qt::AlignRight);

  // The notes are in no layout, so they need sizes of their own, and they are children of the page
  // so that ShowAt can be given page coordinates. The base note has the longest text and keeps its
  // scroll bar on show.
  baseMemo_ = Memo(this, "BaseMemo", Lines(kBaseMemo), 400, 220);
  impedHintMemo_ = Memo(this, "ImpedHintMemo", Lines(kImpedHint), 280, 130);
  imped3wHintMemo_ = Memo(this, "Imped3wHintMemo", Lines(kImped3wHint), 400, 220);
  baseMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The notes lie over the sheet where the user drags them: the base note on the base
  // panel's corner, the two hints at its left edge, level with the line under the modes.
  connect(moreBut, &QPushButton::clicked, this, [this] { baseMemo_->ShowAt(basePanel_->pos()); });
  // Worked out at each click, as the layout has not placed the widgets while the constructor runs.
  // The heading is a child of the base panel, so mapTo converts its position to the page's
  // coordinates. The slots below copy this lambda, because the local one ends with the
  // constructor.
  const auto hintPlace = [this] { return QPoint(basePanel_->x(), separator_->mapTo(this, QPoint(0, 0)).y()); };
  connect(impedHintBut, &QPushButton::clicked, this, [=, this] { impedHintMemo_->ShowAt(hintPlace()); });
  connect(imped3wHintBut, &QPushButton::clicked, this, [=, this] { imped3wHintMemo_->ShowAt(hintPlace()); });
}

// hideEvent does not call this, so it is for the owner to call when the notes should not outlast
// the sheet's present use.
void ThreeWindingPage::HideNotes() {
  for (CornerNote* note : {baseMemo_, impedHintMemo_, imped3wHintMemo_}) note->hide();
}

// Shown again, for this transformer or another, the sheet has no cell the last use left chosen.
void ThreeWindingPage::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // These are the three grids with a key editor.
  for (QTableWidget* grid : {grid_, bases_[2], bases_[3]}) ForgetCurrentCell(*grid);
}

void ThreeWindingPage::Refresh() {
  const ThreeWindingSheet& sheet = window_.ThreeWinding();
  const int mode = sheet.Mode();
  // Tells which of the three power rows the chosen mode calculates with; it is used further down
  // to colour them.
  const BasePowers powers = PowersOfMode(mode);
  for (std::size_t k = 0; k < modes_.size(); ++k) {
    const bool chosen = static_cast<int>(k) + 1 == mode;
    // setChecked does not emit clicked, so showing the mode does not choose it again. The chosen
    // caption turns black and the others olive, which has to be set on every button because the
    // last choice may have been another.
    modes_[k]->setChecked(chosen);
    QPalette palette = modes_[k]->palette();
    palette.setColor(QPalette::WindowText, chosen ? QColor(Qt::black) : QColor(128, 128, 0));
    modes_[k]->setPalette(palette);
  }
  for (int c = 0; c < 3; ++c) {
    PutCell(*bases_[0], 0, c + 1, sheet.VoltageCell(c), false);
    PutCell(*bases_[1], 0, c + 1, sheet.RatedPowerCell(c), false);
    PutCell(*bases_[2], 0, c + 1, sheet.ForcedPowerCell(c), true);
    // The mode with user-defined powers takes two of them, VA1 for Z12 and Z13 and VA2 for Z23, so
    // the third cell is not open to input.
    PutCell(*bases_[3], 0, c + 1, sheet.UserPowerCell(c), c < 2);
  }
  const std::array<BasePowers, 3> gridPowers = {BasePowers::Rated, BasePowers::ForcedCooled, BasePowers::UserDefined};
  // Entry g belongs to grid g + 1, since grid 0 holds the voltages and is not coloured. In a mode
  // on forced cooled powers g = 1 matches, so the VAf row turns blue while the rated and
  // user-defined rows turn olive.
  for (std::size_t g = 0; g < gridPowers.size(); ++g) {
    QPalette palette = bases_[g + 1]->palette();
    palette.setColor(QPalette::Text, gridPowers[g] == powers ? QColor(Qt::blue) : QColor(128, 128, 0));
    bases_[g + 1]->setPalette(palette);
  }
  SetYellow(*bases_[2], window_.Yellow(InputSheet::ForcedPowers));
  SetYellow(*bases_[3], window_.Yellow(InputSheet::UserPowers));

  const ThreeWindingLabels& labels = sheet.Labels();
  // The order fixes which label row shows what. Row 4, the zero-sequence impedances, is also
  // addressed by number below, so moving an entry means changing those lines too.
  const std::array<const std::array<std::string, 3>*, 5> rows = {&labels.baseZ, &labels.x, &labels.r, &labels.z,
                                                                 &labels.z0};
  for (std::size_t kind = 0; kind < rows.size(); ++kind)
    for (std::size_t pair = 0; pair < 3; ++pair)
      labels_[kind][pair]->setText(ToQString((*rows[kind])[pair]) + QStringLiteral(" ") + QChar(0x03A9));
  // With YYD the pairs with the tertiary have no zero-sequence label.
  labels_[4][1]->setVisible(!sheet.Yyd());
  labels_[4][2]->setVisible(!sheet.Yyd());

  for (int row = 0; row < kImped3wRows; ++row) {
    PutCell(*grid_, row, 0, kImped3wRowNames[static_cast<std::size_t>(row)], false);
    // Whether a row takes input is asked again at each refresh, so rows can open and close as the
    // sheet changes, without the grid being rebuilt.
    PutCell(*grid_, row, 1, sheet.Cell(row), sheet.IsInput(row));
  }
  SetYellow(*grid_, window_.Yellow(InputSheet::ThreeWinding));
  // Checking one button releases the other two, so they need no call of their own.
  entries_[static_cast<std::size_t>(sheet.Entry())]->setChecked(true);
}

}  // namespace netprot
