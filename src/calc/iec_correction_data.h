#pragma once

#include <optional>
#include <string>

namespace netprot {

class TCompSet;

// The IEC 60909 correction factors are formed from rated data that the equations would
// otherwise take as 1 when not positive, giving a factor, and so currents, that mean
// nothing: the rated power of a transformer (K_T, also a power-station unit's K_S), and
// the rated voltage and power of a synchronous generator or motor (K_G, K_M). While the
// correction is applied (the impedance correction on, not the sequence impedances), the
// first component in use with such data gives "<label>: ..." for the message button, and
// the calculation is not made; none when all are usable.
std::optional<std::string> IecCorrectionDataProblem(TCompSet& diagram);

}  // namespace netprot
