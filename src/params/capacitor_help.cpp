/*
 * Holds the calculator's help pages as constant text, one array of lines per page, and hands them
 * out as a span of captions with their lines. Nothing is built or copied at run time.
 */
#include "params/capacitor_help.h"

#include <array>

namespace netprot {

namespace {

constexpr std::array<std::string_view, 1> kClose = {"Close the help pages with the button below."};

// The size is written out: a line added without raising it does not compile, and a line removed
// without lowering it leaves an empty line at the end.
constexpr std::array<std::string_view, 9> kPurpose = {
    "The calculator gives the main quantities of a shunt capacitor bank",
    "built of equal capacitor units:",
    "- capacitance and nominal current of one unit,",
    "- capacitance and impedance of one branch (leg) of the bank,",
    "- voltage over one unit, also in percent of its nominal voltage,",
    "- line current and reactive power of one step (stage) and of the bank,",
    "- for a double wye bank whose neutrals are connected but not earthed:",
    "  the current in the neutral connection and the overvoltage on the",
    "  remaining units after some units have failed and their fuses blew."};

// A text that runs on takes an element of its own, indented to the text column: twelve terms, two
// of them continued, make 14. The columns are lined up with spaces and need a fixed-width font.
constexpr std::array<std::string_view, 14> kTerminology = {
    "unit (cap.)      one capacitor of the bank, as the maker rates it",
    "Vn               nominal voltage of one unit (V)",
    "Qn               nominal reactive power of one unit (VAR)",
    "Np               number of units in parallel in one series group",
    "Ns               number of series groups in one branch",
    "branch (leg)     the units between a line and the neutral (wye) or",
    "                 between two lines (delta)",
    "step (stage)     one switched part of the bank; all steps are equal",
    "Nstp             number of steps",
    "Vll              line-to-line voltage of the network (V)",
    "f                frequency, 50 or 60 Hz",
    "double wye       two wye halves of the bank; their neutrals are connected",
    "                 (and not earthed) or both earthed",
    "number faulted   units of one series group removed by their fuses"};

// Steps 4 and after describe the calculator's yellow flags, its stale flag and CopyFrom; a change
// of those rules has to be repeated here.
constexpr std::array<std::string_view, 11> kHow = {
    "1. Type the unit's nominal voltage and VAR and the numbers of units",
    "   in parallel and in series and of steps into the grid, and the",
    "   line-line voltage into its box.",
    "2. Choose the frequency and the connection of the bank.",
    "3. With \"double wye, neutrals connected\" type the number of faulted units.",
    "4. Press \"Calculate\". A yellow field holds an entry that is not a number",
    "   or not above 0; nothing is calculated then.",
    "The panel around \"Calculate\" turns yellow when an entry changed after",
    "the last calculation: the results shown are then those of the old entries.",
    "\"copy\" takes the voltage, power and numbers of units of a capacitor",
    "clicked in the diagram, at the diagram's frequency."};

// These lines mirror CapacitorCalculator::Calculate and have to change with it. In the last block
// f counts faulted units, while above it is the frequency. A hex escape takes in each hex digit
// that follows, so \xB2 and \xD7 need another character next, here a bracket or a space; each is
// one byte, which keeps the columns straight.
constexpr std::array<std::string_view, 27> kEquations = {
    "w    = 2 pi f",
    "Cn   = Qn / (2 pi f Vn\xB2)                capacitance of one cap.",
    "In   = Qn / Vn                         nom. current of one cap.",
    "Cb   = Cn \xD7 Np / Ns                    equiv. capacitance of one branch",
    "Zb   = (Ns / Np) / (2 pi f Cn)         impedance of one branch",
    "Id   = w Cn Np Vll / Ns                branch current of a delta bank",
    "Vd   = Vll / Ns                        voltage over one cap. of a delta bank",
    "",
    "connection        Ibr            Iph                Vcap",
    "delta             Id             Id \xD7 sqrt(3)       Vd",
    "wye               Id / sqrt(3)   Id / sqrt(3)       Vd / sqrt(3)",
    "double wye,       Id / sqrt(3)   2 \xD7 Id / sqrt(3)   Vd / sqrt(3)",
    "neutrals connected",
    "double wye,       Id / sqrt(3)   2 \xD7 Id / sqrt(3)   Vd / sqrt(3)",
    "grounded",
    "",
    "voltage over one cap. in %        = Vcap \xD7 100 / Vn",
    "total VAR of one step       Qstp  = Iph \xD7 Vll \xD7 sqrt(3)",
    "total line current of the bank    = Iph \xD7 Nstp",
    "total VAR of the bank             = Qstp \xD7 Nstp",
    "",
    "Faulted units f (double wye, neutrals connected; 0 <= f <= Np):",
    "D    = 6 Ns (Np - f) + 5 f",
    "In0  = f \xD7 Np \xD7 In \xD7 (Vll / sqrt(3)) \xD7 3 / (Ns \xD7 Vn \xD7 D)     neutral current",
    "dV   = (Vll / sqrt(3)) / (Ns \xD7 Vn) \xD7 600 Ns Np / D   (%)     overvoltage",
    "With f = 0 both show \"- - -\", with f > Np both show \"?\";",
    "the other connections show \"- - -\"."};

// Each page only points at its array above. The first page is the one whose button hides the help,
// so its place matters.
constexpr std::array<CapacitorHelpPage, 5> kPages = {
    CapacitorHelpPage{"Close", kClose},       CapacitorHelpPage{"Purpose", kPurpose},
    CapacitorHelpPage{"Terminology", kTerminology}, CapacitorHelpPage{"How?", kHow},
    CapacitorHelpPage{"Equations", kEquations}};

}  // namespace

// The pages have static storage: a caller may keep the span and frees nothing.
std::span<const CapacitorHelpPage> CapacitorHelpPages() { return kPages; }

}  // namespace netprot
