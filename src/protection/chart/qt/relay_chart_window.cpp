#include "protection/chart/qt/relay_chart_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "model/component/component.h"
#include "model/component/component_label.h"
#include "model/diagram/diagram.h"
#include "model/kinds/measurement.h"
#include "platform/jpeg_writer.h"
#include "platform/qt/keyboard_on_show.h"
#include "platform/qt/memo_first_line.h"
#include "platform/qt/qpainter_canvas.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/raster_image.h"
#include "platform/qt/tool_window_flags.h"
#include "protection/chart/chart_damage_sources.h"
#include "protection/chart/chart_window_layout.h"
#include "protection/chart/chart_window_texts.h"
#include "protection/chart/damage_curve_removal.h"
#include "protection/chart/element_characteristic.h"
#include "protection/chart/qt/chart_image.h"
#include "protection/chart/qt/chart_picture.h"
#include "protection/chart/qt/relay_chart_window_parts.h"
#include "protection/chart/qt/time_diff_form.h"
#include "protection/chart/relay_characteristic.h"
#include "protection/chart/relay_lists.h"

namespace netprot {

using namespace relay_chart_window;  // NOLINT: the window's own helpers

TRelayCurr::TRelayCurr(TCompSet& diagram, QWidget* parent) : QMainWindow(parent, kToolWindowFlags), diagram_(diagram) {
  setObjectName("TRelayCurr");
  setWindowTitle("Relay");
  QFont font("Liberation Sans");
  font.setPointSize(8);
  setFont(font);
  auto* client = new QWidget(this);
  client->setObjectName("RelayClient");
  client->setAutoFillBackground(true);
  QPalette white = client->palette();
  white.setColor(QPalette::Window, Qt::white);
  client->setPalette(white);
  setCentralWidget(client);
  client->installEventFilter(this);

  BuildMenu();
  BuildControls();
  BuildBoxes();
  BuildHelp();
  BuildSavedLists();

  resize(kStartWidth, kStartHeight);
  // The client area takes its size now, so that the chart and the floating labels are
  // placed for it rather than for a provisional one (and not moved out of the plot later).
  layout()->activate();
  // The chart fills the client area less the title above and the read-outs below.
  widthDifference_ = 8;
  heightDifference_ = kChartTop + 2 * kEditHeight + 4 + 18;
  chart_.ClearArrays();
  OtherMemoInitialize();
  laidOut_ = true;
  FormResize();
  BuildFloatingLabels();
  ShowControls();

  linesTimer_->start();

  componentRemoved_ =
      diagram_.Events().componentRemoved.Subscribe([this](const TComp& component) { ComponentRemoved(component); });
  // Every component is gone: the chart keeps no key that a diagram read later could
  // take for one of its own.
  componentsFreed_ = diagram_.Events().componentsFreed.Subscribe([this] {
    chart_.ForgetDiagram();
    rules_.SetChartRelay(nullptr);
    markerForm_->HideMarkerForm();
    lineForm_->HideLineForm();
    timeDiffForm_->ClearCompPointers();
    labelOwner_.ForgetAll();
  });
  kept_.push_back(diagram_.Events().negativeSequenceFactorChanged.Subscribe([this] { FormResize(); }));
}

TRelayCurr::~TRelayCurr() { timeDiffForm_->SetHidden(nullptr); }

void TRelayCurr::Port::ShowRelayCurve(TComp& relay) {
  // A click on the relay asks for its curve: the window comes to the front, filled anew, with
  // the keyboard in its first field and not on the button its last use left it on.
  if (!window_.ShowRelayCurve(&relay) || !window_.isVisible()) return;
  window_.raise();
  KeyboardToFirstField(window_);
}

void TRelayCurr::Port::ShowRelayCurveIfVisible(TComp& relay) {
  if (window_.isVisible()) window_.ShowRelayCurve(&relay);
}

void TRelayCurr::Port::RelayGroupChanged(const TComp& relay) {
  if (window_.Shows(relay)) window_.ShowRelayCurveIfVisible();
}

void TRelayCurr::Port::ComponentRelabelled(const TComp& component) { window_.ComponentRelabelled(component); }

EditionPlane TRelayCurr::Port::Plane() const {
  return window_.rules_.Checked(ChartItem::NegSeqPlane) ? EditionPlane::NegativeSequence : EditionPlane::Phase;
}

// A settings window's plane item: the chart's menu follows without a redraw.
void TRelayCurr::Port::SelectPlane(EditionPlane plane) { window_.Apply(window_.rules_.SelectPlane(plane, false)); }

bool TRelayCurr::Port::TimeDifferenceCompares(const TComp& relay, int element) const {
  const TTimeDiffForm& form = window_.TimeDiffForm();
  return form.isVisible() && form.Rules().Compares(relay, element);
}

int TRelayCurr::Port::CurveTimeBottomExponent() const {
  return ChartAxes::kTimeBottomExponent + window_.chart_.axes.bottomOffset;
}

// --- what the window shows ---------------------------------------------------------------

void TRelayCurr::OtherMemoInitialize() {
  otherMemo_->clear();
  QString text;
  for (std::string_view line : ChartNotesTemplate()) text += ToQString(line) + "\n";
  otherMemo_->setPlainText(text);
}

void TRelayCurr::ShowMenuState() {
  for (const ChartMenuEntry& e : ChartMenu()) {
    QAction* action = items_.at(e.item);
    action->setEnabled(rules_.Enabled(e.item));
    if (e.checkable) action->setChecked(rules_.Checked(e.item));
  }
  planeMenu_->setEnabled(rules_.PlaneMenuEnabled());
  planeMenu_->setTitle(ToQString(rules_.PlaneMenuCaption()));
  planeMenu_->menuAction()->setVisible(rules_.PlaneMenuShown());
}

void TRelayCurr::ShowControls() {
  const ChartWindowControls& c = rules_.Controls();
  titleEdit_->setVisible(c.title);
  const bool normal = chart_.axes.normalOrientation;
  for (auto& [which, button] : scaleButtons_)
    button->setVisible(c.axisButtons && (normal || which == ScaleButton::MinTime));
  xyEdit_->setVisible(c.readOut);
  hintBut_->setVisible(c.readOut);
  deltaBut_->setVisible(c.deltaButton);
  trLineBut_->setVisible(c.lineDamageButton);
  SetPanelVisible(*curveBox_, c.curveBox);
  if (c.curveBox) curveBox_->raise();
  SetPanelVisible(*linesBox_, c.linesBox);
  if (c.linesBox) linesBox_->raise();
  // The help memo, the help text and the notes open at their first lines.
  if (c.helpMemo && helpMemo_->isHidden()) ToFirstLine(*helpMemo_);
  helpMemo_->setVisible(c.helpMemo);
  if (c.helpMemo) helpMemo_->raise();
  if (c.helpText && helpEdit_->isHidden()) ToFirstLine(*helpEdit_);
  helpEdit_->setVisible(c.helpText);
  if (c.helpText) helpEdit_->raise();
  gridColour_->setVisible(c.palette);
  if (c.palette) gridColour_->raise();
  const bool notes = c.notes && rules_.CombinedChart();
  if (notes && otherMemo_->isHidden()) ToFirstLine(*otherMemo_);
  otherMemo_->setVisible(notes);
  for (QPushButton* b : {fullCurveBut_, delCurveBut_, cancelDelBut_}) {
    b->setVisible(c.deleteButtons);
    if (c.deleteButtons) b->raise();
  }
  fullCurveBut_->setChecked(c.fullCurveDown);
  const std::array<bool, 3> listed = {rules_.Checked(ChartItem::PhaseList), rules_.Checked(ChartItem::ResidualList),
                                      rules_.Checked(ChartItem::NegSeqList)};
  for (std::size_t k = 0; k < lists_.size(); ++k) lists_[k]->setVisible(rules_.CombinedChart() && listed[k]);
  ShowMenuState();
}

void TRelayCurr::Apply(const ChartCommandResult& result) {
  if (result.heightChange != 0) resize(width(), height() + result.heightChange);
  if (result.layOut) FormResize();
  ShowControls();
  if (result.hideWindow) hide();
  if (result.redraw) Redraw();
  // The plane chosen here is the settings windows' too.
  if (result.switchSettingsPlane) diagram_.Events().editionPlaneChosen.Notify(port_.Plane());
}

void TRelayCurr::OnItem(ChartItem item) {
  switch (item) {
    case ChartItem::Export:
      ExportItemClick();
      break;
    case ChartItem::Copy:
      CopyItemClick();
      break;
    case ChartItem::SaveList:
      SaveItemClick();
      break;
    case ChartItem::RecallList:
      RecallItemClick();
      break;
    case ChartItem::DeleteList:
      DeleteItemClick();
      break;
    case ChartItem::Points:
      markerForm_->ShowFor(chart_.commonVoltage, chart_.axes.EndCurr());
      break;
    case ChartItem::Lines:
      lineForm_->ShowFor(chart_.axes.EndCurr());
      break;
    case ChartItem::TimeDifference:
      Apply(rules_.Click(item, isMaximized(), otherMemo_->height()));
      timeDiffForm_->setVisible(rules_.Checked(item));
      if (rules_.Checked(item)) timeDiffForm_->raise();
      break;
    case ChartItem::LabelDialogue:
      LabelDlgClick();
      break;
    case ChartItem::FloatingLabel: {
      Apply(rules_.Click(item, isMaximized(), otherMemo_->height()));
      // The labels follow the check mark (the dialogue item does through the rules).
      const bool on = rules_.Checked(ChartItem::FloatingLabel);
      for (QLabel* label : floatLabels_) label->setVisible(on && !label->text().isEmpty());
      break;
    }
    case ChartItem::PhaseList:
    case ChartItem::ResidualList:
    case ChartItem::NegSeqList: {
      // The chart keeps the width it has before the click.
      const int chartWidth = image_->width();
      Apply(rules_.Click(item, isMaximized(), otherMemo_->height()));
      if (!rules_.CombinedChart()) break;
      // The first list shown widens the window, the last one hidden narrows it.
      const int visible = static_cast<int>(rules_.Checked(ChartItem::PhaseList)) +
                          static_cast<int>(rules_.Checked(ChartItem::ResidualList)) +
                          static_cast<int>(rules_.Checked(ChartItem::NegSeqList));
      const int width = WidthAfterListClick(visible, rules_.Checked(item), chartWidth, widthDifference_, ListWidth());
      const int clientWidth = centralWidget()->width();
      if (!isMaximized() && width >= 0) resize(width + (this->width() - clientWidth), height());
      // A client area of the same width lays out no list shown or hidden: laid out here.
      if (centralWidget()->width() == clientWidth) FormResize();
      break;
    }
    default:
      Apply(rules_.Click(item, isMaximized(), otherMemo_->height()));
      break;
  }
  // A click toggles the action's own mark: the rules' mark wins.
  ShowMenuState();
}

// --- the chart -----------------------------------------------------------------------------

void TRelayCurr::PaintChart() {
  const ChartViewOptions o = rules_.ViewOptions();
  ChartOptions& c = chart_.options;
  c.showAmperes = o.showAmperes;
  c.drawFullCurve = o.drawFullCurve;
  c.drawVerticalLine = o.verticalLine;
  c.transformCurrent = o.transformCurrent;
  c.showParamGroup = o.showParamGroup;
  c.hideNumbers = o.hideNumbers;
  c.showSpots = o.showPrefault;
  c.showNote = o.showNote;
  c.showCurrents = o.currents;
  c.phaseBox = o.phaseCurves;
  c.residualBox = o.residualCurves;
  c.negSeqBox = o.negSeqCurves;
  c.combined = rules_.CombinedChart();
  c.plane = o.plane;
  c.deltaView = o.deltaView;
  c.finalTimeDecade = diagram_.Calculation().timeRangeIndex;
  rules_.SetFinalTimeDecade(c.finalTimeDecade);
  if (o.gridColourChosen) {
    chart_.chosenGridColor = o.gridColour;
    rules_.GridColourStored();
  }
  // The damage curves the parameter windows put on the chart.
  chart_.damage = DamageSourcesOf(diagram_);
  chart_.Resize(image_->width(), image_->height());
  image_->SetPicture(ChartPicture(chart_));
  ShowOverlay();
  // The curves were numbered again.
  timeDiffForm_->UpdateRelayIndex();
  PaintRelayLists();
  // The lists took the sizes of their new entries: they are stacked again for them.
  PlaceRelayLists();
  const auto removers = chart_.RemoveButtons();
  rules_.SetLineDamageShown(removers[0].visible);
  trLineBut_->setToolTip(ToQString(removers[0].hint));
  trafoBut_->setToolTip(ToQString(removers[1].hint));
  trafoBut_->setVisible(removers[1].visible);
  asmotBut_->setToolTip(ToQString(removers[2].hint));
  asmotBut_->setVisible(removers[2].visible);
}

int TRelayCurr::ListWidth() const {
  int width = 0;
  for (const ChartImage* list : lists_) width = std::max(width, list->width());
  return width;
}

// The lists as the chart numbered them in its last paint.
void TRelayCurr::PaintRelayLists() {
  for (std::size_t k = 0; k < lists_.size(); ++k) {
    const CurveList list = static_cast<CurveList>(k + 1);
    const std::vector<RelayListEntry> entries = chart_.RelayListEntries(list);
    listRows_[k] = static_cast<int>(entries.size());
    QImage page(kListWidthLimit, kListHeightLimit, QImage::Format_RGB32);
    page.fill(Qt::white);
    RelayListSize size;
    {
      QPainter painter(&page);
      QPainterCanvas canvas(painter);
      size = PaintRelayList(canvas, list, entries);
    }
    QImage picture =
        page.copy(0, 0, std::clamp(size.width, 1, kListWidthLimit), std::clamp(size.height, 1, kListHeightLimit));
    lists_[k]->resize(picture.size());
    lists_[k]->SetPicture(std::move(picture));
  }
}

void TRelayCurr::RelayListClicked(CurveList list, QMouseEvent* event) {
  rules_.HideHelpText();
  ShowControls();
  const int row = RelayListRow(static_cast<int>(event->position().y()));
  std::vector<TComp*> relays;
  for (const CurveIdentifier& id : chart_.Identifiers())
    if (id.list == list) relays.push_back(chart_.RelayOfSlot(id.slot));
  if (row < 0 || row >= static_cast<int>(relays.size()) || relays[static_cast<std::size_t>(row)] == nullptr) return;
  TComp& relay = *relays[static_cast<std::size_t>(row)];
  const RelayListClick click = RelayListClickOn(list, relay.GetName());
  if (!click.opens) return;
  // The relay opens as its own click on the diagram opens it, and its settings window comes
  // back from the task bar.
  editor_->OpenAsClicked(relay);
  if (click.restore != RelaySettingsWindow::None && restoreSettings_) restoreSettings_(click.restore);
}

bool TRelayCurr::ShowRelayCurve(TComp* relay) {
  if (relay == nullptr) return false;
  chart_.options.combined = rules_.CombinedChart();
  chart_.Resize(image_->width(), image_->height());
  if (!chart_.ShowRelay(relay, relay->GetShiftState())) return false;
  TComp* shown = chart_.ShownRelay() != nullptr ? chart_.ShownRelay() : relay;
  // The cursor's read-out and lines belong to the relay shown before.
  if (rules_.SetChartRelay(shown, TransformerOf(*shown))) ForgetCursor();
  const ChartWindowController::PlaneMenus menus = rules_.RelayShown(FaultResultsShown(diagram_), relay->GetAltState());
  if (menus.phasePlaneChosen) diagram_.Events().editionPlaneChosen.Notify(EditionPlane::Phase);
  if (menus.shownChanged) diagram_.Events().planeMenusShown.Notify(rules_.PlaneMenuShown());
  PaintChart();
  image_->show();
  Font symbol;
  symbol.name = "Symbol";
  ratioLabel_->setFont(ToQFont(symbol));
  ratioLabel_->setText(FontText(symbol, chart_.RatioText()));
  voltEdit_->setText(ToQString(chart_.CommonVoltageText()));
  for (QLineEdit* edit : currEdits_) edit->clear();
  const ComponentLabel label = shown->GetLabel();
  setWindowTitle(ToQString(label.Caption()));
  ShowNegSeqLabel();
  ShowControls();
  ShowFloatingLabel();
  if (!rules_.KeepHidden()) {
    // A window already on show keeps its place among the others: the redraw after a
    // calculation does not cover the window the user works in.
    const bool wasHidden = isHidden();
    show();
    if (wasHidden) raise();
  }
  return true;
}

void TRelayCurr::ResetChart() {
  chart_.Initialize();
  image_->hide();
  ShowOverlay();
}

void TRelayCurr::ResetChartForRun() {
  const bool shown = !image_->isHidden();
  if (chart_.InitializeForRun()) imageShownBeforeRun_ = shown;
  image_->hide();
  ShowOverlay();
}

void TRelayCurr::RunEnded(RunEnd end) {
  if (!chart_.RunEnded(end)) return;
  image_->setVisible(imageShownBeforeRun_);
  PaintChart();
}

void TRelayCurr::DiagramCleared() {
  ResetChart();
  chart_.ForgetDiagram();
  rules_.SetChartRelay(nullptr);
  titleEdit_->setText("--");
  OtherMemoInitialize();
  PaintRelayLists();
  PlaceRelayLists();
}

void TRelayCurr::Redraw() {
  if (TComp* relay = chart_.ShownRelay()) ShowRelayCurve(relay);
}

void TRelayCurr::ShowRelayCurveIfVisible() {
  if (isVisible()) Redraw();
}

void TRelayCurr::RelayDeleted(TComp& relay) {
  if (!chart_.ShownKey().Of(&relay) && !rules_.ChartRelay().Of(&relay)) return;
  hide();
  chart_.RemoveRelayIf(&relay);
  rules_.SetChartRelay(nullptr);
}

void TRelayCurr::ComponentRemoved(const TComp& component) {
  // The relay on show leaves with the window, as its deletion procedure would have it.
  const bool shown = rules_.ChartRelay().Of(&component) || chart_.ShownKey().Of(&component);
  timeDiffForm_->RemoveRelay(component);
  labelOwner_.Forget(component);
  chart_.RemoveFromArrays(&component);
  chart_.RemoveRelayIf(&component);
  if (!shown) return;
  rules_.SetChartRelay(nullptr);
  hide();
}

bool TRelayCurr::Shows(const TComp& component) const {
  return rules_.ChartRelay().Of(&component) || chart_.Shows(component);
}

// The caption, the curves' names and the relay lists take a new label at once.
void TRelayCurr::ComponentRelabelled(const TComp& component) {
  if (!Shows(component)) return;
  if (rules_.ChartRelay().Of(&component)) setWindowTitle(ToQString(component.GetLabel().Caption()));
  ShowRelayCurveIfVisible();
}

void TRelayCurr::SetCombinedChart(bool down) {
  const bool notesWereShown = rules_.Checked(ChartItem::Notes);
  rules_.SetCombinedChart(down);
  if (!down) {
    // Released: the notes close and the slots empty.
    if (notesWereShown) Apply(rules_.Click(ChartItem::Notes, isMaximized(), otherMemo_->height()));
    chart_.ClearArrays();
  }
  markerForm_->HideMarkerForm();
  lineForm_->HideLineForm();
  titleEdit_->setText("--Title--");
  OtherMemoInitialize();
  ShowControls();
  // The window keeps the chart's width; the lists come and go beside it.
  const bool lists = rules_.Checked(ChartItem::PhaseList) || rules_.Checked(ChartItem::ResidualList) ||
                     rules_.Checked(ChartItem::NegSeqList);
  const int clientWidth = image_->width() + widthDifference_ + (down && lists ? ListWidth() : 0);
  if (!isMaximized()) resize(clientWidth + (width() - centralWidget()->width()), height());
  FormResize();
}

// --- layout --------------------------------------------------------------------------------

int TRelayCurr::ChartTop() const {
  // The title box shown, the row of controls above the plot stands below it, not over it.
  return rules_.Controls().title ? kTitleTop + kTitleHeight + 2 + kButtonSize : kChartTop;
}

void TRelayCurr::FormResize() {
  const QSize area = centralWidget()->size();
  const QRect oldImage = image_->geometry();
  const bool notes = rules_.CombinedChart() && rules_.Checked(ChartItem::Notes);
  const int chartTop = ChartTop();
  const ChartSize size =
      ChartSizeIn({.width = area.width(),
                   .height = area.height(),
                   .widthDifference = widthDifference_,
                   .heightDifference = heightDifference_ + chartTop - kChartTop,
                   .combinedChart = rules_.CombinedChart(),
                   .anyListChecked = rules_.Checked(ChartItem::PhaseList) || rules_.Checked(ChartItem::ResidualList) ||
                                     rules_.Checked(ChartItem::NegSeqList),
                   .listWidth = ListWidth(),
                   .notesShown = notes,
                   .notesHeight = otherMemo_->height()});
  image_->setGeometry(1, chartTop, size.width, size.height);
  LayOutControls(chartTop, size.width, size.height);
  KeepFloatingLabelsInPlot(oldImage);
  if (isVisible() && chart_.ShownRelay() != nullptr) Redraw();
}

void TRelayCurr::LayOutControls(int chartTop, int chartWidth, int chartHeight) {
  const QSize area = centralWidget()->size();
  titleEdit_->setGeometry(8, kTitleTop, 500, kTitleHeight);
  const bool notes = rules_.CombinedChart() && rules_.Checked(ChartItem::Notes);
  const int notesHeight = notes ? otherMemo_->height() : 0;
  if (notes) otherMemo_->setGeometry(8, area.height() - notesHeight, 480, otherMemo_->height());

  // The read-outs at the bottom: the three currents, then the hint, the voltage and the cursor.
  const int readTop = area.height() - 2 * kEditHeight - 4 - notesHeight;
  const int third = std::max((area.width() - 16) / 3, 40);
  for (std::size_t k = 0; k < currEdits_.size(); ++k)
    currEdits_[k]->setGeometry(8 + static_cast<int>(k) * third, readTop, third - 2, kEditHeight);
  const int secondRow = readTop + kEditHeight + 2;
  hintBut_->setGeometry(8, secondRow, 40, kEditHeight);
  voltEdit_->setGeometry(50, secondRow, 150, kEditHeight);
  xyEdit_->setGeometry(202, secondRow, std::max(area.width() - 210, 60), kEditHeight);

  // The scale buttons around the plot.
  const int plotLeft = 1 + ChartAxes::kLeft;
  const int plotRight = 1 + chartWidth - ChartAxes::kRight;
  const int underPlot = chartTop + chartHeight - kButtonSize;
  scaleButtons_[ScaleButton::DecrMinCurr]->setGeometry(plotLeft - 8, underPlot, kButtonSize, kButtonSize);
  scaleButtons_[ScaleButton::IncrMinCurr]->setGeometry(plotLeft - 8 + kButtonSize, underPlot, kButtonSize, kButtonSize);
  scaleButtons_[ScaleButton::IncrMaxCurr]->setGeometry(plotRight, underPlot, kButtonSize, kButtonSize);
  scaleButtons_[ScaleButton::DecrMaxCurr]->setGeometry(plotRight - kButtonSize, underPlot, kButtonSize, kButtonSize);
  scaleButtons_[ScaleButton::Reset]->setGeometry(plotLeft - 8 - kButtonSize, underPlot, kButtonSize, kButtonSize);
  // Left of the reset button: any higher it would cover the lowest time label and the first
  // current label.
  scaleButtons_[ScaleButton::MinTime]->setGeometry(plotLeft - 8 - 2 * kButtonSize, underPlot, kButtonSize, kButtonSize);
  // The row above the plot, between the title box and the chart: the time buttons, the
  // delta button and the ratio at its left; the damage-curve buttons and the
  // negative-sequence caption at its right, which in a narrow window keeps clear of the left
  // ones rather than covering them.
  const int aboveTop = chartTop - kButtonSize;
  scaleButtons_[ScaleButton::IncrMaxT]->setGeometry(plotLeft - 2 * kButtonSize, aboveTop, kButtonSize, kButtonSize);
  scaleButtons_[ScaleButton::DecrMaxT]->setGeometry(plotLeft - kButtonSize, aboveTop, kButtonSize, kButtonSize);
  deltaBut_->setGeometry(plotLeft + 2, aboveTop, kButtonSize, kButtonSize);
  ratioLabel_->setGeometry(plotLeft + 8 + kButtonSize, aboveTop, 120, kButtonSize);
  const int rightGroup = std::max(1 + chartWidth - 16 - kRowRightGroupWidth, ratioLabel_->geometry().right() + 4);
  asmotBut_->setGeometry(rightGroup, aboveTop, kButtonSize, kButtonSize);
  trLineBut_->setGeometry(rightGroup + kButtonSize + 2, aboveTop, kButtonSize, kButtonSize);
  trafoBut_->setGeometry(rightGroup + 2 * kButtonSize + 4, aboveTop, kButtonSize, kButtonSize);
  negSeqLabel_->setGeometry(rightGroup + 3 * kButtonSize + 6, aboveTop, 40, kButtonSize);

  // The curve-deletion buttons at the plot's top-left corner.
  const int left = 1 + ChartAxes::kLeft + 1;
  const int top = chartTop + ChartAxes::kTop + 1;
  delCurveBut_->setGeometry(left, top, 80, 22);
  cancelDelBut_->setGeometry(left + 82, top, 60, 22);
  fullCurveBut_->setGeometry(left + 144, top, 70, 22);
  PlaceRelayLists();
  curveBox_->move(100, 4);
  linesBox_->move(100, 4);
  gridColour_->move(100, 4);
  ShowNegSeqLabel();
}

void TRelayCurr::PlaceRelayLists() {
  const RelayListTops tops = LayoutRelayLists({.top = kTitleTop + kTitleHeight + 2,
                                               .phaseHeight = lists_[0]->height(),
                                               .residualHeight = lists_[1]->height(),
                                               .phase = lists_[0]->isVisibleTo(this),
                                               .residual = lists_[1]->isVisibleTo(this),
                                               .negSeq = lists_[2]->isVisibleTo(this)});
  const std::array<int, 3> listTops = {tops.phase, tops.residual, tops.negSeq};
  const int right = centralWidget()->width() - 8;
  // Right of the chart and of the row above it, also when the window is too narrow for both.
  const int leftmost = std::max(image_->geometry().right(), negSeqLabel_->geometry().right()) + 1;
  // The window narrows no further than keeps the lists shown inside it, beside the row at
  // its narrowest (the right group against the ratio).
  const int rowLeast = ratioLabel_->geometry().right() + 4 + kRowRightGroupWidth;
  int least = 0;
  for (std::size_t k = 0; k < lists_.size(); ++k) {
    lists_[k]->move(std::max(right - lists_[k]->width(), leftmost), listTops[k]);
    if (lists_[k]->isVisibleTo(this)) least = std::max(least, rowLeast + 1 + lists_[k]->width() + 8);
  }
  if (centralWidget()->minimumWidth() != least) centralWidget()->setMinimumWidth(least);
}

void TRelayCurr::ShowNegSeqLabel() {
  const NegSeqCaption neg = NegSeqLabel(chart_.ShownRelay() != nullptr, diagram_.Calculation().negSeqRelayFactor != 0);
  negSeqLabel_->setText(ToQString(neg.text));
  SetTextColour(*negSeqLabel_, neg.colour);
}

// --- mouse -----------------------------------------------------------------------------------

void TRelayCurr::ChartPressed(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->modifiers().testFlag(Qt::AltModifier)) {
    chart_.Transpose();
    Redraw();
    ShowControls();
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  chart_.MouseDown(at.x(), at.y(), event->modifiers().testFlag(Qt::ShiftModifier));
  ShowOverlay();
  rules_.HideHelpText();
  ShowControls();
}

void TRelayCurr::mousePressEvent(QMouseEvent* event) {
  QMainWindow::mousePressEvent(event);
  if (!event->modifiers().testFlag(Qt::AltModifier)) return;
  for (const std::string& label : chart_.SlotRelayLabels()) Inform(label);
}

void TRelayCurr::ForgetCursor() {
  xyEdit_->clear();
  chart_.cursorLines.WipeOldLines();
  ShowOverlay();
}

void TRelayCurr::ShowOverlay() {
  const DragImage& drag = chart_.Drag();
  image_->SetOverlay({chart_.cursorLines.X(), chart_.cursorLines.Y(),
                      QRect(ChartAxes::kLeft, ChartAxes::kTop, chart_.axes.w + 1, chart_.axes.h + 1), drag.visible,
                      QPoint(drag.at.x, drag.at.y)});
}

void TRelayCurr::ChartMoved(QMouseEvent* event) {
  const QPoint at = event->position().toPoint();
  if (event->buttons().testFlag(Qt::LeftButton)) {
    chart_.MouseDrag(at.x(), at.y());
    ShowOverlay();
    return;
  }
  if (!FaultResultsShown(diagram_)) return;
  const bool timeDiffOpen = timeDiffForm_->isVisible();
  chart_.FollowCursor(at.x(), at.y(), CursorLinesFor(rules_.ViewOptions().mouseLines, timeDiffOpen), timeDiffOpen);
  ShowOverlay();
  xyEdit_->setText(ToQString(chart_.ReadOut(at.x(), at.y())));
  if (chart_.axes.normalOrientation) {
    const ChartAxes::TimeCurrent tc = chart_.axes.CTfromXY(at.x(), at.y());
    if (!tc.failed) timeDiffForm_->MouseCurrent(tc.current);
  }
  const auto boxes = chart_.CurrentBoxes(at.x(), at.y());
  Font symbol;
  symbol.name = "Symbol";
  for (std::size_t k = 0; k < boxes.size(); ++k) {
    currEdits_[k]->setFont(boxes[k].symbolFont ? ToQFont(symbol) : font());
    currEdits_[k]->setText(boxes[k].symbolFont ? FontText(symbol, boxes[k].text) : ToQString(boxes[k].text));
    SetTextColour(*currEdits_[k], boxes[k].color);
  }
}

void TRelayCurr::ChartReleased(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const QPoint at = event->position().toPoint();
  const MouseUpResult result = chart_.MouseUp(at.x(), at.y());
  ShowOverlay();
  if (result.offerDeleteCurve) rules_.OfferCurveDeletion(result.fullCurvePressed);
  ShowControls();
  if (result.relayout || result.offerDeleteCurve) FormResize();
}

void TRelayCurr::DeleteCurveClick() {
  chart_.DeleteGrabbedCurve();
  if (TComp* shown = chart_.ShownRelay(); shown != nullptr && rules_.SetChartRelay(shown, TransformerOf(*shown)))
    ForgetCursor();
  rules_.HideCurveDeletion();
  ShowControls();
  Redraw();
}

void TRelayCurr::FullCurveClick() {
  chart_.ToggleFullCurve();
  rules_.HideCurveDeletion();
  ShowControls();
  Redraw();
}

// --- focus ---------------------------------------------------------------------------------

void TRelayCurr::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && !isActiveWindow() && rules_.DeltaDown()) {
    deltaBut_->setChecked(false);
    SetTextColour(*deltaBut_, clBlack);
    Apply(rules_.Deactivate(isVisible()));
  }
}

