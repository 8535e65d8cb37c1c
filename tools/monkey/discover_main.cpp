/*
 * Runs the program on the generated diagram and prints what it finds: components, calculation
 * results, and the windows that clicks and menu items open. One ProgramSession serves all the
 * passes, and the probing passes call Reset before each probe, so that windows left by one are
 * closed before the next. The results pass runs first; MONKEY_QUICK ends the run before it, and
 * MONKEY_LIST ends it after printing the window catalogue. With neither set, the component clicks
 * and then the menu items follow.
 */
#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <QPixmap>
#include <QTableWidget>

#include <cstdio>
#include <set>
#include <string>

#include "app/qt/main_window.h"
#include "model/component/component.h"
#include "model/component/component_label.h"
#include "model/diagram/diagram.h"
#include "platform/qt/program_font.h"
#include "model/diagram/locate_listing.h"
#include "program_session.h"
#include "window_catalogue.h"
#include "controls.h"
#include "screen_setup.h"

using namespace netprot;
using namespace netprot::monkey;

// Visible top-level widgets except the main window, each as " class#name". The callers settle the
// session first, so that windows still opening are counted.
static std::string Shown(ProgramSession& s) {
  std::string out;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &s.Main() && w->isVisible())
      out += std::string(" ") + w->metaObject()->className() + "#" + w->objectName().toStdString();
  return out;
}

