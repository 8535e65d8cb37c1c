#include "window_catalogue.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

#include "app/qt/main_window.h"
#include "controls.h"
#include "model/component/component.h"
#include "reports/qt/report_form.h"
#include "steps.h"

namespace netprot::monkey {

namespace {

using How = Opener::How;
using R = ResultsShown;

Opener Click(const char* label) { return {How::Component, label}; }
Opener Menu(const char* name) { return {How::MainMenu, name}; }
Opener Button(const char* names, const char* via = "") { return {How::OwnerButton, names, via}; }
Opener Item(const char* path, const char* via = "", const char* down = "") {
  return {How::OwnerMenu, path, via, down};
}
Opener Cell(const char* row, const char* via = "") { return {How::OwnerCell, row, via}; }

// What the user entered in the window's grids and lists, cell by cell.
std::string GridTexts(QWidget& window) {
  std::string text;
  for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
    const QAbstractItemModel* model = view->model();
    if (model == nullptr) continue;
    for (int r = 0; r < model->rowCount(); ++r)
      for (int c = 0; c < model->columnCount(); ++c) {
        const QString cell = model->index(r, c).data().toString();
        if (!cell.isEmpty()) text += cell.toStdString() + ";";
      }
    text += "|";
  }
  return text;
}

const std::vector<WindowEntry>& Entries() {
  static const std::vector<WindowEntry> entries = [] {
    const std::vector<R> withFault = {R::ThreePhase, R::EarthFault};
    std::vector<WindowEntry> e;
    // The parameter windows of the components.
    e.push_back({.name = "TGridForm",
                 .openers = {Click("T1"), Click("T5"), Click("AT6"), Click("Ld1"), Click("C7"), Click("G8"),
                             Click("SM7"), Click("M3"), Click("U4"), Click("T2")},
                 .serves = {"T1", "T2", "T5", "AT6", "Ld1", "Ld2", "C7", "G8", "SM7", "M3"},
                 .ok = "OKBut",
                 .cancel = "CancelBut",
                 .fillWrites = "a three-winding transformer's base mode outside 1..8 becomes 1; a capacitor's "
                               "reactive power is worked out from its capacitance and voltage",
                 // A value typed in one unit shows in the other, a load's in its other quantities,
                 // a capacitor's reactive power and capacitance follow each other.
                 .workedOut = {{"QTableWidget#ParamGrid@0", "QTableWidget#LoadGrid@0", "QTableWidget#GenPUGrid@0"}}});
    e.push_back({.name = "TFeederForm",
                 .openers = {Click("F")},
                 .serves = {"F", "FX"},
                 .ok = "OKBut",
                 .cancel = "CancelBut"});
    e.push_back({.name = "TTrLineForm",
                 .openers = {Click("L7")},
                 .serves = {"L7", "L8"},
                 .ok = "OKBut",
                 .cancel = "CancelBut"});
    e.push_back({.name = "TLineDataForm", .openers = {Click("MU8")}, .serves = {"MU8"}});
    e.push_back({.name = "TMutualDataForm", .openers = {Button("MutualBut")}, .owner = "TLineDataForm"});
    // A scenario value typed in one unit shows in the other and in the load's other quantities.
    e.push_back({.name = "TScenarioForm", .openers = {Button("ScenBut", "Ld1")}, .owner = "TGridForm",
                 .changesOthers = "the scenarios of every load",
                 .workedOut = {{"QTableWidget#ParamGrid@0", "QTableWidget#LoadGrid@0"}}});
    e.push_back({.name = "TDmgCurveForm", .openers = {Button("CurveBut;UserBut", "T1")}, .owner = "TGridForm"});
    e.push_back({.name = "TPuForm", .openers = {Menu("PerUnitMenu"), Button("PuCalcBut")}, .owner = "TFeederForm"});
    e.push_back({.name = "TCapForm", .openers = {Menu("CapItem")}, .serves = {"C7"}});
    e.push_back({.name = "TImpedCalcForm", .openers = {Menu("ImpedCalcItem")}, .serves = {"L7", "L8", "T1"}});
    e.push_back({.name = "TLoadForm", .openers = {Menu("LoadItem")}, .changesOthers = "the loads' scenario and multiplier",
                 .results = {R::None}});
    // The relay settings windows.
    e.push_back({.name = "TCTForm",
                 .openers = {Click("CT8"), Click("CTPGQ"), Click("SUM")},
                 .serves = {"CT8", "CTO1", "CTPGQ", "SUM"},
                 .ok = "OKBut",
                 .cancel = "CancelBut",
                 .apply = "ApplyBut",
                 .fillWrites = "currents not above 0 become 1; the ratio is worked out from them"});
    e.push_back({.name = "TSummingForm",
                 .openers = {Click("SCT")},
                 .serves = {"SCT", "CT8", "CTO1"},
                 .ok = "OKbut",
                 .cancel = "CancelBut",
                 .apply = "ApplyBut",
                 .owner = "TCTForm",
                 .fillWrites = "its nameplate's currents not above 0 become 1; the ratio is worked out from them"});
    e.push_back({.name = "TPQForm", .openers = {Click("PGQ"), Click("EM")}, .serves = {"PGQ", "EM"}});
    e.push_back({.name = "TRecloserForm", .openers = {Click("RC"), Click("UD")}, .serves = {"RC", "UD"}});
    e.push_back({.name = "TCopyGroupForm", .openers = {Item("Copy")}, .owner = "TPQForm",
                 .changesOthers = "the groups copied to other relays"});
    e.push_back({.name = "TConditionForm", .openers = {Item("Group1 conditions")}, .serves = {"S1", "S2"},
                 .owner = "TPQForm"});
    e.push_back({.name = "TPQHelpForm", .openers = {Item("Help")}, .owner = "TPQForm"});
    e.push_back({.name = "TCharForm", .openers = {Cell("Curve", "UD")}, .owner = "TRecloserForm"});
    e.push_back({.name = "TFuseForm", .openers = {Button("MoreBut")}, .owner = "TCharForm"});
    e.push_back({.name = "TEquationForm", .openers = {Menu("EquationItem")}});
    e.push_back({.name = "TEquationMenuForm", .openers = {Button("ShapeBut")}, .owner = "TEquationForm"});
    // The distance windows.
    e.push_back({.name = "TDistrel", .openers = {Click("MHO")}, .serves = {"MHO", "L7", "T1"}, .lists = GridTexts});
    e.push_back({.name = "TPolyRel", .openers = {Click("POL")}, .serves = {"POL", "L7", "T1"}, .lists = GridTexts});
    // A key in resistance or reactance rewrites magnitude and angle, and the other way round.
    e.push_back({.name = "TImpedanceForm",
                 .openers = {Item("Marker/Point")},
                 .owner = "TDistrel",
                 .workedOut = {{"QLineEdit@1", "QLineEdit@2", "QLineEdit@3", "QLineEdit@4"}},
                 .lists = GridTexts});
    e.push_back({.name = "TRXLineForm", .openers = {Item("Marker/Line")}, .owner = "TDistrel", .lists = GridTexts});
    e.push_back({.name = "PolygonRelayHelp", .openers = {Item("Help")}, .owner = "TPolyRel"});
    // The time-current chart and its windows.
    e.push_back({.name = "TRelayCurr",
                 .openers = {Click("RO2"), Click("R8")},
                 .serves = {"RO2", "RO3", "R8", "PGQ"},
                 .results = withFault,
                 .lists = GridTexts});
    e.push_back({.name = "TMarkerForm", .openers = {Item("Markers/Points")}, .owner = "TRelayCurr", .results = withFault,
                 .lists = GridTexts});
    e.push_back({.name = "TLineForm", .openers = {Item("Markers/Lines")}, .owner = "TRelayCurr", .results = withFault,
                 .lists = GridTexts});
    // Its menu item is there while the chart keeps every clicked relay.
    e.push_back({.name = "TTimeDiffForm",
                 .openers = {Item("View/Time Difference", "RO2", "RelCharBut")},
                 .owner = "TRelayCurr",
                 .results = withFault});
    // The reports and result windows.
    e.push_back({.name = "TReportForm", .openers = {Menu("ReportMenu")}});
    e.push_back({.name = "TDecimalsDlg", .openers = {Item("Decimals")}, .owner = "TReportForm"});
    e.push_back({.name = "TParamForm", .openers = {Menu("ParamView")}});
    // The cell a key makes current in a phasor table brings up its Show box, ticked as the
    // phasor shows.
    const std::vector<std::vector<std::string>> showBoxOfCell = {{"QTableWidget@0", "QTableWidget@1", "QCheckBox#ShowBox@0"}};
    e.push_back({.name = "TCurrPhasorForm", .openers = {Menu("CurrPhasorBut")}, .serves = {"CT8", "CTO1"},
                 .workedOut = showBoxOfCell, .results = withFault});
    e.push_back({.name = "TVoltPhasorForm", .openers = {Menu("VoltPhasorBut")}, .serves = {"B1", "BX"},
                 .workedOut = showBoxOfCell, .results = withFault});
    e.push_back({.name = "TCompPhasorForm", .openers = {Menu("CompPhasorBut")}, .serves = {"T1", "T2"},
                 .workedOut = showBoxOfCell, .results = withFault});
    e.push_back({.name = "TAllShortForm", .openers = {Menu("AllShortItem")}});
    e.push_back({.name = "TRelayCalcForm", .openers = {Menu("RelayCalcItem")}, .serves = {"CT8", "SC9"}});
    // The main window's other windows.
    e.push_back({.name = "TUnitsForm", .openers = {Menu("UnitsMenu")}});
    e.push_back({.name = "TLabelForm", .openers = {Menu("LabelItem")}, .changesOthers = "the labels shown"});
    e.push_back({.name = "TNoteForm", .openers = {Menu("NoteBlockItem")}});
    e.push_back({.name = "TDiagramForm", .openers = {Menu("DiagrMenu")}});
    e.push_back({.name = "TDrawMenuForm", .openers = {Menu("GraphBut")}});
    e.push_back({.name = "TLocateForm", .openers = {Menu("BreakerBut")}});
    // The open breakers drawn as symbols show in the find and search windows beside it.
    e.push_back({.name = "TFindForm", .openers = {Menu("BreakerBut")}, .owner = "TLocateForm"});
    e.push_back({.name = "TSearchForm", .openers = {Menu("BreakerBut")}, .owner = "TLocateForm"});
    e.push_back({.name = "HelpWindow", .openers = {Menu("HelpContentsItem")}});
    e.push_back({.name = "HelpNoteMemo", .openers = {Button("HelpBut")}, .owner = "TTrLineForm", .note = true});
    return e;
  }();
  return entries;
}

QWidget* Named(ProgramSession& session, const std::string& name) {
  if (name == "TReportForm") return &session.Main().ReportForm();
  if (QWidget* w = session.Window(name)) return w;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName().toStdString() == name || WindowName(*w) == name) return w;
  return nullptr;
}

