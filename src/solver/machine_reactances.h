#pragma once

namespace netprot {

class TComp;

// The corrected standard reactances of synchronous machines. Inconsistent data never stop
// a calculation: each value is replaced as below and the machine's label goes into the
// diagram's warning list of the correction. The parameters themselves stay as entered.

// The d-axis reactances: synchronous, transient and subtransient, in ohms.
struct DAxisReactances {
  float X = 0.0f;    // Xd
  float Xt = 0.0f;   // X'd
  float Xst = 0.0f;  // X"d
};

// A synchronous motor (parameters 3, 5, 6): X"d at least 314.159e-6, X'd above X"d and Xd
// above X'd, else 1.5 times the one below.
DAxisReactances OrderReactances(TComp& motor);
// A generator: the same with every reactance first divided by the number of parallel
// units; a negative X"d becomes 0.
DAxisReactances OrderParallelReactances(TComp& generator);

// The q-axis values of a synchronous motor (parameters 11 to 14), ordered below Xd; the
// time constants default to the d-axis transient one.
struct QAxisValues {
  float Xt = 0.0f;   // X'q
  float Xst = 0.0f;  // X"q
  float Tst = 0.0f;  // T"q
  float Tt = 0.0f;   // T'q
};
// Xd <= 0 counts as 2 and Td' <= 0 as 0.2.
QAxisValues SynchMotorQAxis(TComp& motor, float Tdt, float Xd);

}  // namespace netprot
