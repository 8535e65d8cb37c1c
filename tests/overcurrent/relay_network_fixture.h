#pragma once

#include <gtest/gtest.h>

#include <complex>
#include <string>
#include <vector>

#include "../calc/fault_network_fixture.h"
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
    Set(At("feeder_u_img", "F", 1, 32, 0),
        {{1, 20000.0}, {2, 0.079603}, {3, 0.796030}, {7, 0.238809}, {8, 2.388089}, {9, 0.079603}, {10, 0.796030}});
    ct = &At("CurrTrafo_d_img", "CT", 1, 192, 0);
    line = &Set(At("Trline_d_img", "L", 1, ct->GetNxy(2).x, ct->GetNxy(2).y),
                {{1, 0.125}, {3, 0.35}, {4, 8.0}, {5, 0.3}, {6, 1.2}, {7, 0.5}, {24, 1.0}});
    const Point far = line->GetNxy(2);
    Bus("B2", far.x - 64, far.x + 64, far.y, 20000.0f);
    marker = &At("Short_d_img", "SC", 1, far.x + 32, far.y);
  }

  // A plain relay with its first pin on the transformer's secondary terminal, or on the
  // second pin of the relay above it.
  TComp& PlainRelay(std::string_view image, std::string name, double setting, double time,
                    const TComp* above = nullptr) {
    const Point at = above != nullptr ? above->GetNxy(2) : ct->GetNxy(3);
    return Set(At(image, std::move(name), 1, at.x, at.y), {{1, setting}, {2, time}});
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

  TComp* ct = nullptr;
  TComp* line = nullptr;
  TComp* marker = nullptr;
  WrittenTexts texts;
  OvercurrentServices services{diagram};
};

}  // namespace netprot::testing
