/*
 * Looks for in-use transformers and synchronous machines whose rated data cannot support the
 * impedance correction, and words a message for the first one found. The public function decides
 * whether the check applies and walks the components; Problem picks the ratings to test by
 * component name and answers with an empty string when there is nothing to report.
 */
#include "calc/iec_correction_data.h"

#include "model/component/component.h"
#include "model/diagram/diagram.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "solver/equation_blocks.h"
#include "solver/in_use_components.h"
#include "solver/solve_context.h"

namespace netprot {

namespace {

bool Positive(float value) { return value > 0.0f; }  // false for a value that is not a number

// Why the component's correction factor would mean nothing; empty when it would not.
std::string Problem(const TComp& c) {
  const std::string& name = c.GetName();
  bool usable = true;
  if (const TwoWindingSlots* slots = TwoWindingSlotsOf(name)) {
    usable = Positive(c.GetPar(slots->ratedPower));
  } else if (name == kThreeWindingTransformer) {
    usable = Positive(c.GetPar(ThreeWindingPar::VAp));
  } else if (name == kGenerator) {
    // The power tested is that of the whole parallel group, so a count of zero fails as well.
    usable = Positive(c.GetPar(GeneratorPar::Vn)) && Positive(c.GetPar(GeneratorPar::VAn) * ParallelCount(c));
  } else if (name == kSynchMotor) {
    usable = Positive(c.GetPar(SynchMotorPar::Vn)) && Positive(c.GetPar(SynchMotorPar::VAn));
  } else {
    return {};
  }
  if (usable) return {};
  const bool transformer = name != kGenerator && name != kSynchMotor;
  return c.GetLabel().Caption() + (transformer ? ": rated power" : ": rated voltage and power") +
         " must be positive for the IEC 60909 correction factor";
}

}  // namespace

std::optional<std::string> IecCorrectionDataProblem(TCompSet& diagram) {
  const SolveContext context = SolveContextOf(diagram);
  if (!context.iecImpedanceCorrection || context.SequenceImpedances()) return std::nullopt;
  std::optional<std::string> problem;
  ForEachInUse(diagram, [&problem](TComp& c) {
    // The walk is not broken off here; later components are skipped so that the first message
    // stays.
    if (problem) return;
    if (std::string why = Problem(c); !why.empty()) problem = std::move(why);
  });
  return problem;
}

}  // namespace netprot
