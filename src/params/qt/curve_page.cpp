/*
 * Lays out a grid with a column of settings for each of three damage curves, the buttons and
 * two-way selectors that belong to them, a colour chooser and four read-only lines of text. Edits
 * and choices go to the parameter window, which holds the values. The page does not call `Refresh`
 * itself, so its owner must do so to fill it and to bring it up to date after a change. Sheet rows
 * count from 1 and grid rows from 0, while curve k stands in grid column k, beside the row names
 * in column 0.
 */
#include "params/qt/curve_page.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/text/grid_helpers.h"
#include "params/param_window.h"
#include "params/qt/colour_grid.h"
#include "params/qt/grid_widgets.h"
#include "params/qt/key_edit_cells.h"
#include "params/qt/word_choice.h"
#include "platform/grab_drag.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"

namespace netprot {

namespace {

constexpr int kNameWidth = 72;
constexpr int kValueWidth = 64;
constexpr std::array<const char*, kShownCurveRows> kRowNames = {
    "in_use", "Oil/Air", "Std/user", "curr.factor", "time.factor", "name", "color", "thickness", "spare"};

}  // namespace

CurvePage::CurvePage(ParameterWindow& window, QWidget* parent) : QWidget(parent), window_(window) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  grid_ = MakeGrid(this, "CurveGrid", kShownCurveRows, kDamageCurves + 1);
  grid_->setToolTip("Parameters for damage curve");
  grid_->horizontalHeader()->show();
  grid_->setHorizontalHeaderLabels({"", "curve 1", "curve 2", "curve 3"});
  grid_->setColumnWidth(0, kNameWidth);
  for (int k = 1; k <= kDamageCurves; ++k) grid_->setColumnWidth(k, kValueWidth);
  EditByKey(*grid_, [this](int row, int col, const QString& text) {
    // Typing in grid row 5, column 2 arrives as curve 2, sheet row 6, the curve's name.
    return window_.EditCurve(col, row + 1, FromQString(text));
  });
  layout->addWidget(grid_, 0, 0, 1, 3);

  static constexpr const char* kShowNames[] = {"ShowCurveBut", "ShowCurveBut2", "ShowCurveBut3"};
  static constexpr const char* kUserNames[] = {"UserBut", "UserBut2", "UserBut3"};
  static constexpr const char* kOilNames[] = {"OilPanel", "OilPanel2", "OilPanel3"};
  static constexpr const char* kStdNames[] = {"StdPanel", "StdPanel2", "StdPanel3"};
  for (int k = 1; k <= kDamageCurves; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    show_[i] = new QPushButton(QStringLiteral("Show %1").arg(k), this);
    show_[i]->setObjectName(kShowNames[i]);
    show_[i]->setCheckable(true);
    // A click flips the checkable button at once; `Refresh` later sets it from the sheet, so it
    // ends on what the window holds.
    connect(show_[i], &QPushButton::clicked, this, [this, k] { window_.ShowDamageCurve(k); });
    layout->addWidget(show_[i], 1, k - 1);
    // The user points are edited in the damage-curve editor.
    user_[i] = new QPushButton(QStringLiteral("usr data %1").arg(k), this);
    user_[i]->setObjectName(kUserNames[i]);
    connect(user_[i], &QPushButton::clicked, this, [this, k] { window_.OpenUserCurve(k); });
    layout->addWidget(user_[i], 2, k - 1);

    oil_[i] = new WordChoice("Oil", "Air", grid_);
    oil_[i]->setObjectName(kOilNames[i]);
    oil_[i]->OnChoice([this, k](bool air) { window_.ChooseCurveAir(k, air); });
    // The table takes ownership of the selector and keeps it over the cell. The row constants
    // count from 1, hence the - 1.
    grid_->setCellWidget(curve_row::OilAir - 1, k, oil_[i]);
    std_[i] = new WordChoice("Std", "Usr", grid_);
    std_[i]->setObjectName(kStdNames[i]);
    std_[i]->OnChoice([this, k](bool user) { window_.ChooseCurveUserPoints(k, user); });
    grid_->setCellWidget(curve_row::StdUser - 1, k, std_[i]);
  }
  FitGrid(*grid_);

  // A child of the page but not in its layout, so it can lie over the grid and leaves the other
  // controls where they are.
  colours_ = new ColourGrid(this);
  colours_->hide();
  colours_->picked = [this](int x, int y) {
    // The current column is -1 with no cell chosen and 0 on the row names; both are taken as curve
    // 1.
    const int k = std::max(1, grid_->currentColumn());
    colours_->hide();
    window_.ChooseCurveColour(k, x, y);
  };
  ColoursOnRow(*grid_, curve_row::Colour - 1, [this](bool shown) { ShowColours(shown); });

