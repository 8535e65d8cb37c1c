#pragma once

#include <array>
#include <string>

namespace netprot {

// Three texts: the phase, residual and negative-sequence element of one time set.
using CTTexts = std::array<std::string, 3>;

// A current transformer's currents at the diagram's time on show after the fault's
// inception, read from its stored time points: magnitudes and angles (degrees) of Ia, Ib,
// Ic, of their sum and of I2.
struct CTCurrents {
  std::array<float, 5> magnitude{};
  std::array<float, 5> degrees{};
};

// What the relay evaluation decided for the relays a current transformer feeds, kept in the
// transformer's results: the operating time of the phase, residual and negative-sequence
// element (0 or less: no operation; of a recloser's pair the faster one), and the texts of
// each element's time ("   0.25", "      R" against the set direction, "   ----" without
// operation) of the first set (P, G, Q; a recloser's elements 1, 3, 5) and the second
// (a recloser's elements 2, 4, 6). Empty after a calculation that evaluates no relay, as
// before the first one; the boxes and the report only read it.
struct OvercurrentOutcome {
  std::array<float, 3> times{};
  CTTexts first;
  CTTexts second;
  // Kept by every result pass and every change of the time on show, for the boxes and the
  // phasor windows.
  CTCurrents onShow;
  // The element the group evaluation found the fastest of the diagram, when it is one of the
  // relays this transformer feeds: the relay carrying its label (by ID) and the element
  // (0: none). Evaluated again alone (the chart, the transformer's window), the relay
  // keeps that element's time red.
  std::string fastestRelay;
  int fastestElement = 0;

  const CTTexts& Texts(bool secondSet) const { return secondSet ? second : first; }
};

}  // namespace netprot
