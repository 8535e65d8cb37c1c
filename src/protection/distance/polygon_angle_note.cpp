/*
 * Builds the sentence that tells where a polygonal relay's drawn angles and evaluated angles part.
 * The drawn set carries flags for the angles it limited; with no flag set the note ends empty
 * before the evaluation's set is read. Otherwise the two sets are compared angle by angle as
 * formatted text.
 */
#include "protection/distance/polygon_angle_note.h"

#include <array>

#include "model/component/component.h"
#include "model/text/number_text.h"
#include "protection/distance/polygon_geometry.h"
#include "protection/distance/zone_evaluation.h"

namespace netprot {

namespace {

// "delta" is set from the vertical; both readings work with delta' = 90 - delta.
constexpr float kDeltaFromVertical = 90.0f;

std::string Degrees(float angle) { return ShortText(angle) + "\xB0"; }

}  // namespace

std::string PolygonAngleNote(const TComp& relay) {
  const PolygonShape drawn = ReadPolygonShape(relay);
  if (drawn.limitedAngles == 0) return {};
  const PolygonAngles evaluated = PolygonAnglesForEvaluation(relay);
  struct Angle {
    const char* name;
    float drawn;
    float evaluated;
  };
  // Subtracting from 90 turns delta' back into "delta": a drawn delta' of 100 is reported as -10.
  const std::array<Angle, 4> angles{{
      {"alpha", drawn.angles.alpha, evaluated.alpha},
      {"beta", drawn.angles.beta, evaluated.beta},
      {"gamma", drawn.angles.gamma, evaluated.gamma},
      {"delta", kDeltaFromVertical - drawn.angles.delta, kDeltaFromVertical - evaluated.delta},
  }};
  std::string note;
  for (const Angle& angle : angles) {
    const std::string asDrawn = Degrees(angle.drawn);
    const std::string asEvaluated = Degrees(angle.evaluated);
    // Comparing the texts leaves out differences too small for ShortText to show.
    if (asDrawn == asEvaluated) continue;
    note += note.empty() ? relay.GetLabel().Caption() + ": " : "; ";
    note += std::string(angle.name) + " drawn " + asDrawn + ", evaluated " + asEvaluated;
  }
  return note;
}

}  // namespace netprot