QWidget* ShownNamed(ProgramSession& session, const std::string& name) {
  QWidget* w = Named(session, name);
  if (name == "TReportForm") return w->isVisible() ? w : nullptr;
  if (w != nullptr && w->isVisible()) return w;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (t->isVisible() && (t->objectName().toStdString() == name || WindowName(*t) == name)) return t;
  return nullptr;
}

// The menu item of the window by its path, or by its last part.
QAction* FindItem(QWidget& window, const std::string& target) {
  if (QAction* exact = MenuItem(window, target)) return exact;
  for (const std::string& path : MenuItems(window))
    if (path == target || path.ends_with("/" + target)) return MenuItem(window, path);
  return nullptr;
}

}  // namespace

std::string Opener::Text() const {
  const std::string owner = via.empty() ? "" : " (owner by " + via + ")";
  std::string steps = target;
  switch (how) {
    case How::Component:
      steps = "click " + target;
      break;
    case How::MainMenu:
      steps = "main " + target;
      break;
    case How::OwnerButton:
      steps = "owner's " + target + owner;
      break;
    case How::OwnerMenu:
      steps = "owner's menu " + target + owner;
      break;
    case How::OwnerCell:
      steps = "owner's row " + target + owner;
      break;
  }
  return (down.empty() ? "" : "main " + down + " down, ") + steps;
}

