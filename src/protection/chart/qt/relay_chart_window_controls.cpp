// The relay chart window's controls, boxes and help texts, made once with the window.

#include "protection/chart/qt/relay_chart_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "model/component/component.h"
#include "model/component/component_label.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "platform/jpeg_writer.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/raster_image.h"
#include "protection/chart/chart_damage_sources.h"
#include "protection/chart/chart_window_layout.h"
#include "protection/chart/chart_window_texts.h"
#include "protection/chart/damage_curve_removal.h"
#include "protection/chart/element_characteristic.h"
#include "protection/chart/qt/chart_image.h"
#include "protection/chart/qt/chart_picture.h"
#include "protection/chart/qt/left_button_drag.h"
#include "protection/chart/qt/relay_chart_window_parts.h"
#include "protection/chart/relay_characteristic.h"
#include "protection/chart/relay_lists.h"

namespace netprot {

using namespace relay_chart_window;  // NOLINT: the window's own helpers

// --- building ----------------------------------------------------------------------------------

void TRelayCurr::BuildMenu() {
  // Menus are made at the first entry that names them and found again here by name, so the order
  // of ChartMenu() sets both the order of the menus in the bar and the order of the entries in
  // each.
  std::map<std::string_view, QMenu*> menus;
  for (const ChartMenuEntry& e : ChartMenu()) {
    QAction* action = nullptr;
    // An entry of this menu becomes an action on the bar itself, so one click runs it and no
    // drop-down opens.
    if (e.menu == "&Help") {
      action = menuBar()->addAction(ToQString(e.caption));
    } else {
      // Looking up a new name inserts a null pointer, which means "not made yet". The reference
      // lets the assignment below fill that slot, so the next entry of the same menu finds it.
      QMenu*& menu = menus[e.menu];
      if (menu == nullptr) {
        menu = menuBar()->addMenu(ToQString(e.menu));
        // Kept in a member because it starts disabled: while it is, none of its entries can be
        // reached, whatever their own enabled state says.
        if (e.menu == "EDITION PLANE") {
          planeMenu_ = menu;
          menu->setObjectName("PlaneMenu");
          menu->setEnabled(false);
        }
      }
      action = menu->addAction(ToQString(e.caption));
    }
    action->setObjectName(ToQString(e.name));
    action->setCheckable(e.checkable);
    action->setChecked(e.checked);
    action->setEnabled(e.enabled);
    // The lambda outlives the loop, so it captures a copy of the item and not the entry.
    const ChartItem item = e.item;
    // The rules keep the check mark; the action shows it.
    connect(action, &QAction::triggered, this, [this, item] { OnItem(item); });
    // The way back from an item to its action. If two entries had the same item, only the later
    // action would be found here.
    items_[item] = action;
  }
}

// The button belongs to the central widget, which must exist by now and deletes it. Without focus,
// a click leaves the keyboard with the control that had it.
QToolButton* TRelayCurr::AddButton(const char* name, const QString& caption, const QString& hint) {
  auto* button = new QToolButton(centralWidget());
  button->setObjectName(name);
  button->setText(caption);
  button->setToolTip(hint);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

// Must run after the central widget is set, and before BuildFloatingLabels, which places its
// labels by image_. Most handlers first tell rules_ what was clicked and then bring the window in
// line through Apply or ShowControls, so the widgets follow the rules' state and don't hold their
// own.
void TRelayCurr::BuildControls() {
  QWidget* client = centralWidget();
  titleEdit_ = new QLineEdit(client);
  titleEdit_->setObjectName("TitleEdit");
  titleEdit_->setFrame(false);
  titleEdit_->hide();

  image_ = new ChartImage(client);
  connect(image_, &ChartImage::Pressed, this, &TRelayCurr::ChartPressed);
  connect(image_, &ChartImage::Moved, this, &TRelayCurr::ChartMoved);
  connect(image_, &ChartImage::Released, this, &TRelayCurr::ChartReleased);

  // The loop below runs to the size of currEdits_, so this table needs a name for each of its
  // places.
  const char* readOuts[] = {"CurrEdit", "CurbEdit", "CurcEdit"};
  for (std::size_t k = 0; k < currEdits_.size(); ++k) currEdits_[k] = ReadOnlyEdit(client, readOuts[k]);
  xyEdit_ = ReadOnlyEdit(client, "XYEdit");
  xyEdit_->setToolTip("Current and time of the cursor position");
  voltEdit_ = ReadOnlyEdit(client, "VoltEdit");
  QFont bold = voltEdit_->font();
  bold.setBold(true);
  voltEdit_->setFont(bold);
  hintBut_ = new QPushButton("Hint", client);
  hintBut_->setObjectName("HintBut");
  connect(hintBut_, &QPushButton::clicked, this, [this] {
    rules_.ShowHelpText();
    ShowControls();
  });

  struct ScaleSpec {
    ScaleButton button;
    const char* name;
    const char* caption;
    const char* hint;
  };
  const ScaleSpec specs[] = {
      {ScaleButton::DecrMinCurr, "DecrMinCurrBut", "<", ""},
      {ScaleButton::IncrMinCurr, "IncrMinCurrBut", ">", ""},
      {ScaleButton::DecrMaxCurr, "DecrMaxCurrBut", "<", ""},
      {ScaleButton::IncrMaxCurr, "IncrMaxCurrBut", ">", ""},
      {ScaleButton::IncrMaxT, "IncrMaxTBut", "^", ""},
      {ScaleButton::DecrMaxT, "DecrMaxTBut", " v", ""},
      {ScaleButton::Reset, "ResetScaleBut", "R", "Reset Scales"},
      {ScaleButton::MinTime, "MinTimeBut", "", "Change minimum time"},
  };
  for (const ScaleSpec& s : specs) {
    QToolButton* button = AddButton(s.name, s.caption, s.hint);
    // specs is local to this method, so the handler keeps the enum value and not a reference into
    // the table.
    const ScaleButton which = s.button;
    connect(button, &QToolButton::clicked, this, [this, which] { Apply(rules_.Scale(which)); });
    scaleButtons_[which] = button;
  }

  // In the Symbol font's encoding the letter D stands for the Greek capital delta. The same font
  // is passed to FontText for the text and set on the button, so the two must be changed together.
  Font symbol;
  symbol.name = "Symbol";
  deltaBut_ = AddButton("DeltaBut", FontText(symbol, "D"), "Show delta connected currents (ratio = 1:1)");
  deltaBut_->setFont(ToQFont(symbol));
  deltaBut_->setCheckable(true);
  // Qt has already toggled the button when clicked arrives, but the rules decide whether it stays
  // down. The state is therefore read back from them before the colour is set; setChecked doesn't
  // emit clicked, so this can't call itself again.
  connect(deltaBut_, &QToolButton::clicked, this, [this](bool down) {
    const ChartCommandResult result = rules_.DeltaButton(down);
    deltaBut_->setChecked(rules_.DeltaDown());
    SetTextColour(*deltaBut_, rules_.DeltaDown() ? clRed : clBlack);
    Apply(result);
  });
  ratioLabel_ = new QLabel("1:1", client);
  ratioLabel_->setObjectName("RatioLabel");
  ratioLabel_->setToolTip("Transformation ratio");
  negSeqLabel_ = new QLabel("...", client);
  negSeqLabel_->setObjectName("NegSeqLabel");
  negSeqLabel_->setToolTip("use 3*I2 or I2, see options of the main window");

  fullCurveBut_ = new QPushButton("full curve", client);
  fullCurveBut_->setObjectName("FullCurveBut");
  fullCurveBut_->setCheckable(true);
  delCurveBut_ = new QPushButton("delete curve", client);
  delCurveBut_->setObjectName("DelCurveBut");
  cancelDelBut_ = new QPushButton("cancel", client);
  cancelDelBut_->setObjectName("CancelDelBut");
  connect(delCurveBut_, &QPushButton::clicked, this, [this] { DeleteCurveClick(); });
  connect(fullCurveBut_, &QPushButton::clicked, this, [this] { FullCurveClick(); });
  // Cancelling only ends the deletion mode in the rules; ShowControls then updates the buttons
  // that belong to it.
  connect(cancelDelBut_, &QPushButton::clicked, this, [this] {
    rules_.HideCurveDeletion();
    ShowControls();
  });

  trLineBut_ = AddButton("TrLineBut", "L", "");
  trafoBut_ = AddButton("TrafoBut", "T", "");
  trLineBut_->hide();
  trafoBut_->hide();
  // This button and the two after it start hidden and work alike: the curve is removed first, then
  // its button goes, and the redraw comes last so that it no longer finds the curve.
  connect(trLineBut_, &QToolButton::clicked, this, [this] {
    RemoveLineDamageCurve(diagram_);
    trLineBut_->hide();
    ShowRelayCurveIfVisible();
  });
  connect(trafoBut_, &QToolButton::clicked, this, [this] {
    RemoveTransformerDamageCurve(diagram_, *parameters_);
    trafoBut_->hide();
    ShowRelayCurveIfVisible();
  });
  asmotBut_ = AddButton("AsmotBut", "M", "");
  asmotBut_->hide();
  connect(asmotBut_, &QToolButton::clicked, this, [this] {
    RemoveMotorStartingCurve(diagram_);
    asmotBut_->hide();
    ShowRelayCurveIfVisible();
  });

  otherMemo_ = new QTextEdit(client);
  otherMemo_->setObjectName("OtherMemo");
  otherMemo_->setFont(QFont("Liberation Mono", 9));
  otherMemo_->hide();
  // As tall as the template with the empty line after "Comments:", so that it reads without
  // scrolling (measured on a copy: the box lays its text out only once shown).
  OtherMemoInitialize();
  // The font and the template text must be set before this point, as both decide the measured
  // height. The copy also takes the document margin, without which it would come out too short.
  QTextDocument measured;
  measured.setDefaultFont(otherMemo_->font());
  measured.setDocumentMargin(otherMemo_->document()->documentMargin());
  measured.setPlainText(otherMemo_->toPlainText());
  // Rounded up so that the last line isn't cut, plus the frame above and below: a measured height
  // of 150.4 with a frame of 1 gives 151 + 2 = 153 pixels.
  otherMemo_->resize(480, static_cast<int>(std::ceil(measured.size().height())) + 2 * otherMemo_->frameWidth());

  const char* listNames[] = {"PhaseRel", "GroundRel", "NegSeqRel"};
  const char* listHints[] = {"click texts to show relay parameters", "Click texts to show parameters",
                             "Click texts to show parameters"};
  for (std::size_t k = 0; k < lists_.size(); ++k) {
    lists_[k] = new ChartImage(client);
    lists_[k]->setObjectName(listNames[k]);
    lists_[k]->setToolTip(listHints[k]);
    lists_[k]->resize(kListWidth, 120);
    lists_[k]->hide();
    // The enum values of the three lists start at 1 while the array starts at 0: k = 0 is list 1
    // and k = 2 is list 3. Reordering the names above would tie a box to the wrong list.
    const CurveList list = static_cast<CurveList>(k + 1);
    connect(lists_[k], &ChartImage::Released, this,
            [this, list](QMouseEvent* event) { RelayListClicked(list, event); });
    // listRows_ is read at each move and not when the handler is made, so the cursor follows the
    // rows the list has at that moment.
    connect(lists_[k], &ChartImage::Moved, this, [this, k](QMouseEvent* event) {
      const bool cross = RelayListCursorCross(static_cast<int>(event->position().y()), listRows_[k]);
      lists_[k]->setCursor(cross ? Qt::CrossCursor : Qt::ArrowCursor);
    });
  }

  gridColour_ = new ChartImage(client);
  gridColour_->setObjectName("GridColor");
  gridColour_->SetPicture(GridPalette());
  // The widget is exactly as large as its picture, so a mouse position can be used directly as a
  // pixel position when a colour is picked.
  gridColour_->resize(gridColour_->Picture().size());
  connect(gridColour_, &ChartImage::Released, this, [this](QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QColor c = gridColour_->Picture().pixelColor(at);
    // A button pressed here can be released outside the palette. The pixel lookup then gives an
    // invalid colour, and the grid keeps the one it has.
    if (!c.isValid()) return;
    Apply(rules_.PickGridColour(Color::Rgb(c.red(), c.green(), c.blue())));
  });
}

void TRelayCurr::BuildBoxes() {
  QWidget* client = centralWidget();
  curveBox_ = new QGroupBox("show ", client);
  curveBox_->setObjectName("CurveBox");
  const char* tickNames[] = {"PhaseBox", "ResidualBox", "NegSeqBox"};
  const char* tickCaptions[] = {"phase", "residual", "neg.seq"};
  for (std::size_t k = 0; k < curveTicks_.size(); ++k) {
    curveTicks_[k] = new QCheckBox(tickCaptions[k], curveBox_);
    curveTicks_[k]->setObjectName(tickNames[k]);
    curveTicks_[k]->setChecked(true);
    // The ticks stand at 18, 38 and 58; the last ends at 76, just above the OK button at 80.
    curveTicks_[k]->setGeometry(8, 18 + 20 * static_cast<int>(k), 80, 18);
  }
  auto* ok = new QPushButton("OK", curveBox_);
  ok->setObjectName("OKCurveBut");
  ok->setGeometry(8, 80, 60, 22);
  // Ticking a box changes nothing by itself: the three states reach the rules together, and only
  // on OK.
  connect(ok, &QPushButton::clicked, this, [this] {
    rules_.SetCurveBox(curveTicks_[0]->isChecked(), curveTicks_[1]->isChecked(), curveTicks_[2]->isChecked());
    Apply(rules_.CurveBoxOk(isVisible()));
  });
  curveBox_->resize(110, 110);
  // Both boxes stand over the chart: its grid does not run through their captions.
  curveBox_->setAutoFillBackground(true);
  new LeftButtonDrag(*curveBox_, *curveBox_);

  linesBox_ = new QGroupBox("mouse lines", client);
  linesBox_->setObjectName("LinesBox");
  struct Choice {
    MouseLines lines;
    const char* name;
    const char* caption;
  };
  const Choice choices[] = {{MouseLines::Default, "DefaultBut", "default"},
                            {MouseLines::Vertical, "VertBut", "vertical"},
                            {MouseLines::Horizontal, "HorizBut", "horizontal"},
                            {MouseLines::Both, "BothBut", "both"},
                            {MouseLines::None, "NoneBut", "none"}};
  // Ends as the height needed: five choices of 20 pixels take y from 18 to 118, and the box
  // becomes 124 high. A further choice in the table makes the box grow by itself.
  int y = 18;
  for (const Choice& c : choices) {
    auto* radio = new QRadioButton(c.caption, linesBox_);
    radio->setObjectName(c.name);
    radio->setGeometry(8, y, 100, 18);
    radio->setChecked(c.lines == MouseLines::Default);
    y += 20;
    const MouseLines lines = c.lines;
    connect(radio, &QRadioButton::clicked, this, [this, lines] {
      rules_.ChooseMouseLines(lines);
      // Starting a running timer restarts it, so of several quick choices only the last one's
      // delay runs out. The timer is made further down, which is fine because this handler runs
      // only on a click.
      linesTimer_->start();
    });
  }
  linesBox_->resize(120, y + 6);
  linesBox_->setAutoFillBackground(true);
  new LeftButtonDrag(*linesBox_, *linesBox_);
  linesTimer_ = new QTimer(this);
  linesTimer_->setObjectName("LinesTimer");
  linesTimer_->setInterval(kLinesDelayMs);
  connect(linesTimer_, &QTimer::timeout, this, [this] {
    // The timer repeats by default; stopping it here makes each choice take effect once. The rules
    // then switch the lines before the old ones are wiped and the overlay is drawn anew.
    linesTimer_->stop();
    rules_.LinesTimerFired();
    chart_.cursorLines.WipeOldLines();
    ShowOverlay();
    ShowControls();
  });
}

void TRelayCurr::BuildHelp() {
  QWidget* client = centralWidget();
  helpMemo_ = new QPlainTextEdit(client);
  helpMemo_->setObjectName("HelpMemo");
  helpMemo_->setReadOnly(true);
  for (std::string_view line : CurveDeletionHelp()) helpMemo_->appendPlainText(ToQString(line));
  helpMemo_->setGeometry(1, 1, 300, 180);
  // A text box gets its mouse events at its viewport, so both the event filter and the drag helper
  // listen there, while the helper is also given the whole box.
  helpMemo_->viewport()->installEventFilter(this);
  new LeftButtonDrag(*helpMemo_->viewport(), *helpMemo_);

  helpEdit_ = new QTextEdit(client);
  helpEdit_->setObjectName("HelpEdit");
  helpEdit_->setReadOnly(true);
  helpEdit_->setGeometry(0, 56, 285, 280);
  helpEdit_->viewport()->installEventFilter(this);
  new LeftButtonDrag(*helpEdit_->viewport(), *helpEdit_);
  // Writing through a cursor on the document works although the box is read-only, which stops only
  // the user's editing.
  QTextCursor cursor(helpEdit_->document());
  Font symbol;
  symbol.name = "Symbol";
  for (const HelpTextLine& line : ChartHelpText()) {
    // A fresh format for each line keeps a heading's bold and underline from running on into the
    // lines after it.
    QTextCharFormat format;
    format.setFontFamilies({"Liberation Sans"});
    format.setFontPointSize(line.style == HelpTextLine::Style::Symbol ? 8 : 9);
    format.setForeground(ToQColor(line.colour));
    if (line.style == HelpTextLine::Style::Heading) {
      format.setFontWeight(QFont::Bold);
      format.setFontUnderline(true);
    }
    // The first three characters of this line's text are replaced by the larger "(X)", and the
    // rest follows in the normal format: "(X) close" becomes "(X)" and " close". The text must
    // have at least three characters, or substr throws.
    if (line.style == HelpTextLine::Style::Closer) {
      QTextCharFormat closer = format;
      closer.setFontWeight(QFont::Bold);
      closer.setFontPointSize(12);
      cursor.insertText("(X)", closer);
      cursor.insertText(ToQString(line.text.substr(3)), format);
    } else {
      cursor.insertText(ToQString(line.text), format);
    }
    if (!line.afterRoot.empty()) {
      // In the Symbol encoding 0xD6 is the root sign. setFont replaces the font properties of the
      // copied format but leaves its colour, so the sign matches its line; the text after it
      // returns to the line's own format.
      QTextCharFormat root = format;
      root.setFont(ToQFont(symbol));
      cursor.insertText(FontText(symbol, "\xD6"), root);
      cursor.insertText(ToQString(line.afterRoot), format);
    }
    cursor.insertText("\n", format);
  }
}

}  // namespace netprot
