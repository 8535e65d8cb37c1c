#pragma once

namespace netprot {

class TComp;

// The nameplate of a current transformer as the relays use it. The ratio is always derived
// from the rated currents and the connection (a delta connection takes the secondary
// current times sqrt 3); the stored ratio parameter is only a display copy.

enum class CTConnection { Wye = 0, DeltaAB = 1, DeltaAC = 2 };
// The unit relays fed by the transformer are set in.
enum class CTSettingMode { PrimaryAmperes = 0, SecondaryAmperes = 1, MultiplesOfRatedSecondary = 2 };

struct CTNameplate {
  float primary = 1.0f;    // rated primary current, A
  float secondary = 1.0f;  // rated secondary current, A
  CTConnection connection = CTConnection::Wye;
  CTSettingMode mode = CTSettingMode::PrimaryAmperes;
  float multiplier = 1.0f;

  float Ratio() const;
  // Setting unit -> primary amperes: 1, the ratio, or the ratio x the rated secondary.
  float SettingToPrimaryFactor() const;
};

// primary / secondary, the secondary times sqrt 3 for a delta connection (connection > 0);
// 0 when either current is not positive.
float CTRatio(float primary, float secondary, float connection);
// A rounded setting mode; a value outside 0..2 is mode 0.
CTSettingMode SettingModeOf(float value);
CTConnection ConnectionOf(float value);

// The nameplate of a "Current Transformer", "Sum Current Transformer" or "Summing Current
// Transformer" (whose nameplate follows its weights); currents not above 0 read 1. Any
// other component, or none, reads a wye transformer set in primary amperes.
CTNameplate ReadCTNameplate(const TComp* ct);

}  // namespace netprot
