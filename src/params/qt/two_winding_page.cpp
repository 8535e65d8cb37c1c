/*
 * Builds the widgets of the impedance sheet once, in the constructor, and fills them again from
 * the sheet's state in Refresh. The handlers pass typed text and clicks on: the grid through the
 * window's EditImpedance, the rest to the object behind window_.TwoWinding(), followed by
 * SheetChanged. The page keeps no values of its own, so a change made there shows here at the next
 * Refresh.
 */
#include "params/qt/two_winding_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include "params/param_window.h"
#include "params/qt/grid_widgets.h"
#include "params/qt/key_edit_cells.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr int kNameWidth = 72;
constexpr int kValueWidth = 64;

// The parent owns the button and also decides its group: radio buttons under one parent switch
// each other off, so buttons of separate choices need separate parents.
QRadioButton* Radio(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QRadioButton(caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  return button;
}

// Labels draw with WindowText and line edits with Text; setting both lets one helper serve either
// kind.
void SetBlue(QWidget& widget, bool blue) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::WindowText, blue ? QColor(Qt::blue) : QColor(Qt::gray));
  palette.setColor(QPalette::Text, blue ? QColor(Qt::blue) : QColor(Qt::gray));
  widget.setPalette(palette);
}

}  // namespace

TwoWindingPage::TwoWindingPage(ParameterWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* base = new QGroupBox(this);
  base->setObjectName("ShowImpedPanel");
  auto* baseLayout = new QGridLayout(base);
  baseLayout->addWidget(new QLabel("Transformer base values:", base), 0, 0, 1, 3);
  baseLayout->addWidget(new QLabel("(will change Z etc. below)", base), 1, 0, 1, 3);
  v1_ = new QLabel(base);
  v1_->setObjectName("V1Label");
  vAn_ = new QLabel(base);
  vAn_->setObjectName("VAnLabel");
  vAnBut_ = Radio(base, "VAnBut", "");
  vAnBut_->setToolTip("Select base power");
  vAnfBut_ = Radio(base, "VAnfBut", "");
  vAnfBut_->setToolTip("Select base power");
  vAnf_ = new QLineEdit(base);
  vAnf_->setObjectName("VAnfEdit");
  vAnfLabel_ = new QLabel("VAnf = ", base);
  vAnfLabel_->setObjectName("VAnfLabel");
  baseLayout->addWidget(v1_, 2, 0, 1, 3);
  baseLayout->addWidget(vAnBut_, 3, 0);
  baseLayout->addWidget(vAn_, 3, 1, 1, 2);
  baseLayout->addWidget(vAnfBut_, 4, 0);
  baseLayout->addWidget(vAnfLabel_, 4, 1);
  baseLayout->addWidget(vAnf_, 4, 2);
  baseLayout->addWidget(new QLabel("Base Z", base), 5, 0);
  baseZ_ = new QLabel(base);
  baseZ_->setObjectName("BaseZtLabel");
  baseLayout->addWidget(baseZ_, 5, 1, 1, 2);
  // Same order as ohms_ and as the list in Refresh; the three must change together, or a value
  // lands in another quantity's label.
  static constexpr const char* kOhmNames[] = {"R1Label", "X1Label", "R0Label", "X0Label", "Z1Label", "Z0Label"};
  for (std::size_t k = 0; k < ohms_.size(); ++k) {
    ohms_[k] = new QLabel(base);
    ohms_[k]->setObjectName(kOhmNames[k]);
    // Two labels share a row: k = 3 goes to row 7, column 1, and spans two columns.
    baseLayout->addWidget(ohms_[k], 6 + static_cast<int>(k) / 2, static_cast<int>(k) % 2 == 0 ? 0 : 1, 1,
                          static_cast<int>(k) % 2 == 0 ? 1 : 2);
  }
  layout->addWidget(base, 0, 0, 1, 2);

  grid_ = MakeGrid(this, "ImpedGrid", kImpedRows, 2);
  grid_->setColumnWidth(0, kNameWidth);
  grid_->setColumnWidth(1, kValueWidth);
  // Only column 1 holds values; text for the name column is dropped.
  EditByKey(*grid_, [this](int row, int col, const QString& text) {
    if (col == 1) window_.EditImpedance(row, FromQString(text));
    return true;
  });
  FitGrid(*grid_);
  layout->addWidget(grid_, 1, 0, 2, 1);

  auto* positive = new QGroupBox(this);
  positive->setObjectName("ImpedPanel");
  auto* positiveLayout = new QVBoxLayout(positive);
  // A button's index is cast to ImpedanceEntry below, and Refresh uses the enum's value as the
  // index, so the order here must follow the enum.
  positive_ = {Radio(positive, "R1RadioBut", "R"), Radio(positive, "PhaseRadioBut", ToQString("\xD8")),
               Radio(positive, "X1R1RadioBut", "X/R")};
  for (std::size_t k = 0; k < positive_.size(); ++k) {
    positiveLayout->addWidget(positive_[k]);
    // The clicked signal does not come from setChecked, so Refresh can set the buttons without
    // writing back to the sheet.
    connect(positive_[k], &QRadioButton::clicked, this, [this, k] {
      window_.TwoWinding().SetPositiveEntry(static_cast<ImpedanceEntry>(k));
      window_.SheetChanged();
    });
  }
  layout->addWidget(positive, 1, 1, Qt::AlignTop);

  zeroPanel_ = new QGroupBox(this);
  zeroPanel_->setObjectName("ZeroPanel");
  auto* zeroLayout = new QVBoxLayout(zeroPanel_);
  // The literal is split because a hex escape takes every hex digit that follows: unsplit, the 0
  // would become part of the character code.
  zero_ = {Radio(zeroPanel_, "R0RadioBut", "R0"),
           Radio(zeroPanel_, "Phase0RadioBut",
                 ToQString("\xD8"
                           "0")),
           Radio(zeroPanel_, "X0R0RadioBut", "X0/R0"), Radio(zeroPanel_, "RatioRadioBut", "X0/X1, R0/R1")};
  for (std::size_t k = 0; k < zero_.size(); ++k) {
    zeroLayout->addWidget(zero_[k]);
    connect(zero_[k], &QRadioButton::clicked, this, [this, k] {
      window_.TwoWinding().SetZeroEntry(static_cast<ImpedanceEntry>(k));
      window_.SheetChanged();
    });
  }
  layout->addWidget(zeroPanel_, 2, 1, Qt::AlignTop);

  auto* ioPanel = new QWidget(this);
  ioPanel->setObjectName("IoPanel");
  auto* ioLayout = new QHBoxLayout(ioPanel);
  ioLayout->setContentsMargins(0, 0, 0, 0);
  io_ = new QLineEdit(ioPanel);
  io_->setObjectName("IoEdit");
  io_->setToolTip("Multiplier for open circuit current from nominal current");
  ioLayout->addWidget(new QLabel("Io = ", ioPanel));
  ioLayout->addWidget(io_);
  ioLayout->addWidget(new QLabel("x In", ioPanel));
  layout->addWidget(ioPanel, 3, 0, 1, 2);

  connect(vAnBut_, &QRadioButton::clicked, this, [this] {
    window_.TwoWinding().ChooseBasePower(TrafoBasePower::Nominal);
    window_.SheetChanged();
  });
  connect(vAnfBut_, &QRadioButton::clicked, this, [this] {
    window_.TwoWinding().ChooseBasePower(TrafoBasePower::FanCooled);
    window_.SheetChanged();
  });
  // textEdited is emitted for typing but not for setText, so filling the field in Refresh does not
  // lead back into the sheet.
  connect(vAnf_, &QLineEdit::textEdited, this, [this](const QString& text) {
    window_.TwoWinding().EditFanPower(FromQString(text));
    window_.SheetChanged();
  });
  connect(io_, &QLineEdit::textEdited, this, [this](const QString& text) {
    window_.TwoWinding().EditNoLoad(FromQString(text));
    window_.SheetChanged();
  });
}

