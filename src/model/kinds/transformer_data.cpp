/*
 * Copies a two-winding transformer's entered values out of its kind's numbered slots into one
 * TransformerData. The component's type name picks the slot enum: the five values all four kinds
 * share are read first, then the matching branch adds its own and leaves the others at 0.
 */
#include "model/kinds/transformer_data.h"

#include "model/component/component.h"
#include "model/kinds/transformers.h"

namespace netprot {

namespace {

using YY = TransformatorYYPar;
using YD = TransformatorYDPar;
using DD = TransformatorDDPar;

// What the four kinds share at the same slots.
TransformerData Shared(const TComp& c) {
  TransformerData d;
  d.v1 = c.GetPar(TwoWindingPar::V1);
  d.v2 = c.GetPar(TwoWindingPar::V2);
  d.x = c.GetPar(TwoWindingPar::X);
  d.r = c.GetPar(TwoWindingPar::R);
  d.io1 = c.GetPar(TwoWindingPar::Io1);
  return d;
}

}  // namespace

std::optional<TransformerData> TransformerDataOf(const TComp& c) {
  const std::string& name = c.GetName();
  // Read before the name is tested, so slots 1 to 5 are requested even from a component that ends
  // in nullopt.
  TransformerData d = Shared(c);
  if (name == kTransformatorYY) {
    d.x0 = c.GetPar(YY::X0);
    d.r0 = c.GetPar(YY::R0);
    d.rg1 = c.GetPar(YY::Rg1);
    d.xg1 = c.GetPar(YY::Xg1);
    d.rg2 = c.GetPar(YY::Rg2);
    d.xg2 = c.GetPar(YY::Xg2);
    d.parallel = c.GetPar(YY::Parall);
    return d;
  }
  // Only the star winding is earthed: YD::Rg, slot 8, goes to rg1 for Y D but to rg2 for D Y.
  const bool yd = name == kTransformatorYD;
  if (yd || name == kTransformatorDY) {
    d.x0 = c.GetPar(YD::X0);
    d.r0 = c.GetPar(YD::R0);
    (yd ? d.rg1 : d.rg2) = c.GetPar(YD::Rg);
    (yd ? d.xg1 : d.xg2) = c.GetPar(YD::Xg);
    d.plus30 = c.GetPar(YD::Plus30);
    d.parallel = c.GetPar(YD::Parall);
    return d;
  }
  if (name == kTransformatorDD) {
    d.parallel = c.GetPar(DD::Parall);
    return d;
  }
  return std::nullopt;
}

}  // namespace netprot