  auto* dataPanel = new QWidget(this);
  dataPanel->setObjectName("CurveDataPanel");
  auto* dataLayout = new QVBoxLayout(dataPanel);
  dataLayout->setContentsMargins(0, 0, 0, 0);
  // A reference to the pointer itself, so that the loop fills `data_`.
  for (QLineEdit*& edit : data_) {
    edit = new QLineEdit(dataPanel);
    edit->setReadOnly(true);
    dataLayout->addWidget(edit);
  }
  layout->addWidget(dataPanel, 3, 0, 1, 3);
}

// Over the grid, its left at the start of the first curve's column and its bottom at the
// bottom of the colour row, so that it opens inside the sheet and the window keeps its size.
void CurvePage::ShowColours(bool shown) {
  if (shown) {
    const int colourRow = curve_row::Colour - 1;
    // Row and column positions count from the viewport, which starts below the header; `mapTo`
    // turns them into positions on the page, where the colours are placed.
    const QPoint corner = grid_->viewport()->mapTo(
        this,
        QPoint(grid_->columnViewportPosition(1), grid_->rowViewportPosition(colourRow) + grid_->rowHeight(colourRow)));
    // The top is the row's bottom less the colours' height. With colours 100 high, a bottom at 180
    // gives 80, but one at 60 gives -40, which is why the point passes through `KeptInside` with
    // the page's size.
    const Point at = KeptInside({corner.x(), corner.y() - colours_->height()}, {colours_->width(), colours_->height()},
                                {width(), height()});
    colours_->move(at.x, at.y);
    colours_->raise();
  }
  colours_->setVisible(shown);
}

// A window shown again opens with no cell chosen and the colours put away.
void CurvePage::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  colours_->hide();
  // With no current cell left, choosing the colour row next time is a change of cell again, which
  // opens the colours from the keyboard as well.
  ForgetCurrentCell(*grid_);
}

void CurvePage::Refresh() {
  const DamageCurveSheet& curves = window_.Curves();
  for (int r = 1; r <= kShownCurveRows; ++r)
    PutCell(*grid_, r - 1, 0, std::string_view(kRowNames[static_cast<std::size_t>(r - 1)]), false);
  for (int k = 1; k <= kDamageCurves; ++k) {
    const std::size_t i = static_cast<std::size_t>(k - 1);
    for (int r = 1; r <= kShownCurveRows; ++r) {
      if (r == curve_row::InUse) {
        PutCell(*grid_, r - 1, k, std::string_view(curves.Shown(k) ? " yes" : " no"), false);
        // `item()` is null for a cell that was never filled, so `PutCell` has to come first, here
        // and in the colour row.
        grid_->item(r - 1, k)->setForeground(curves.Shown(k) ? QColor(Qt::red) : QColor(Qt::black));
      } else if (r == curve_row::Colour) {
        PutCell(*grid_, r - 1, k, curves.Cell(k, r), false);
        // The cell holds a number in the colour table. A text that does not read as a number falls
        // back to 1, and a fraction is cut off: 4.7 gives 4.
        const Color colour = TableColor(static_cast<int>(ReadCellNumber(curves.Cell(k, r)).value_or(1.0f)));
        grid_->item(r - 1, k)->setBackground(QColor(colour.Red(), colour.Green(), colour.Blue()));
      } else {
        PutCell(*grid_, r - 1, k, curves.Cell(k, r), DamageCurveSheet::Editable(r));
      }
    }
    show_[i]->setChecked(curves.Shown(k));
    oil_[i]->SetChosen(curves.Air(k));
    std_[i]->SetChosen(curves.UserPoints(k));
    user_[i]->setVisible(curves.UserPoints(k));
  }
  SetYellow(*grid_, window_.Yellow(InputSheet::DamageCurves));
  const CurveDataTexts data = window_.CurveDataPanel();
  // These point into `data`, so it must outlive the loop below. Their order is that of the lines
  // in `data_`: index 2 is the power, the line whose text turns blue or red.
  const std::array<const std::string*, 4> texts = {&data.fullLoad, &data.voltage, &data.power, &data.impedance};
  for (std::size_t k = 0; k < data_.size(); ++k) data_[k]->setText(ToQString(*texts[k]));
  QPalette palette = data_[2]->palette();
  palette.setColor(QPalette::Text, data.powerUsable ? QColor(Qt::blue) : QColor(Qt::red));
  data_[2]->setPalette(palette);
}

}  // namespace netprot