std::span<const WindowEntry> WindowCatalogue() { return Entries(); }

const WindowEntry* FindEntry(std::string_view name) {
  for (const WindowEntry& e : Entries())
    if (e.name == name) return &e;
  return nullptr;
}

QWidget* EntryWindow(ProgramSession& session, const WindowEntry& entry) {
  if (QWidget* shown = ShownNamed(session, entry.name)) return shown;
  return Named(session, entry.name);
}

QWidget* OwnerWindow(ProgramSession& session, const WindowEntry& entry) {
  if (entry.owner.empty()) return &session.Main();
  return EntryWindow(session, *FindEntry(entry.owner));
}

QWidget* OpenWindow(ProgramSession& session, const WindowEntry& entry, const Opener& opener) {
  Tpelmoo& main = session.Main();
  if (!opener.down.empty() && !session.PutDown(opener.down)) return nullptr;
  switch (opener.how) {
    case How::Component: {
      TComp* c = session.Labelled(opener.target);
      if (c == nullptr) return nullptr;
      session.Click(*c);
      break;
    }
    case How::MainMenu: {
      const QString name = QString::fromStdString(opener.target);
      if (auto* item = main.findChild<QAction*>(name); item != nullptr && item->isEnabled())
        item->trigger();
      else if (auto* button = main.findChild<QAbstractButton*>(name); button != nullptr && button->isEnabled())
        QTest::mouseClick(button, Qt::LeftButton);
      else
        return nullptr;
      break;
    }
    case How::OwnerButton:
    case How::OwnerMenu:
    case How::OwnerCell: {
      const WindowEntry* ownerEntry = FindEntry(entry.owner);
      if (ownerEntry == nullptr || ownerEntry->openers.empty()) return nullptr;
      QWidget* owner = ShownNamed(session, ownerEntry->name);
      if (owner == nullptr)
        owner = OpenWindow(session, *ownerEntry,
                           opener.via.empty() ? ownerEntry->openers.front() : Opener{How::Component, opener.via});
      if (owner == nullptr) return nullptr;
      if (opener.how == How::OwnerButton) {
        for (const QString& name : QString::fromStdString(opener.target).split(';')) {
          auto* button = owner->findChild<QWidget*>(name);
          if (button == nullptr || !Usable(*button)) return nullptr;
          QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
          session.Settle(false);
        }
      } else if (opener.how == How::OwnerMenu) {
        QAction* item = FindItem(*owner, opener.target);
        if (item == nullptr || !item->isEnabled()) return nullptr;
        item->trigger();
      } else {
        // The first value cell of the first row of a shown grid captioned with the target.
        bool clicked = false;
        for (QTableWidget* grid : owner->findChildren<QTableWidget*>()) {
          if (!Usable(*grid)) continue;
          for (int r = 0; r < grid->rowCount() && !clicked; ++r)
            for (int c = 0; c < grid->columnCount() && !clicked; ++c)
              if (QTableWidgetItem* item = grid->item(r, c);
                  item != nullptr && item->text().trimmed() == QString::fromStdString(opener.target)) {
                const int column = std::min(c + 1, grid->columnCount() - 1);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(grid->model()->index(r, column)).center());
                clicked = true;
              }
          if (clicked) break;
        }
        if (!clicked) return nullptr;
      }
      break;
    }
  }
  session.Settle(false);
  return ShownNamed(session, entry.name);
}

}  // namespace netprot::monkey
