#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "numeric/complex.h"

namespace netprot {

// The impedances at the fault point that the sequence-impedance command reports, in ohms.
struct SequenceImpedanceSet {
  TComplex thevenin;           // positive sequence, synchronous ("normal") reactances
  TComplex transient;          // positive sequence, transient reactances
  TComplex transientNegative;  // negative sequence, transient reactances
  TComplex z1, z2, z0;         // subtransient sequence impedances
};

// A sequence impedance from a trial: -V/I, each part below 0.0005 ohm in magnitude read as 0.
TComplex SequenceImpedanceOf(const TComplex& voltage, const TComplex& current);

// The report's lines for the output memo: the three groups with their location line, in
// milliohms (values times 1000) or ohms; angles in degrees.
std::vector<std::string> SequenceImpedanceReport(const SequenceImpedanceSet& z, std::string_view location,
                                                 bool milliOhms);

inline constexpr int kSequenceReportWidth = 440;
inline constexpr int kSequenceReportHeight = 350;

}  // namespace netprot
