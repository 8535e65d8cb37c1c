#pragma once

#include <span>

#include "model/component/comp_handle.h"
#include "numeric/complex.h"

namespace netprot {

// One line of the coordination's line path, in upstream-to-downstream order: the line
// ("Transmission line/km" or "Mutual impedance"), its number inside a mutual (-1 for a
// plain line), the pins and nodes it is walked from and to, and whether that runs from its
// pin b to its pin a.
struct PathLine {
  CompHandle line = nullptr;
  int lineNumber = -1;
  int startPin = 1;
  int endPin = 2;
  int startNode = 0;
  int endNode = 0;
  bool reversed = false;
  // The fault line index of the line: its number in a mutual, else 1.
  int Index() const { return lineNumber > 0 ? lineNumber : 1; }
};

// Where one evaluation puts the fault: on the line's middle node at the relative position
// (node 0), or on a network node of the path; with the pre-fault selector (0 end 1,
// 1 interpolated, 2 end 2) and, on a path, the path line whose end voltages apply.
struct FaultPlace {
  CompHandle line = nullptr;
  int lineIndex = 1;
  float position = 0.5f;
  int node = 0;
  int selector = 1;
  int pathLine = -1;
};

// The magnitudes of the coordinated and of the calculated relay's current for one fault.
struct PairCurrents {
  float coordinated = 0.0f;
  float calculated = 0.0f;
};

// One fault calculation of the coordination with the fault at a place. The searches are
// written against it, so that they run on the network or on a function of the position.
class FaultEvaluator {
 public:
  virtual ~FaultEvaluator() = default;
  // The pre-fault state, then the end voltages of the state's fault line (empty path) or
  // of every path line. False when no pre-fault state could be had.
  virtual bool Prepare(std::span<const PathLine> path) = 0;
  virtual PairCurrents Evaluate(const FaultPlace& place) = 0;
  // The diagram's fault impedance.
  virtual TComplex FaultImpedance() const = 0;
  virtual void SetFaultImpedance(const TComplex& z) = 0;
  // The path search found its line: the fault marker joins the line's middle; the node
  // it sits on (0 when unknown).
  virtual int MarkerOnLineMiddle(const PathLine& line) = 0;
  // A search ended: the diagram shows the results of the last evaluation in full.
  virtual void Finish() = 0;
};

}  // namespace netprot
