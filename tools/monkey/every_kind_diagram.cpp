// The diagram the driver opens: the test diagram with every equation kind (a 110 kV network
// that every calculation solves), and below it a second network fed by a feeder of its own
// with a bay for each kind the first one lacks: the relays of every kind on current
// transformers of their own, the breakers, the summing and sum transformers, the fault
// markers, the ideal and three-winding transformers, the wires and the drawing kinds. A
// transformer's first damage curve is one of the user's points.

#include <QApplication>

#include <string>

#include "app/qt/main_window.h"
#include "model/component/component.h"
#include "model/component/component_label.h"
#include "model/diagram/diagram.h"
#include "model/kinds/connectors.h"
#include "model/palette/palette.h"
#include "model/types/component_type.h"
#include "params/damage_curve_sheet.h"
#include "program_session.h"

namespace netprot::monkey {

namespace {

class Builder {
 public:
  explicit Builder(TCompSet& diagram) : diagram_(diagram) {}

  // A component of the image with its pin `pin` at (x, y), labelled.
  TComp* At(std::string_view image, std::string label, int pin, int x, int y, int width = 0) {
    Telcomp* type = diagram_.GetPalette().FindType(std::string(image) + "_img_m");
    if (type == nullptr) return nullptr;
    TComp* c = diagram_.NewComp(*type, {.left = 0, .top = 0, .width = width, .height = width > 0 ? 8 : 0});
    if (c == nullptr) return nullptr;
    if (pin > 0) {
      const Point p = c->GetNxy(pin);
      c->SetCoord(c->Left() + x - p.x, c->Top() + y - p.y);
    } else {
      c->SetCoord(x, y);
    }
    c->PutLabel(label);
    c->ShowLabel(true);
    return c;
  }
  // A load of 1 MVA at 20 kV hung on the point.
  void LoadAt(std::string label, Point p) {
    if (TComp* load = At("Load_d", std::move(label), 1, p.x, p.y)) {
      load->PutPar(1, 1e6f);
      load->PutPar(2, 20e3f);
      load->PutPar(3, 0.9f);
      load->PutPar(4, 1.0f);
    }
  }
  // A current transformer of 600/1 A hanging from the bus at x, with a load below it.
  TComp* TransformerBay(std::string label, int x, int y) {
    TComp* ct = At("CurrTrafo_d", label, 1, x, y);
    if (ct == nullptr) return nullptr;
    const float values[] = {600.0f, 1.0f, 1.0f, 10.0f, 1.0f, 1.0f};
    for (int k = 1; k <= 6; ++k) ct->PutPar(k, values[k - 1]);
    LoadAt("Ld" + label, ct->GetNxy(2));
    return ct;
  }
  // A relay set by position: the middle of its left side on the transformer's secondary pin,
  // its own pin on the bus.
  void SettingRelayOn(const TComp& ct, std::string_view image, std::string label) {
    if (TComp* relay = At(image, std::move(label), 0, 0, 0)) {
      const Point hook = ct.GetNxy(3);
      relay->SetCoord(hook.x, hook.y - 16);
    }
  }

