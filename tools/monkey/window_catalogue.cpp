#include "window_catalogue.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

#include <algorithm>

#include "app/qt/main_window.h"
#include "controls.h"
#include "model/component/component.h"
#include "reports/qt/report_form.h"
#include "steps.h"

namespace netprot::monkey {

namespace {

using How = Opener::How;
using R = ResultsShown;

// Controls worked out from each other: a key in any of them rewrites the others.
WorkedOut Together(std::vector<std::string> ids) { return {ids, ids}; }

// A load input mode chosen (also by an arrow in its group) shows the load in the mode grid.
WorkedOut ModeButtonsFill(const char* grid) {
  std::vector<std::string> buttons;
  for (const char* name : {"PQBut", "PcosfBut", "IcosfBut", "QcosfBut", "ScosfBut", "IPBut", "SPBut", "SQBut"})
    buttons.push_back(std::string("QRadioButton#") + name + "@0");
  return {buttons, {grid}};
}

Opener Click(const char* label) { return {How::Component, label}; }
Opener Menu(const char* name) { return {How::MainMenu, name}; }
Opener Button(const char* names, const char* via = "") { return {How::OwnerButton, names, via}; }
Opener Item(const char* path, const char* via = "", const char* down = "") {
  return {How::OwnerMenu, path, via, down};
}
Opener Cell(const char* row, const char* via = "") { return {How::OwnerCell, row, via}; }
// The opener, from a window other than the entry's owner.
Opener From(const char* owner, Opener opener) {
  opener.owner = owner;
  return opener;
}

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

// The settings grids' worked-out cells: a key in a setting the activation test reads (set
// current, time multiplier, time adder, the definite-time pickups and delays) or in one of the
// test rows (current, time, multiples) works out the other test rows of its column; the line
// impedance and angle, typed in the first column only, go into the other columns.
std::vector<KeyRewrite> SettingsGridRewrites(int valueColumns) {
  const auto cell = [](int row, int col) {
    return "QTableWidget#ValueGrid@0|" + std::to_string(row) + "," + std::to_string(col);
  };
  constexpr int kTestRows[] = {28, 29, 30};
  std::vector<int> typed = {3, 6, 7, 10, 11, 12, 13, 14, 15, 16, 17};
  typed.insert(typed.end(), std::begin(kTestRows), std::end(kTestRows));
  std::vector<KeyRewrite> rewrites;
  for (int c = 1; c <= valueColumns; ++c)
    for (int r : typed) {
      KeyRewrite& k = rewrites.emplace_back(KeyRewrite{.in = cell(r, c)});
      for (int test : kTestRows)
        if (test != r) k.rewrites.push_back(cell(test, c));
    }
  for (int r : {21, 22}) {
    KeyRewrite& k = rewrites.emplace_back(KeyRewrite{.in = cell(r, 1)});
    for (int c = 2; c <= valueColumns; ++c) k.rewrites.push_back(cell(r, c));
  }
  return rewrites;
}

// The curve help's own keys step through its groups: Return, Enter and Down to the next, Up
// to the one before, each pressing the group's button and showing its page.
KeyRewrite HelpGroupKeys() {
  KeyRewrite k{.in = "netprot::TPQHelpForm#TPQHelpForm@0", .keys = {"Return", "Enter", "Up", "Down"}};
  k.rewrites.push_back("QPlainTextEdit#GroupImg@0");
  for (int n = 1; n <= 11; ++n) k.rewrites.push_back("QToolButton#Group" + std::to_string(n) + "But@0");
  return k;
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
                 .workedOut = {Together({"QTableWidget#ParamGrid@0", "QTableWidget#LoadGrid@0", "QTableWidget#GenPUGrid@0"}),
                               ModeButtonsFill("QTableWidget#LoadGrid@0")}});
    // A value typed on a page rewrites the other forms of the same values on that page: ohms and
    // per unit, rectangular and polar, currents, powers and ratios.
    const auto page = [](std::initializer_list<const char*> grids) {
      std::vector<std::string> ids;
      for (const char* grid : grids) ids.push_back(std::string("QTableWidget#") + grid + "@0");
      return Together(ids);
    };
    e.push_back({.name = "TFeederForm",
                 .openers = {Click("F")},
                 .serves = {"F", "FX"},
                 .ok = "OKBut",
                 .cancel = "CancelBut",
                 .workedOut = {page({"OhmRectGrid", "OhmPolarGrid", "PuRectGrid", "PuPolarGrid"}),
                               page({"CurrentGrid", "PowerGrid", "PUCurrentGrid", "PUPowerGrid"}),
                               page({"RatioGrid", "RatioPowGrid", "PURatioGrid", "PURatioPowGrid"}),
                               // The page whose box is checked alone has its box checked; a display
                               // button's state goes to the same button of the other pages.
                               Together({"QCheckBox#OhmCheckBox@0", "QCheckBox#PowerCheckBox@0",
                                         "QCheckBox#RatioCheckBox@0"}),
                               Together({"QToolButton#OhmBut@0", "QToolButton#PowerOhmBut@0", "QToolButton#RatioOhmBut@0"}),
                               Together({"QToolButton#PuBut@0", "QToolButton#PowerPuBut@0", "QToolButton#RatioPuBut@0"})}});
    e.push_back({.name = "TTrLineForm",
                 .openers = {Click("L7")},
                 .serves = {"L7", "L8"},
                 .ok = "OKBut",
                 .cancel = "CancelBut",
                 .storesRepairs = "the damage curve's values out of range, its voltage (the line's voltage level) "
                                  "and parall not above 0 are stored as the window shows them",
                 .workedOut = {Together({"QLineEdit#LengthEdit@0", "QTableWidget#KmRectGrid@0", "QTableWidget#KmPolarGrid@0",
                                         "QTableWidget#OhmRectGrid@0", "QTableWidget#OhmPolarGrid@0",
                                         "QTableWidget#PuRectGrid@0", "QTableWidget#PuPolarGrid@0"})}});
    e.push_back({.name = "TLineDataForm", .openers = {Click("MU8")}, .serves = {"MU8"}});
    e.push_back({.name = "TMutualDataForm", .openers = {Button("MutualBut")}, .owner = "TLineDataForm"});
    // A scenario value typed in one unit shows in the other and in the load's other quantities.
    e.push_back({.name = "TScenarioForm", .openers = {Button("ScenBut", "Ld1")}, .owner = "TGridForm",
                 .changesOthers = "the scenarios of every load",
                 .workedOut = {Together({"QTableWidget#ParamGrid@0", "QTableWidget#LoadGrid@0"}),
                               ModeButtonsFill("QTableWidget#LoadGrid@0")}});
    e.push_back({.name = "TDmgCurveForm", .openers = {Button("CurveBut;UserBut", "T1")}, .owner = "TGridForm"});
    e.push_back({.name = "TPuForm",
                 .openers = {Menu("PerUnitMenu"), Button("PuCalcBut"), From("TTrLineForm", Button("puCalcBut"))},
                 .owner = "TFeederForm"});
    // The double-wye bank with connected neutrals has a row more: a connection chosen (also by
    // an arrow in its group) adds or removes it.
    e.push_back({.name = "TCapForm",
                 .openers = {Menu("CapItem")},
                 .serves = {"C7"},
                 .workedOut = {{{"QToolButton#WyeBut@0", "QToolButton#DeltaBut@0", "QToolButton#Wye2But@0",
                                 "QToolButton#Wye2gBut@0"},
                                {"QTableWidget#ValueGrid@0"}}}});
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
                 .fillWrites = "currents not above 0 become 1; the ratio is worked out from them",
                 // A key in the primary, the secondary or the connection works the ratio out again.
                 .keyRewrites = {{"QTableWidget#ParamGrid@0|0,1", {}, {"QTableWidget#ParamGrid@0|3,1"}},
                                 {"QTableWidget#ParamGrid@0|1,1", {}, {"QTableWidget#ParamGrid@0|3,1"}},
                                 {"QTableWidget#ParamGrid@0|2,1", {}, {"QTableWidget#ParamGrid@0|3,1"}}}});
    e.push_back({.name = "TSummingForm",
                 .openers = {Click("SCT")},
                 .serves = {"SCT", "CT8", "CTO1"},
                 .picks = {"CT8", "CTO1"},
                 .ok = "OKbut",
                 .cancel = "CancelBut",
                 .apply = "ApplyBut",
                 .owner = "TCTForm",
                 .fillWrites = "its nameplate's currents not above 0 become 1; the ratio is worked out from them"});
    e.push_back({.name = "TPQForm",
                 .openers = {Click("PGQ"), Click("EM")},
                 .serves = {"PGQ", "EM"},
                 .keyRewrites = SettingsGridRewrites(3)});
    // The relay's information line shows in both information memos: a key in either copies it
    // into the other.
    e.push_back({.name = "TRecloserForm",
                 .openers = {Click("RC"), Click("UD")},
                 .serves = {"RC", "UD"},
                 .workedOut = {{{"QPlainTextEdit#InfoMemo@0"}, {"TCharForm|QPlainTextEdit#InfoMemo@0"}}},
                 .keyRewrites = SettingsGridRewrites(6)});
    e.push_back({.name = "TCopyGroupForm",
                 .openers = {Item("Copy"), From("TRecloserForm", Item("Copy")), From("TDistrel", Item("Copy")),
                             From("TPolyRel", Item("Copy"))},
                 .owner = "TPQForm",
                 .changesOthers = "the groups copied to other relays"});
    e.push_back({.name = "TConditionForm",
                 .openers = {Item("Group1 conditions"), From("TRecloserForm", Item("Group 1 conditions")),
                             From("TDistrel", Item("Group 1 conditions")), From("TPolyRel", Item("Group 1 conditions"))},
                 .serves = {"S1", "S2"},
                 .picks = {"S1", "S2"},
                 .owner = "TPQForm"});
    e.push_back({.name = "TPQHelpForm", .openers = {Item("Help")}, .owner = "TPQForm", .keyRewrites = {HelpGroupKeys()}});
    e.push_back({.name = "TCharForm",
                 .openers = {Cell("Curve", "UD")},
                 .owner = "TRecloserForm",
                 .workedOut = {{{"QPlainTextEdit#InfoMemo@0"}, {"TRecloserForm|QPlainTextEdit#InfoMemo@0"}}}});
    // It fills the table open in its owner, the relay's: a folder or file chosen (an arrow key
    // released on it chooses it too) zero-fills and applies the table, a curve fills it. A
    // folder chosen lists its files and empties the curve list; a file chosen lists its curves.
    e.push_back({.name = "TFuseForm",
                 .openers = {Button("MoreBut")},
                 .owner = "TCharForm",
                 .workedOut = {Together({"QTreeWidget#DirectoryTree@0", "QTreeWidget#FileTree@0", "QTableWidget#CurveGrid@0"})}});
    e.push_back({.name = "TEquationForm", .openers = {Menu("EquationItem")}});
    e.push_back({.name = "TEquationMenuForm", .openers = {Button("ShapeBut")}, .owner = "TEquationForm"});
    // The distance windows.
    // The relay's title and notes are stored as they are typed.
    e.push_back({.name = "TDistrel",
                 .openers = {Click("MHO")},
                 .serves = {"MHO", "L7", "T1"},
                 .keyStores = {"TitleEdit", "CopyMemo"},
                 .lists = GridTexts});
    // A key in a reactance row shows its inductance, and an inductance typed rewrites that row.
    e.push_back({.name = "TPolyRel",
                 .openers = {Click("POL")},
                 .serves = {"POL", "L7", "T1"},
                 .workedOut = {Together({"QTableWidget#PolyGrid@0", "QLineEdit#HenryEdit@0"})},
                 .keyStores = {"TitleEdit", "CopyMemo"},
                 .lists = GridTexts});
    // A key in resistance or reactance rewrites magnitude and angle, and the other way round.
    e.push_back({.name = "TImpedanceForm",
                 .openers = {Item("Marker/Point"), From("TPolyRel", Item("Marker/Point"))},
                 .owner = "TDistrel",
                 .workedOut = {Together({"QLineEdit@1", "QLineEdit@2", "QLineEdit@3", "QLineEdit@4"})},
                 .lists = GridTexts});
    // A key in the resistance row blanks the reactance, and the other way round.
    e.push_back({.name = "TRXLineForm",
                 .openers = {Item("Marker/Line"), From("TPolyRel", Item("Marker/Line"))},
                 .owner = "TDistrel",
                 .workedOut = {Together({"QLineEdit@1", "QLineEdit@2"})},
                 .lists = GridTexts});
    e.push_back({.name = "PolygonRelayHelp", .openers = {Item("Help"), From("TDistrel", Item("Help"))}, .owner = "TPolyRel"});
    // The time-current chart and its windows.
    e.push_back({.name = "TRelayCurr",
                 .openers = {Click("RO2"), Click("R8")},
                 .serves = {"RO2", "RO3", "R8", "PGQ"},
                 .keepsInTransformer = true,
                 .results = withFault,
                 .lists = GridTexts});
    e.push_back({.name = "TMarkerForm", .openers = {Item("Markers/Points")}, .owner = "TRelayCurr", .results = withFault,
                 .lists = GridTexts});
    // Choosing a current or a time line sets the value and its range to those of that kind.
    e.push_back({.name = "TLineForm",
                 .openers = {Item("Markers/Lines")},
                 .owner = "TRelayCurr",
                 .workedOut = {{{"QRadioButton#CurrBut@0", "QRadioButton#TimeBut@0"},
                                {"QLineEdit@1", "QLineEdit@3", "QLineEdit@4"}}},
                 .results = withFault,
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
    const std::vector<WorkedOut> showBoxOfCell = {{{"QTableWidget@0", "QTableWidget@1"}, {"QCheckBox#ShowBox@0"}}};
    e.push_back({.name = "TCurrPhasorForm", .openers = {Menu("CurrPhasorBut"), From("TReportForm", Menu("CurrPhasorBut"))},
                 .serves = {"CT8", "CTO1"}, .workedOut = showBoxOfCell, .results = withFault});
    e.push_back({.name = "TVoltPhasorForm", .openers = {Menu("VoltPhasorBut"), From("TReportForm", Menu("VoltPhasorBut"))},
                 .serves = {"B1", "BX"}, .workedOut = showBoxOfCell, .results = withFault});
    e.push_back({.name = "TCompPhasorForm", .openers = {Menu("CompPhasorBut"), From("TReportForm", Menu("CompPhasorBut"))},
                 .serves = {"T1", "T2"}, .workedOut = showBoxOfCell, .results = withFault});
    e.push_back({.name = "TAllShortForm", .openers = {Menu("AllShortItem")}});
    // A fault line chosen in either list clears the other and moves the fault marker onto it;
    // a coupled line chosen shows and presses its section buttons.
    std::vector<std::string> faultLine = {"QComboBox#FaultBox@0", "QComboBox#Fault2Box@0", "QLineEdit#FaultEdit@0",
                                          "QLineEdit#TestEdit@0"};
    for (int k = 1; k <= 8; ++k) faultLine.push_back("QToolButton#Sect" + std::to_string(k) + "But@0");
    e.push_back({.name = "TRelayCalcForm",
                 .openers = {Menu("RelayCalcItem")},
                 .serves = {"CT8", "SC9"},
                 .movesType = "Short Circuit",
                 .workedOut = {{{"QComboBox#FaultBox@0", "QComboBox#Fault2Box@0"}, faultLine}}});
    // The main window's other windows.
    e.push_back({.name = "TUnitsForm", .openers = {Menu("UnitsMenu")}});
    e.push_back({.name = "TLabelForm", .openers = {Menu("LabelItem")}, .changesOthers = "the labels shown"});
    e.push_back({.name = "TNoteForm", .openers = {Menu("NoteBlockItem")}});
    e.push_back({.name = "TDiagramForm", .openers = {Menu("DiagrMenu")}});
    e.push_back({.name = "TDrawMenuForm", .openers = {Menu("GraphBut"), From("TDiagramForm", Menu("GraphBut"))}});
    e.push_back({.name = "TLocateForm", .openers = {Menu("BreakerBut")}});
    // The open breakers drawn as symbols show in the find and search windows beside it.
    e.push_back({.name = "TFindForm", .openers = {Menu("BreakerBut")}, .owner = "TLocateForm"});
    e.push_back({.name = "TSearchForm", .openers = {Menu("BreakerBut")}, .owner = "TLocateForm"});
    e.push_back({.name = "HelpWindow", .openers = {Menu("HelpContentsItem")}});
    e.push_back({.name = "HelpNoteMemo",
                 .openers = {Button("HelpBut"), From("TCTForm", Button("HintBut"))},
                 .owner = "TTrLineForm",
                 .note = true});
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
  const std::string by = via.empty() ? "" : " (owner by " + via + ")";
  const std::string owners = owner.empty() ? "owner's " : owner + "'s ";
  std::string steps = target;
  switch (how) {
    case How::Component:
      steps = "click " + target;
      break;
    case How::MainMenu:
      steps = "main " + target;
      break;
    case How::OwnerButton:
      steps = owners + target + by;
      break;
    case How::OwnerMenu:
      steps = owners + "menu " + target + by;
      break;
    case How::OwnerCell:
      steps = owners + "row " + target + by;
      break;
  }
  const bool ownerFirst = !owner.empty() && (how == How::Component || how == How::MainMenu);
  return (down.empty() ? "" : "main " + down + " down, ") + (ownerFirst ? owner + " shown" + by + ", " : "") + steps;
}

std::span<const WindowEntry> WindowCatalogue() { return Entries(); }

std::vector<std::string> RewrittenBy(const WindowEntry& entry, std::string_view in, std::string_view key) {
  std::vector<std::string> ids;
  for (const KeyRewrite& rewrite : entry.keyRewrites)
    if (rewrite.in == in && (rewrite.keys.empty() || std::ranges::find(rewrite.keys, key) != rewrite.keys.end()))
      ids.insert(ids.end(), rewrite.rewrites.begin(), rewrite.rewrites.end());
  return ids;
}

const WindowEntry* FindEntry(std::string_view name) {
  for (const WindowEntry& e : Entries())
    if (e.name == name) return &e;
  return nullptr;
}

QWidget* EntryWindow(ProgramSession& session, const WindowEntry& entry) {
  if (QWidget* shown = ShownNamed(session, entry.name)) return shown;
  return Named(session, entry.name);
}

const std::string& OwnerName(const WindowEntry& entry, const Opener& opener) {
  return opener.owner.empty() ? entry.owner : opener.owner;
}

QWidget* OwnerWindow(ProgramSession& session, const WindowEntry& entry, const Opener& opener) {
  const WindowEntry* owner = FindEntry(OwnerName(entry, opener));
  return owner == nullptr ? &session.Main() : EntryWindow(session, *owner);
}

QWidget* OpenWindow(ProgramSession& session, const WindowEntry& entry, const Opener& opener) {
  Tpelmoo& main = session.Main();
  if (!opener.down.empty() && !session.PutDown(opener.down)) return nullptr;
  // Its owner shown, opened by the component `via` or by its own first opener.
  const auto shownOwner = [&]() -> QWidget* {
    const WindowEntry* ownerEntry = FindEntry(OwnerName(entry, opener));
    if (ownerEntry == nullptr || ownerEntry->openers.empty()) return nullptr;
    if (QWidget* shown = ShownNamed(session, ownerEntry->name)) return shown;
    return OpenWindow(session, *ownerEntry,
                      opener.via.empty() ? ownerEntry->openers.front() : Opener{How::Component, opener.via});
  };
  if (!opener.owner.empty() && (opener.how == How::Component || opener.how == How::MainMenu) && shownOwner() == nullptr)
    return nullptr;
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
      QWidget* owner = shownOwner();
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
