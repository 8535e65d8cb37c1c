/*
 * Draws a meshed test network of a wanted size by placing components pin on pin, and reads the
 * process's memory figures from Linux. DrawnNetwork looks up the size and extras and has Draw fill
 * a new diagram on the first request. Draw sets up the palette, then goes through the buses row by
 * row, while the Drawing helpers shift each component until its pin lies at the wanted point. The
 * coordinates alone express what is joined to what.
 */
#include "generated_network.h"

#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "model/component/component.h"
#include "model/kinds/lines.h"
#include "model/kinds/loads.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/palette/palette.h"
#include "model/types/component_type.h"
#include "model/types/procedure_table.h"
#include "model/types/type_catalogue.h"
#include "solver/network_procedures.h"

namespace netprot::bench {

namespace {

constexpr int kPitch = 160;     // grid spacing of the buses
constexpr int kBusLength = 96;  // each bus from x to x + 96

class Drawing {
 public:
  explicit Drawing(TCompSet& diagram) : diagram_(diagram) {}

  Telcomp& Type(const std::string& image) {
    Telcomp* type = diagram_.GetPalette().FindType(image + "_m");
    if (type == nullptr) throw std::runtime_error("no palette entry " + image);
    return *type;
  }

  // A component of the image with its pin `pin` at (x, y).
  TComp& At(const std::string& image, int pin, int x, int y) {
    TComp& c = *diagram_.NewComp(Type(image), {});
    // The component is first created at a default place, then shifted by the distance from its pin
    // to the target. With the pin at x = 16 and a target of 80, Left grows by 64.
    const Point p = c.GetNxy(pin);
    c.SetCoord(c.Left() + x - p.x, c.Top() + y - p.y);
    return c;
  }

  // Stretched horizontal (bus or wire) from (x1, y) to (x2, y), vertical wire likewise.
  TComp& Horizontal(const std::string& image, int x1, int x2, int y) {
    TComp& c = *diagram_.NewComp(Type(image), {.left = 0, .top = 0, .width = x2 - x1, .height = 8});
    const Point p = c.GetNxy(1);
    c.SetCoord(c.Left() + x1 - p.x, c.Top() + y - p.y);
    return c;
  }
  TComp& Vertical(int x, int y1, int y2) {
    TComp& c = *diagram_.NewComp(Type("wirev_a_img"), {.left = 0, .top = 0, .width = 8, .height = y2 - y1});
    const Point p = c.GetNxy(1);
    c.SetCoord(c.Left() + x - p.x, c.Top() + y1 - p.y);
    return c;
  }