int main(int argc, char** argv) {
  QTemporaryDir screenDir;
  // Comes before the QApplication, whose constructor picks the platform and its screens. The
  // folder is declared before the application and so outlives it.
  UseDriverScreen(screenDir);
  QApplication app(argc, argv);
  UseProgramFont();
  std::printf("screen %d x %d\n", QApplication::primaryScreen()->geometry().width(),
              QApplication::primaryScreen()->geometry().height());
  QTemporaryDir dir;
  // Writes the diagram through a session of its own, which has ended before the one below starts.
  // The file lies in `dir`, which must outlive `s`, because Reset may open the file again.
  const auto file = EveryKindDiagram(std::filesystem::path(NETPROT_TEST_DATA) / "golden/every_equation_kind.sld",
                                     dir.path().toStdString());
  std::printf("diagram %s\n", file.string().c_str());
  ProgramSession s(file);
  std::printf("components %zu asked %zu\n", s.Diagram().Lists().components.size(), s.Dialogs().asked.size());
  s.Reset(ResultsShown::ThreePhase);
  s.Main().grab().save("/tmp/monkey/main.png");
  // Reset closes open windows before it reads the diagram again, so a locate window visible here
  // was shown during or after that reading.
  if (auto* locate = s.Main().findChild<QWidget*>("TLocateForm"); locate != nullptr && locate->isVisible()) {
    locate->grab().save("/tmp/monkey/locate.png");
    auto* grid = locate->findChild<QTableWidget*>();
    for (int r = 0; grid != nullptr && r < grid->rowCount(); ++r)
      std::printf("locate row %d: %s\n", r, grid->item(r, 1) ? grid->item(r, 1)->text().toStdString().c_str() : "");
  }
  {
    const LocateListing listing = s.Diagram().CheckWiresOnComponents();
    for (const LocateRow& row : listing.locate.rows)
      std::printf("listed %s %s at %d,%d\n", row.label.c_str(), row.component->GetName().c_str(),
                  row.component->Left(), row.component->Top());
  }
  for (TComp* c : s.Diagram().Lists().components)
    if (c->GetLabel().Caption().empty() || c->GetLabel().Caption() == "?")
      std::printf("unlabelled %s at %d,%d\n", c->GetName().c_str(), c->Left(), c->Top());
  if (qEnvironmentVariableIsSet("MONKEY_QUICK")) return 0;
  for (auto r : kAllResults) {
    const bool ok = s.Reset(r);
    std::printf("results %s: %d print %s asked:", ResultsName(r), ok, s.ResultsPrint().c_str());
    for (auto& a : s.Dialogs().asked) std::printf(" [%s]", a.c_str());
    // Cleared so that each line carries the questions of its own calculation; the first line also
    // holds those asked since the session started.
    s.Dialogs().asked.clear();
    std::printf("\n");
  }
  if (qEnvironmentVariableIsSet("MONKEY_LIST")) {
    for (const WindowEntry& entry : WindowCatalogue()) {
      for (const Opener& opener : entry.openers) {
        s.Reset(ResultsShown::ThreePhase);
        QWidget* w = OpenWindow(s, entry, opener);
        // The next opener is tried when this one gives no window; the `break` below stops at the
        // first that works, so a window's controls are listed once.
        if (w == nullptr) { std::printf("== %s by %s: none\n", entry.name.c_str(), opener.Text().c_str()); continue; }
        std::printf("== %s by %s: %s '%s'\n", entry.name.c_str(), opener.Text().c_str(), w->metaObject()->className(), w->windowTitle().toStdString().c_str());
        std::string line;
        for (QWidget* c : Controls(*w)) line += " " + ControlId(*w, *c) + (qobject_cast<QAbstractButton*>(c) ? "'" + qobject_cast<QAbstractButton*>(c)->text().toStdString() + "'" : "");
        std::printf("  controls:%s\n", line.c_str());
        line.clear();
        for (const std::string& m : MenuItems(*w)) line += " [" + m + "]";
        std::printf("  menus:%s\n", line.c_str());
        break;
      }
    }
    return 0;
  }
  std::set<std::string> types;
  std::vector<std::string> labels;
  // The first component of each type name stands for its type. Text keys are kept instead of
  // pointers because Reset may open the diagram again; each key is looked up afresh after it.
  for (TComp* c : s.Diagram().Lists().components)
    if (types.insert(c->GetName()).second) labels.push_back(c->GetLabel().Caption() + "|" + c->GetName());
  for (auto r : {ResultsShown::None, ResultsShown::ThreePhase}) {
    for (const std::string& l : labels) {
      s.Reset(r);
      const std::string label = l.substr(0, l.find('|'));
      TComp* c = nullptr;
      for (TComp* k : s.Diagram().Lists().components)
        if (k->GetLabel().Caption() + "|" + k->GetName() == l) c = k;
      if (c == nullptr) continue;
      // Records taken on both sides of the click show whether it altered component data. Only
      // components present in both are compared.
      const auto before = s.Records();
      s.Click(*c);
      s.Settle(false);
      const auto after = s.Records();
      for (const auto& [id, text] : before)
        if (after.count(id) && after.at(id) != text)
          std::printf("  changed %s:\n%s---\n%s\n", id.c_str(), text.c_str(), after.at(id).c_str());
      std::printf("%s click %s (%d,%d %dx%d):%s\n", ResultsName(r), l.c_str(), c->Left(), c->Top(), c->Width(),
                  c->Height(), Shown(s).c_str());
    }
  }
  for (const char* item : {"UnitsMenu", "LabelItem", "RelayItem", "ParamWindowItem", "PerUnitMenu", "DiagrMenu",
                           "ParamView", "RelayParItem", "AdvFilterItem", "CalculatorItem", "k0Item", "EquationItem",
                           "ImpedCalcItem", "CapItem", "LoadItem", "RelayCalcItem", "ReportMenu", "AllShortItem",
                           "NodeItem", "OverlapItem", "HelpContentsItem", "AboutItem", "PrinterScalingFactor1",
                           "ShowItem", "NoteBlockItem", "SeqImpedItem"}) {
    s.Reset(ResultsShown::ThreePhase);
    auto* a = s.Main().findChild<QAction*>(item);
    if (a == nullptr) {
      std::printf("menu %s: none\n", item);
      continue;
    }
    // Triggers the action directly, without opening its menu. A modal dialog run inside this call
    // is answered by the session's ModalAnswerer, which polls on a timer.
    a->trigger();
    s.Settle(false);
    std::printf("menu %s:%s\n", item, Shown(s).c_str());
  }
  // The questions gathered since the results pass last cleared the list, over both the clicks and
  // the menu items.
  std::printf("asked:");
  for (auto& a : s.Dialogs().asked) std::printf(" [%s]", a.c_str());
  std::printf("\n");
  return 0;
}