 private:
  TCompSet& diagram_;
};

}  // namespace

std::filesystem::path EveryKindDiagram(const std::filesystem::path& sourceDiagram,
                                       const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / "every_kind.sld";
  ProgramSession session(sourceDiagram);
  TCompSet& diagram = session.Diagram();
  // The unsymmetrical load stays, out of use: while one is in use only "Yv=i" calculates.
  for (TComp* c : diagram.Lists().components)
    if (c->GetName() == "Unsymmetrical load" && c->IsInUse()) c->ChangeInUseState();

  // The first damage curve of T1 takes the user's points, which its editor opens on.
  if (TComp* t1 = session.Labelled("T1")) {
    t1->PutPar(CurveParameter(1, curve_row::StdUser), 1.0f);
    t1->PutStringPar(1, "2 1800 3 300 6.3 30 25 2 ");
  }

  Builder b(diagram);
  constexpr int kBusY = 480;
  if (TComp* feeder = b.At("feeder_d", "FX", 1, 24, kBusY)) {
    const float values[] = {20e3f, 0.08f, 0.8f, 0.0f, 0.0f, 0.0f, 0.24f, 2.4f, 0.08f, 0.8f};
    for (int k = 1; k <= 10; ++k) feeder->PutPar(k, values[k - 1]);
  }
  // The overcurrent relays of every curve: a group takes one inverse-time relay, so each
  // hangs on a transformer of its own, the first behind a definite-time relay.
  int x = 80;
  int k = 0;
  for (const auto& chain : std::initializer_list<std::initializer_list<const char*>>{
           {"Relay2_a", "Relay_inv_a"}, {"Relay_vinv_a"}, {"Relay_einv_a"}, {"Relay_Ltinv_a"}}) {
    const TComp* ct = b.TransformerBay("CTO" + std::to_string(k + 1), x, kBusY);
    if (ct == nullptr) continue;
    Point pin = ct->GetNxy(3);
    for (const char* image : chain) {
      TComp* relay = b.At(image, "RO" + std::to_string(++k), 1, pin.x, pin.y);
      if (relay == nullptr) continue;
      relay->PutPar(1, 400.0f);
      relay->PutPar(2, 0.2f);
      pin = relay->GetNxy(2);
    }
    x += 64;
  }
  // The relays set in their windows, each on a transformer of its own.
  x += 16;
  for (const auto& [image, label] : std::initializer_list<std::pair<const char*, const char*>>{
           {"PGQrelay_d", "PGQ"}, {"EMrelay_d", "EM"}, {"RCrelay_d", "RC"}, {"UDrelay_d", "UD"},
           {"measZ_d", "MHO"}, {"polyg_d", "POL"}}) {
    if (const TComp* ct = b.TransformerBay(std::string("CT") + label, x, kBusY)) b.SettingRelayOn(*ct, image, label);
    x += 64;
  }
  // Series kinds with a load below.
  for (const auto& [image, label] : std::initializer_list<std::pair<const char*, const char*>>{
           {"Switch_d", "S1"}, {"symbolv_a", "S2"}, {"sumtrafo_d", "SUM"}, {"CTspec_d", "SCT"},
           {"YDideal_a", "YD1"}, {"OpenLine_a", "OL1"}}) {
    if (TComp* c = b.At(image, label, 1, x, kBusY)) b.LoadAt(std::string("Ld") + label, c->GetNxy(2));
    x += 40;
  }
  // Open breakers drawn as symbols: a breaker in its symbol variant and an open breaker-2,
  // which the open breakers' find and search windows list.
  if (TComp* c = b.At("Switch_d", "S4", 1, x, kBusY)) {
    c->PutAdpar(1);
    b.LoadAt("LdS4", c->GetNxy(2));
  }
  x += 40;
  if (TComp* c = b.At("symbolv_a", "S5", 1, x, kBusY)) {
    c->SetTypeText(std::string(kOpenBreakerText));
    b.LoadAt("LdS5", c->GetNxy(2));
  }
  x += 40;
  // A three-winding transformer with a load on each lower winding.
  if (TComp* t3 = b.At("Trafo3c_d", "T3C", 1, x + 16, kBusY)) {
    b.LoadAt("LdT3C2", t3->GetNxy(2));
    b.LoadAt("LdT3C3", t3->GetNxy(3));
  }
  x += 80;
  // Kinds with one pin on the bus.
  for (const auto& [image, label] : std::initializer_list<std::pair<const char*, const char*>>{
           {"wye_a", "Y1"}, {"GrImped_a", "GI1"}}) {
    b.At(image, label, 1, x, kBusY);
    x += 40;
  }
  // A vertical bus with a load, on the bus.
  if (TComp* vbus = b.At("busv_a", "BV", 1, x, kBusY)) {
    vbus->PutPar(1, 20e3f);
    b.LoadAt("LdBV", vbus->GetNxy(2));
  }
  x += 48;
  if (TComp* mutual = b.At("mutual8_d", "MU8", 1, x, kBusY)) b.LoadAt("LdMU8", mutual->GetNxy(2));
  if (TComp* bus = b.At("bush_a", "BX", 1, 0, kBusY, x + 48)) bus->PutPar(1, 20e3f);
  // Drawing kinds, which stand apart: wires and a text.
  x = 80;
  constexpr int kRowY = 680;
  for (const char* image : {"wireh_a", "wireb_a", "wirevb_a", "wirev_a", "text_a"}) {
    b.At(image, "", 0, x, kRowY);
    x += 64;
  }
  // Kinds drawn across and the mutual impedance, apart from the network (out of use).
  for (const auto& [image, label] : std::initializer_list<std::pair<const char*, const char*>>{
           {"symbolh_a", "S3"}, {"OpenLineh_a", "OL2"}, {"GrCurrT_a", "GCT"}, {"mutual_a", "MU1"}}) {
    if (TComp* c = b.At(image, label, 0, x, kRowY); c != nullptr && c->IsInUse()) c->ChangeInUseState();
    x += 64;
  }
  QApplication::processEvents();
  session.Main().SetFileChooser([file](const FileDialogRequest&) { return std::optional(file); });
  if (!session.Main().SaveButClick()) return {};
  return file;
}

}  // namespace netprot::monkey