void TwoWindingPage::Refresh() {
  const TwoWindingSheet& sheet = window_.TwoWinding();
  const TwoWindingLabels& labels = sheet.Labels();
  v1_->setText(ToQString(labels.v1));
  vAn_->setText(ToQString(labels.vAn));
  baseZ_->setText(ToQString(labels.baseZ));
  const std::array<const std::string*, 6> ohms = {&labels.r, &labels.x, &labels.r0, &labels.x0, &labels.z1, &labels.z0};
  for (std::size_t k = 0; k < ohms_.size(); ++k) ohms_[k]->setText(ToQString(*ohms[k]));
  const bool fan = sheet.BasePower() == TrafoBasePower::FanCooled;
  // An auto-exclusive button that is checked ignores setChecked(false); it goes off when the other
  // one is checked. The pair of calls therefore works in either direction.
  vAnBut_->setChecked(!fan);
  vAnfBut_->setChecked(fan);
  SetBlue(*vAn_, !fan);
  SetBlue(*vAnf_, fan);
  SetBlue(*vAnfLabel_, fan);
  // A field with the focus keeps its text: setText would move the cursor to the end and could
  // replace what is being typed with another form of it.
  if (!vAnf_->hasFocus()) vAnf_->setText(ToQString(sheet.FanPowerText()));
  SetEditYellow(*vAnf_, window_.Yellow(InputSheet::FanPower));
  if (!io_->hasFocus()) io_->setText(ToQString(sheet.NoLoadText()));
  SetEditYellow(*io_, window_.Yellow(InputSheet::NoLoadCurrent));

  for (int row = 0; row < kImpedRows; ++row) {
    PutCell(*grid_, row, 0, kImpedRowNames[static_cast<std::size_t>(row)], false);
    // The names stand on white, those of rows the transformer lacks on the button face.
    if (!sheet.NameGreyed(row)) grid_->item(row, 0)->setBackground(QBrush());
    PutCell(*grid_, row, 1, sheet.Cell(row), sheet.IsInput(row));
  }
  SetYellow(*grid_, window_.Yellow(InputSheet::Impedances));
  // positive_ has three buttons and none for Ratios; SetPositiveEntry refuses that entry, as the
  // index here would run past the array.
  positive_[static_cast<std::size_t>(sheet.PositiveEntry())]->setChecked(true);
  zero_[static_cast<std::size_t>(sheet.ZeroEntry())]->setChecked(true);
  // Without a zero sequence there is no entry mode to choose; the grid rows themselves stay.
  zeroPanel_->setVisible(!sheet.DeltaDelta());
}

}  // namespace netprot
