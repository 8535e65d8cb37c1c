/*
 * Derives a sequence impedance from the voltage and current of a trial, and lays a set of such
 * impedances out as text lines. Values stay in ohms until they are printed: the report picks one
 * scale factor for all its lines and hands it to the line formatter, so a caller passes unscaled
 * impedances even for a milliohm report.
 */
#include "calc/sequence_impedance_report.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

#include "model/text/deck_number_text.h"

namespace netprot {

namespace {

constexpr float kNegligiblePart = 0.0005f;

// "  Z1 = " re "  " im "i ;" " |Z1| = " |Z| "   Ø = " angle "º".
std::string ValueLine(std::string_view name, const TComplex& z, float scale) {
  // The angle comes from the unscaled parts, since a common factor does not change it: 3 + 3i
  // gives 45 in ohms and in milliohms.
  const double degrees = std::atan2(static_cast<double>(z.im), static_cast<double>(z.re)) * 180.0 / std::numbers::pi;
  return "  " + std::string(name) + " = " + FloatToDeck6Signed(z.re * scale) + "  " + FloatToDeck6Signed(z.im * scale) +
         "i ; |" + std::string(name) + "| = " + FloatToDeck6Signed(static_cast<float>(ComplexAbs(z)) * scale) +
         "   \xD8 = " + FloatToText6Aligned(static_cast<float>(degrees)) + "\xBA";
}

}  // namespace

TComplex SequenceImpedanceOf(const TComplex& voltage, const TComplex& current) {
  TComplex z = ComplexDiv(voltage, current);
  z = {-z.re, -z.im};
  // The cut also turns a -0 left by the negation into +0. atan2 reads a zero with a negative real
  // part as 180 degrees in magnitude, not as 0.
  if (std::fabs(z.re) < kNegligiblePart) z.re = 0.0f;
  if (std::fabs(z.im) < kNegligiblePart) z.im = 0.0f;
  return z;
}

std::vector<std::string> SequenceImpedanceReport(const SequenceImpedanceSet& z, std::string_view location,
                                                 bool milliOhms) {
  const float scale = milliOhms ? 1000.0f : 1.0f;
  const std::string where = "    " + std::string(location) + (milliOhms ? " milliOhms" : " Ohms");
  struct Value {
    const char* name;
    const TComplex& z;
  };
  std::vector<std::string> lines{"(X) Sequence impedances "};
  const auto group = [&](const char* title, std::initializer_list<Value> values) {
    lines.emplace_back(title);
    lines.push_back(where);
    for (const Value& v : values) lines.push_back(ValueLine(v.name, v.z, scale));
  };
  group("Thevenin impedance ", {{"ZT", z.thevenin}});
  lines.emplace_back("- - - -");
  // The set holds one zero-sequence value, so Z0 here repeats the Z0 of the subtransient group.
  group("Thevenin transient impedance ", {{"ZT", z.transient}, {"Z2", z.transientNegative}, {"Z0", z.z0}});
  lines.emplace_back("- - - -");
  group("Sequence (subtransient) impedances ", {{"Z1", z.z1}, {"Z2", z.z2}, {"Z0", z.z0}});
  for (const char* note : {" ", "Thevenin = normal reactances used", "Th.transient = transient reactances used",
                           "Sequence = subtransient reactances used"})
    lines.emplace_back(note);
  return lines;
}

}  // namespace netprot
