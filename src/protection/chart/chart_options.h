#pragma once

#include "protection/chart/fault_marks.h"

namespace netprot {

// The chart window's options that change what the chart draws.
struct ChartOptions {
  bool showAmperes = false;       // "Show &Ampers"
  bool drawFullCurve = false;     // "&Draw Full Curve"
  bool drawVerticalLine = false;  // "Draw vertical line (def.time only)"
  bool transformCurrent = true;   // "Transform Current Param with Voltage"
  bool showParamGroup = false;    // "Show &Param.Group"
  bool hideNumbers = false;       // "Hide &numbers"
  bool showSpots = true;          // "Show prefault current etc"
  bool showNote = true;           // "Show note"
  bool showCurrents = false;      // "&Currents": the currents of a fault over time as lines
  bool phaseBox = true;           // the curve boxes "phase", "residual", "neg.seq"
  bool residualBox = true;
  bool negSeqBox = true;
  bool combined = false;                    // the main window's relay-chart button is down
  EditionPlane plane = EditionPlane::None;  // "EDITION PLANE", while combined
  bool deltaView = false;                   // the "D" button: the CT's connection currents
  int finalTimeDecade = 1;                  // the diagram's final-time decade (1: 10 s)
};

}  // namespace netprot
