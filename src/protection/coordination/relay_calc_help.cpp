/*
 * Turns the value of a help or warning button into the lines of text for the help memo. The texts
 * are fixed tables inside one lookup function, which hands out a reference to the table that fits
 * the button. The public function copies that table behind a heading line, so its caller owns the
 * result and can change it without altering the tables. Nothing of the window's state is read or
 * written here, so the calls need no particular order.
 */
#include "protection/coordination/relay_calc_controller.h"

namespace netprot {

namespace {

// The reference stays valid after the return because the tables are static locals. All of them are
// built on the first call, whichever help is asked for, since their declarations stand before the
// switch.
const std::vector<std::string>& HelpText(CoordHelp help) {
  // Each comma-separated string is one memo line, however the source is wrapped; this table has
  // five. Dropping a comma between two strings would silently join them into one line.
  static const std::vector<std::string> kCurrent{
      "The fault is in zone C-D. Find the position of the fault",
      "so that current at the \"coordinated relay\" is equal to",
      "the \"Current setting (A)\". The resulting current at the",
      "\"calculated relay\" is shown in the box next to the",
      "\"Current setting (A)\"-box"};
  static const std::vector<std::string> kCalcRelay{
      "Define the \"calculated relay\". Either", "push the button and click the current transformer",
      "of the relay in the diagram. Or select the current", "transformer of the relay in the drop down list."};
  // Differs from the calculated relay's text in the first line alone, so a change to how a
  // transformer is picked belongs in both tables.
  static const std::vector<std::string> kCoordRelay{
      "Define the \"coordinated relay\". Either", "push the button and click the current transformer",
      "of the relay in the diagram. Or select the current", "transformer of the relay in the drop down list."};
  static const std::vector<std::string> kCalcSingle{"Use the \"calculate\"-button in this box, when the fault",
                                                    "is on a given transmission line",
                                                    "Drag the fault manually to the transmission line."};
  static const std::vector<std::string> kCalcMulti{
      "Use the \"calculate\"-button in this box, when the fault",
      "is on some transmission line between the up- and down-",
      "stream buses. The fault can initially be anywhere.",
      "The program automatically searches the position of the fault."};
  static const std::vector<std::string> kMultiZ{
      "The \"Multi Z\"-button increases the fault impedance", "until the current at the coordinated relay is equal",
      "to the value at \"Current setting (A)\". The button can",
      "be used when a solution is not otherwise found."};
  static const std::vector<std::string> kParallel{
      "When the \"====\"-button is down, the program searches",
      "for parallel paths between the up- and downstream ",
      "buses, when the \"calculate\"-button is clicked.", "The paths, if any, are marked with green squares."};
  static const std::vector<std::string> kForbidden{
      "Paths through \"forbidden\" buses are not considered,",
      "when searching for paths between up- and downstream",
      "buses. A bus becomes \"forbidden\" by clickig the ",
      "\"press and click bus\"-button first, and the bus", "after that. The \"Reset\"-button resets all buses"};
  static const std::vector<std::string> kUpDown{
      "When the \"calculate\"-button is clicked, the program", "tries to find the position of the fault between the",
      "up- and downstream buses. A bus becomes a ", "\"upstream\" or \"downstream\" bus by clickig the",
      "\"press and click bus\"-button first,", "and then the bus"};
  static const std::vector<std::string> kFaultMark{
      "When the \"calculate\"-button is clicked, the program",
      "tries to find the position of the fault between the",
      "up- and downstream buses. Red circles show the",
      "nodes where the fault has been during the search.",
      "In this way, they show the selected \"path\" between",
      "the nodes. This button hides the red circles"};
  static const std::vector<std::string> kGreenSquare{
      "The green squares show parallel paths between", "the up- and downstream buses. Clicking the",
      "square \"closes\" the path where the square is", "That is: The fault cannot be in the closed path",
      "The green reset button removes the squares"};
  // B14, TL15 and TL16 refer to the picture that `WarnButClick` switches to, so this text and that
  // picture have to change together.
  static const std::vector<std::string> kWarn{
      "Actually, \"Forbidden bus\" = Forbidden NODE", "Paths through a forbidden node are not considered",
      "when the program searches for the position of the", "fault. See the picture: If bus B14 is forbidden,",
      "then all red lines are forbidden, and the fault", "cannot be on transmission lines TL15 and TL16"};
  // Without a default label, a compiler that checks enum switches can report a newly added help
  // value that has no case.
  switch (help) {
    case CoordHelp::Current: return kCurrent;
    case CoordHelp::CalcRelay: return kCalcRelay;
    case CoordHelp::CoordRelay: return kCoordRelay;
    case CoordHelp::CalcSingle: return kCalcSingle;
    case CoordHelp::CalcMulti: return kCalcMulti;
    // Both "multi Z" buttons share one text, which speaks of neither the given line nor the path.
    case CoordHelp::SingleMultiZ:
    case CoordHelp::MultiMultiZ: return kMultiZ;
    case CoordHelp::Parallel: return kParallel;
    case CoordHelp::Forbidden: return kForbidden;
    case CoordHelp::UpDownBuses: return kUpDown;
    case CoordHelp::FaultMark: return kFaultMark;
    case CoordHelp::GreenSquare: return kGreenSquare;
    // Leaves the switch for the return below it, which also gives the function a result for a
    // value outside the enumerators.
    case CoordHelp::Warn: break;
  }
  return kWarn;
}

}  // namespace

std::vector<std::string> CoordHelpLines(CoordHelp help) {
  std::vector<std::string> lines{" ( X )"};
  const std::vector<std::string>& text = HelpText(help);
  // Appending keeps the heading as the first line: `Current` gives 1 + 5 = 6 lines, `CalcRelay` 1
  // + 4 = 5.
  lines.insert(lines.end(), text.begin(), text.end());
  return lines;
}

}  // namespace netprot
