#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <string>
#include <vector>

#include "../calc/fault_network_fixture.h"
#include "model/kinds/lines.h"
#include "model/kinds/relays.h"
#include "model/relays/relay_ct_links.h"
#include "model/types/model_procedure_state.h"
#include "overcurrent/overcurrent_services.h"

namespace netprot::testing {

// A phasor of `magnitude` at `degrees`, rounded to singles.
inline TComplex Polar(double magnitude, double degrees) {
  const std::complex<double> z = std::polar(magnitude, degrees * 3.14159265358979 / 180.0);
  return {static_cast<float>(z.real()), static_cast<float>(z.imag())};
}

// Texts written on pictures, recorded.
class WrittenTexts final : public PictureTexts {
 public:
  struct Written {
    int x = 0;
    int y = 0;
    std::string text;
    Font font;
  };
  Size TextExtent(std::string_view, const Font&) override { return {}; }
  void TextOut(Raster&, int x, int y, std::string_view text, const Font& font, const Brush&) override {
    written.push_back({x, y, std::string(text), font});
  }
  std::string Joined() const {
    std::string all;
    for (const Written& w : written) all += w.text;
    return all;
  }
  std::vector<Written> written;
};

// A 20 kV feeder on bus B1 feeds a line through a current transformer to bus B2; relays
// hang on the transformer's secondary terminal. The overcurrent protection serves the
// diagram's result passes.
class RelayNetwork : public FaultNetwork {
 public:
  RelayNetwork() {
    diagram.ModelProcedures().SetPictureTexts(&texts);
    Bus("B1", 0, 256, 0, 20000.0f);
    Feeder20kV500MVA(At("feeder_u_img", "F", 1, 32, 0));
    ct = &At("CurrTrafo_d_img", "CT", 1, 192, 0);
    line = &Line8km(At("Trline_d_img", "L", 1, ct->GetNxy(2).x, ct->GetNxy(2).y));
    const Point far = line->GetNxy(2);
    Bus("B2", far.x - 64, far.x + 64, far.y, 20000.0f);
    marker = &At("Short_d_img", "SC", 1, far.x + 32, far.y);
  }

  // A plain relay with its first pin on the transformer's secondary terminal, or on the
  // second pin of the relay above it.
  TComp& PlainRelay(std::string_view image, std::string name, double setting, double time,
                    const TComp* above = nullptr) {
    const Point at = above != nullptr ? above->GetNxy(2) : ct->GetNxy(3);
    // The definite-time relay's pick-up and time lie where the inverse-time relays keep Is and k.
    static_assert(Slot(RelayPar::I0) == Slot(InverseRelayPar::Is) && Slot(RelayPar::T) == Slot(InverseRelayPar::K));
    return Set(At(image, std::move(name), 1, at.x, at.y), {{RelayPar::I0, setting}, {RelayPar::T, time}});
  }

  // A second current transformer at the line's far end, on bus B2.
  TComp& FarTransformer() {
    const Point b2 = line->GetNxy(2);
    return At("CurrTrafo_d_img", "CT2", 1, b2.x - 32, b2.y);
  }
  // An inverse-time relay of Is `setting` A and k `multiplier` on the transformer's
  // secondary terminal.
  TComp& InverseRelayOn(const TComp& transformer, std::string name, double setting, double multiplier) {
    const Point hook = transformer.GetNxy(3);
    return Set(At("Relay_inv_a_img", std::move(name), 1, hook.x, hook.y),
               {{InverseRelayPar::Is, setting}, {InverseRelayPar::K, multiplier}});
  }

  // Element `e` of a relay with the PGQ relay's element slots set IEC standard inverse at
  // `setCurrent` A and time multiplier `multiplier`, its curve shown on the chart.
  static void StandardInverseElement(TComp& relay, int e, float setCurrent = 100.0f, float multiplier = 0.1f) {
    const RelayElementSlots s = PgqElementSlots(e);
    relay.PutPar(s.curveGroup, 1.0f);
    relay.PutPar(s.curve, 1.0f);
    relay.PutPar(s.setCurrent, setCurrent);
    relay.PutPar(s.timeMultiplier, multiplier);
    relay.PutPar(s.showCurve, 1.0f);
  }

  // Moves the component so that its pin lies at the point.
  static void PlacePin(TComp& c, int pin, Point at) {
    const Point p = c.GetNxy(pin);
    c.SetCoord(c.Left() + at.x - p.x, c.Top() + at.y - p.y);
  }
  // The nodes numbered as a calculation numbers them.
  void NumberNodes() { BuildNodes(diagram, {}); }

  // A relay with settings windows hooked on the transformer's secondary terminal.
  TComp& SettingRelay(std::string_view image, std::string name) {
    TComp& relay = At(image, std::move(name), 1, 0, 0);
    const Point hook = RelayHookPoint(relay);
    relay.SetCoord(relay.Left() + ct->GetNxy(3).x - hook.x, relay.Top() + ct->GetNxy(3).y - hook.y);
    return relay;
  }

  // A recloser on the transformer whose elements 1 and 2, both on the phase current, each
  // have one stage of 100 A: at 0.8 s and at 0.5 s.
  TComp& RecloserPair() {
    TComp& rc = SettingRelay("RCrelay_d_img", "RC");
    const RelayElementSlots e1 = RecloserElementSlots(1), e2 = RecloserElementSlots(2);
    rc.PutPar(e1.pickup[0], 100.0f);
    rc.PutPar(e1.delay[0], 0.8f);
    rc.PutPar(e2.pickup[0], 100.0f);
    rc.PutPar(e2.delay[0], 0.5f);
    return rc;
  }

  TComp* ct = nullptr;
  TComp* line = nullptr;
  TComp* marker = nullptr;
  WrittenTexts texts;
  OvercurrentServices services;
  HandedResultPass resultPass{diagram, services};
};

}  // namespace netprot::testing