void TRelayCurr::hideEvent(QHideEvent* event) {
  QMainWindow::hideEvent(event);
  // The time difference compares curves of this chart: it goes with it, and its item is
  // unchecked (a window manager minimising the window leaves both to the window manager).
  if (!event->spontaneous()) {
    timeDiffForm_->hide();
    rules_.WindowHidden();
  }
  rules_.HideHelpText();
  ShowMenuState();
}

void TRelayCurr::closeEvent(QCloseEvent* event) {
  // The markers and lines belong to this chart: closing it closes their windows, and a
  // marker added later cannot bring the chart back. The lists stay with the chart: only a
  // cleared diagram and the relay-chart button empty them.
  markerForm_->hide();
  lineForm_->hide();
  QMainWindow::closeEvent(event);
}

bool TRelayCurr::eventFilter(QObject* watched, QEvent* event) {
  if (eventFilterLabels(watched, event)) return true;
  // The client area's size is the window's layout.
  if (watched == centralWidget() && event->type() == QEvent::Resize && laidOut_) FormResize();
  if (event->type() == QEvent::MouseButtonPress) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (watched == helpMemo_->viewport()) {
      rules_.HelpMemoClick(at.x(), at.y());
      ShowControls();
    } else if (watched == helpEdit_->viewport() && at.y() < 20) {
      rules_.HideHelpText();
      ShowControls();
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

}  // namespace netprot
