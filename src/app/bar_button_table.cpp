/*
 * Keeps the start data of the tool bars' plain buttons in one constant array built at compile
 * time, and hands it out as a span over the rows or as a single row looked up by enumeration
 * value. Two constexpr builders make the rows, one for plain and one for checkable buttons, so a
 * row states just what differs from the defaults of BarButtonEntry. The lookup indexes the array
 * without searching, so a static_assert ties the order and number of the rows to the enumeration.
 * Nothing here changes at run time, so calls may come in any order.
 */
#include "app/bar_button_table.h"

#include <cstddef>
#include <iterator>

namespace netprot {

namespace {

// A row without a `shares` argument, such as Undo, gets MenuCommand::None. The texts are views of
// string literals, which live as long as the program, so entries can hold them without owning
// them.
constexpr BarButtonEntry PlainBarButton(BarButton button, std::string_view name, std::string_view caption,
                                        std::string_view hint, MenuCommand shares = MenuCommand::None) {
  // `enabled` is not set by either builder, so each row has the default EnabledRule::Always.
  // Designated initializers must follow the declaration order of BarButtonEntry; moving a field
  // there means moving it here too.
  return {.button = button, .objectName = name, .caption = caption, .hint = hint, .shares = shares};
}
// Takes no menu command, so a checkable button's `shares` stays None; a row that needs both has to
// be given another parameter here.
constexpr BarButtonEntry ToggleBarButton(BarButton button, std::string_view name, std::string_view caption,
                                         std::string_view hint) {
  return {.button = button, .objectName = name, .caption = caption, .hint = hint, .checkable = true};
}

// clang-format off
constexpr BarButtonEntry kButtons[] = {
  PlainBarButton(BarButton::Open, "OpenBut", "Open", "Load diagram from file", MenuCommand::OpenFile),
  PlainBarButton(BarButton::Save, "SaveBut", "Save", "Save diagram to file", MenuCommand::SaveFileAs),
  PlainBarButton(BarButton::Clear, "DeleteBut", "Clear", "delete diagram", MenuCommand::ClearDiagram),
  // Undo also counts how long it is held; copy and cut run on the release.
  PlainBarButton(BarButton::Undo, "UndoBut", "Undo", ""),
  PlainBarButton(BarButton::Redo, "RedoBut", "Redo", "", MenuCommand::Redo),
  PlainBarButton(BarButton::Copy, "CopyBut", "copy", "Copy marked part of diagram to (local) clipboard"),
  PlainBarButton(BarButton::Cut, "CutBut", "cut", "Cut selected component(s) to local clipboard"),
  PlainBarButton(BarButton::Paste, "PasteBut", "paste", "Paste to diagram from (local) clipboard", MenuCommand::Paste),
  PlainBarButton(BarButton::ExportPicture, "WmfBut", "W", "Save the schema as a vector picture "),
  PlainBarButton(BarButton::SaveResults, "FileBut", "F", "Save results to a temp. file"),
  PlainBarButton(BarButton::SelectAll, "PanBut", "all", "Select all"),

  PlainBarButton(BarButton::UnbalancedLoads, "UnbalBut", "U", ""),

  ToggleBarButton(BarButton::IecMethod, "IECBut", "IEC", "superposition (dynamical) or IEC 60909"),
  ToggleBarButton(BarButton::InitialState, "InitialStateBut", "calculate initial st.", "Calculate also the initial state. Click to change"),
  PlainBarButton(BarButton::FinalTime, "FinalTimeBut", "10s", "final time in fault calculations"),
  ToggleBarButton(BarButton::IdealTransformer, "IdealTrBut", "tr", "ideal transformer"),
  ToggleBarButton(BarButton::Milliohms, "mOhmBut", "m", "sequence impedances in milliohms"),
  PlainBarButton(BarButton::Phase, "PhaseBut", "a", "display data of phase  a  or  b  or  c"),
  // Their captions and hints follow the display's state.
  PlainBarButton(BarButton::Voltage, "VoltBut", "", ""),
  ToggleBarButton(BarButton::BusVoltages, "BusBut", "", "show bus voltages"),
  ToggleBarButton(BarButton::PolarOrRectangular, "RIbut", "", ""),
  ToggleBarButton(BarButton::CurrentPhasors, "CurrPhasorBut", "I\u2220", "Show phasors of current transformers"),
  ToggleBarButton(BarButton::VoltagePhasors, "VoltPhasorBut", "V\u2220", "Show voltage phasors of buses"),
  ToggleBarButton(BarButton::TransformerPhasors, "CompPhasorBut", "T\u2220", "show phasors of transformer currents"),
  ToggleBarButton(BarButton::ResultBoxes, "ResBut", "R", "do not show result boxes"),
  ToggleBarButton(BarButton::RelayTimes, "TimeBut", "t", "Do not show the activation times of relays"),
  ToggleBarButton(BarButton::DistanceImpedance, "DistanceBut", "Z", "Hide distance relay impedance"),
  ToggleBarButton(BarButton::ShownQuantity, "ShowCurrBut", "", "Show currents, powers, or power factors"),
  ToggleBarButton(BarButton::ComponentMenu, "HideBut", "M", "hide the component menu"),
  PlainBarButton(BarButton::ParameterGroups, "ParamGroupBut", "G", "Auto change of paramgroup of relays"),
  PlainBarButton(BarButton::CloseBreakers, "CloseBut", "C", "close all breakers"),
  ToggleBarButton(BarButton::OpenBreakers, "BreakerBut", "B", "Show list of open breakers"),
  PlainBarButton(BarButton::ZeroVoltage, "ZeroVoltBut", "+-", "Use + - seq. for distance relays at 0 Volt"),
  PlainBarButton(BarButton::DistanceEquation, "DistRelBut", "auto", "select equation for distance relays"),
  ToggleBarButton(BarButton::Texts, "TextBut", "T", "Do not show the texts"),
  ToggleBarButton(BarButton::Labels, "HideLabelBut", "L", "Hide component labels (SEE Options!)"),
  PlainBarButton(BarButton::NumberNodes, "NodeBut", "N", "number the nodes"),
  ToggleBarButton(BarButton::RelayCharacteristics, "RelCharBut", "", "Show char. of all clicked relays"),
  ToggleBarButton(BarButton::DistanceGraphs, "DistRelayBut", "D", "Hide distance relay graphs"),
  ToggleBarButton(BarButton::Graphics, "GraphBut", "G", "show menu for graphical elements"),
  // Tells whether the program's own main window is found by its class and caption.
  PlainBarButton(BarButton::WindowSearch, "HandleBut", "H", ""),
};
// clang-format on

// BarButtonOf reads the entry at the button's place.
static_assert([] {
  // Each row must stand at its enumerator's value: Open at 0, Save at 1, Clear at 2. With the Copy
  // row (5) put before Redo, the loop would meet 5 at place 4 and the build would stop.
  for (std::size_t i = 0; i < std::size(kButtons); ++i)
    if (static_cast<std::size_t>(kButtons[i].button) != i) return false;
  // The loop alone would accept a table that lacks its last rows. The expected count is taken from
  // WindowSearch, so a new enumerator goes before it, or the constant in the header must name the
  // new last one.
  return std::size(kButtons) == kBarButtonCount;
}());

}  // namespace

std::span<const BarButtonEntry> BarButtonTable() { return kButtons; }

// There is no range check: `button` must be a real enumerator, not an integer cast from outside
// the range. The reference is to the constant array and stays valid for the whole run.
const BarButtonEntry& BarButtonOf(BarButton button) { return kButtons[static_cast<std::size_t>(button)]; }

}  // namespace netprot