 private:
  TCompSet& diagram_;
};

void Draw(GeneratedNetwork& net, int buses, NetworkExtras extras) {
  TCompSet& d = net.diagram;
  PaletteScan scan;
  scan.images = CataloguePaletteImages();
  scan.clickHandler = [](const PaletteImage& image, TypeProcedureTable& slots) {
    NetworkProcedureTable().Fill(image.name, slots);
  };
  d.GetPalette().CreateComp(std::move(scan));
  Drawing draw(d);
  d.NewComp(draw.Type("dummy_a_img"), {});
  d.Calculation().frequency = 50.0f;
  net.buses = buses;

  // Line lengths and load powers share this one sequence, so an added or reordered draw changes
  // the values after it. The extras draw nothing from it, so a size keeps the same lines and loads
  // with or without them.
  std::mt19937 random(4711u + static_cast<unsigned>(buses));
  std::uniform_real_distribution<float> length(2.0f, 8.0f), power(1e6f, 3e6f);
  // 1,000 buses give a side of 32: 31 full rows and 8 buses in the last. The checks on b + 1 and b
  // + side below keep lines from leading to buses that row lacks.
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(buses))));
  const auto line = [&](TComp& l) {
    l.PutPar(LinePar::R1, 0.2f);
    l.PutPar(LinePar::B, 3e-6f);
    l.PutPar(LinePar::X1, 0.35f);
    l.PutPar(LinePar::Length, length(random));
    l.PutPar(LinePar::Parall, 1.0f);
  };
  for (int b = 0; b < buses; ++b) {
    const int row = b / side, col = b % side;
    const int x = col * kPitch, y = row * kPitch;
    draw.Horizontal("bush_a_img", x, x + kBusLength, y);

    // To the right: the line starts on this bus, a wire (or a current transformer and a
    // wire) reaches the next bus.
    if (col + 1 < side && b + 1 < buses) {
      line(draw.At("Trline_r_img", 1, x + 80, y));
      // The line spans x + 80 to x + 112 and a current transformer 32 more, so the wire starts at
      // x + 112 or x + 144 and ends on the next bus at x + 160.
      int from = x + 112;
      if (b % 5 == 0) {
        draw.At("CurrTrafo_r_img", 1, from, y);
        from += 32;
      }
      draw.Horizontal("wireh_a_img", from, x + kPitch, y);
    }
    // Down: the line hangs from this bus, a wire reaches the bus below.
    if (b + side < buses) {
      line(draw.At("Trline_d_img", 1, x + 16, y));
      draw.Vertical(x + 16, y + 32, y + kPitch);
    }

    TComp& load = draw.At("Load_d_img", 1, x + 48, y);
    load.PutPar(LoadPar::VA, power(random));
    load.PutPar(LoadPar::Vn, 20e3f);
    load.PutPar(LoadPar::Pf, 0.9f);
    load.PutPar(LoadPar::M, 1.0f);

    // Pin 2 goes on the 20 kV bus, matching V2, and the feeder connects 32 higher. The motor below
    // also uses x + 72, but the two never meet: b % 10 is 0 here and 5 there.
    if (b % 10 == 0) {
      TComp& t = draw.At("trafoyy_d_img", 2, x + 72, y);
      using T = TransformatorYYPar;
      for (const auto& [slot, value] : {std::pair{T::V1, 110e3f},
                                        {T::V2, 20e3f},
                                        {T::X, 30.25f},
                                        {T::R, 1.5f},
                                        {T::Io1, 1.05f},
                                        {T::Tap, 0.0f},
                                        {T::VAn, 40e6f},
                                        {T::Parall, 1.0f}})
        t.PutPar(slot, value);
      TComp& feeder = draw.At("feeder_d_img", 1, x + 72, y - 32);
      feeder.PutPar(FeederPar::Vpp, 110e3f);
      feeder.PutPar(FeederPar::R1, 0.4f);
      feeder.PutPar(FeederPar::X1, 4.0f);
    }
    // Buses 5, 30, 55 and so on. Bus 30 also has a transformer and bus 5 may have a motor, hence
    // the separate place at x + 40.
    if (b % 25 == 5) {
      TComp& g = draw.At("Gener_d_img", 1, x + 40, y);
      g.PutPar(GeneratorPar::Vn, 20e3f);
      g.PutPar(GeneratorPar::Rs, 0.05f);
      g.PutPar(GeneratorPar::X, 2.0f);
      g.PutPar(GeneratorPar::Paral, 1.0f);
    }
    if (extras.motors && b % 10 == 5) {
      TComp& m = draw.At("Asmot_d_img", 1, x + 72, y);
      using M = AsMachinePar;
      for (const auto& [slot, value] : {std::pair{M::Vn, 20e3f},
                                        {M::Pn, 1.5e6f},
                                        {M::Sn, 0.01f},
                                        {M::Pf, 0.88f},
                                        {M::Eff, 0.96f},
                                        {M::IsIn, 5.0f},
                                        {M::P, 1.2e6f},
                                        {M::M, 2.0f}})
        m.PutPar(slot, value);
    }
    if (extras.markers || (extras.middleMarker && b == buses / 2)) draw.At("Short_d_img", 1, x + 60, y);
  }
}

}  // namespace

GeneratedNetwork& DrawnNetwork(int buses, NetworkExtras extras) {
  // The map holds pointers, so a returned reference stays valid as other networks are added.
  // Callers with the same key share one diagram, and what one changes in it the next one finds.
  static std::map<std::tuple<int, bool, bool, bool>, std::unique_ptr<GeneratedNetwork>> made;
  std::unique_ptr<GeneratedNetwork>& net = made[{buses, extras.motors, extras.markers, extras.middleMarker}];
  if (!net) {
    net = std::make_unique<GeneratedNetwork>();
    Draw(*net, buses, extras);
  }
  return *net;
}

namespace {

// A memory line of /proc/self/status ("VmHWM:", "VmRSS:") in MB.
double StatusMB(const std::string& wanted) {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    // Reading splits at blanks, so the wanted name must include its colon. Other lines are skipped
    // to their end, with key as the scratch buffer; without the file or the line the result is 0.
    if (key == wanted) {
      double kilobytes = 0.0;
      status >> kilobytes;
      return kilobytes / 1024.0;
    }
    std::getline(status, key);
  }
  return 0.0;
}

}  // namespace

double PeakMemoryMB() { return StatusMB("VmHWM:"); }
double ResidentMemoryMB() { return StatusMB("VmRSS:"); }

}  // namespace netprot::bench
