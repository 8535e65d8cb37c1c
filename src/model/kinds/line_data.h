#pragma once

namespace netprot {

class TComp;

// The impedance data of a "Transmission line/km", as entered: every reader (equations,
// decks, the impedance sum, the R-X lines, the coordination) takes them from here and
// applies its own rule for values out of range.
struct LineData {
  float r1 = 0.0f;        // series resistance, ohm/km (positive and negative sequence)
  float x1 = 0.0f;        // series reactance, ohm/km
  float r0 = 0.0f;        // zero-sequence resistance, ohm/km
  float x0 = 0.0f;        // zero-sequence reactance, ohm/km
  float b = 0.0f;         // total shunt susceptance, S/km
  float length = 0.0f;    // km
  float circuits = 0.0f;  // parallel identical lines

  // The parallel circuits when positive, else 1: what per-line impedances are divided
  // by and the susceptance multiplied by.
  float CircuitsOrOne() const { return circuits > 0.0f ? circuits : 1.0f; }
};

LineData LineDataOf(const TComp& line);

}  // namespace netprot
