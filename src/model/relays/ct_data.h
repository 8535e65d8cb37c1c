#pragma once

#include "numeric/complex.h"

namespace netprot {

class TComp;

// Three phase values a, b, c.
struct PhaseCurrents {
  TComplex a;
  TComplex b;
  TComplex c;
};

// What a current transformer tells the relays behind it: its nameplate and how the relay
// settings are entered. Connection 0 star, 1 delta a-b, 2 delta a-c; setting mode 0
// primary amperes, 1 secondary amperes, 2 multiples of the rated secondary current.
struct CTData {
  float ratio = 1.0f;
  float primary = 1.0f;
  float secondary = 1.0f;
  int connection = 0;
  int settingMode = 0;
};

// The transformation ratio from the rated currents: primary / secondary, the secondary
// times sqrt 3 for a delta connection (connection > 0); 0 when either current is not
// positive.
float CTRatio(float primary, float secondary, float connection);

// A "Current Transformer" or "Sum Current Transformer" from its nameplate, a "Summing
// Current Transformer" from its own (shifted) one; any other component 1, 1, 1, star,
// primary amperes. Currents not positive read 1; a connection or mode outside 0..2 reads
// 0. The ratio is `CTRatio` of those currents and connection, never the stored ratio
// parameter.
CTData GetCTData(const TComp& currentTransformer);
// The data of the relay's linked current transformer; a relay without one sees primary
// amperes through ratio 1.
CTData GetFeedingCTData(const TComp& relay);
// The factor from the relay's setting unit to primary amperes: 1, the ratio, or ratio x
// rated secondary current by setting mode; 1 without a relay.
float SettingToPrimaryFactor(const TComp* relay);

// Line-to-line differences for the delta connections (a-b: Ia - Ib, Ib - Ic, Ic - Ia;
// a-c: Ia - Ic, Ib - Ia, Ic - Ib), the phases themselves for a star, scaled into the
// setting unit (1 / ratio for mode 1, 1 / (ratio x secondary) for mode 2) and, with
// `withRoot3`, divided by sqrt 3 so that a balanced fault looks the same either way.
PhaseCurrents CTConnectionCurrents(const PhaseCurrents& primary, const CTData& data, bool withRoot3);
// The currents the relays behind the transformer compare with their settings: in primary
// amperes (mode 0) the primary currents as they are, else through the connection in the
// setting unit.
PhaseCurrents CTSecondaryCurrents(const PhaseCurrents& primary, const CTData& data);

}  // namespace netprot
