#pragma once

#include <QPoint>
#include <QPointer>
#include <QTemporaryDir>
#include <QWindow>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "driver_dialogs.h"

class QWidget;

namespace netprot {
class TComp;
class TCompSet;
class Tpelmoo;
}  // namespace netprot

namespace netprot::monkey {

// The results on show when a window is driven: none, or those of one calculation.
enum class ResultsShown { None, ThreePhase, EarthFault, LoadFlow, AllBuses };
inline constexpr ResultsShown kAllResults[] = {ResultsShown::None, ResultsShown::ThreePhase, ResultsShown::EarthFault,
                                              ResultsShown::LoadFlow, ResultsShown::AllBuses};
const char* ResultsName(ResultsShown results);

// The running program, as a user starts it: the main window and every window after it in a
// program folder of its own, the main window shown with the About panel closed and the
// component menu put away, every "show param. windows" box ticked, and the diagram that
// holds every component kind open.
class ProgramSession {
 public:
  // `diagramFile`: the diagram opened at start and after every reset (`EveryKindDiagram`).
  explicit ProgramSession(std::filesystem::path diagramFile);
  ~ProgramSession();
  ProgramSession(const ProgramSession&) = delete;
  ProgramSession& operator=(const ProgramSession&) = delete;

  Tpelmoo& Main() { return *main_; }
  TCompSet& Diagram();
  // The main window has not been closed.
  bool Alive() const;
  DriverDialogs& Dialogs() { return *dialogs_; }
  ModalAnswerer& Modals() { return *modals_; }
  const std::filesystem::path& Folder() const { return folder_; }

  // Back to the state after start: every window but the main one hidden, the questions
  // answered Yes again, the diagram as it was read (read again when anything changed it),
  // and the results asked for on show. False when the program could not be brought back.
  bool Reset(ResultsShown results);
  ResultsShown Results() const { return results_; }

  // Puts the main window's toggle button down, as a user clicks it, unless it is down
  // already; the next reset raises it again. False when it is not there to click.
  bool PutDown(std::string_view buttonName);

  // The component with the label; the first component of the type (its type name).
  TComp* Labelled(std::string_view label);
  TComp* FirstOfType(std::string_view typeName);
  // A left click in the middle of the component on the diagram, as a user clicks it.
  void Click(const TComp& component);
  // A left click on the diagram at the point; like any click on it, it activates the main
  // window first when another window is the active one.
  void ClickDiagram(QPoint at);
  // Where no component lies: a click there selects nothing.
  static constexpr int kEmptyX = 700, kEmptyY = 760;

  // The program window of the class (none when not made).
  QWidget* Window(std::string_view windowClass) const;

  // Lets the program finish what a step started: waiting events, a calculation under way,
  // the keyboard handed back to a window after another closed.
  void Settle(bool windowClosed);

  // A fingerprint of every component's results, and every component's stored record by ID.
  std::string ResultsPrint();
  std::map<std::string, std::string> Records();

  // "E&xit" from the state reached: true when the program closed.
  bool Quit();

 private:
  bool OpenDiagram();
  bool Calculate(ResultsShown results);
  bool WaitForCalculation();
  void KeepPalettesInactive();

  QTemporaryDir dir_;
  std::filesystem::path folder_;
  std::filesystem::path diagramFile_;
  std::unique_ptr<DriverDialogs> dialogs_;
  std::unique_ptr<ModalAnswerer> modals_;
  std::unique_ptr<Tpelmoo> main_;
  ResultsShown results_ = ResultsShown::None;
  std::map<std::string, std::string> readRecords_;  // as the last read and calculation left them
  std::string resultsPrint_;
  std::vector<std::string> putDown_;  // the toggle buttons the next reset raises
  QPointer<QWindow> lastKeyboardWindow_;  // the last window that took the keyboard
};

// Writes, into the folder, a diagram holding every component kind of the palette, built on
// the test diagram with every equation kind (`sourceDiagram`), and returns its file.
std::filesystem::path EveryKindDiagram(const std::filesystem::path& sourceDiagram,
                                       const std::filesystem::path& folder);

}  // namespace netprot::monkey
