#pragma once

#include <QImage>

#include "model/component/component.h"
#include "model/kinds/distance_relays.h"

namespace netprot::testing {

// The pixels of exactly one colour in a picture.
inline int PixelsOf(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
  return n;
}

// A distance relay's forward load zone "Load F" at 20 kV: the MVA, +-30 degrees, the palette
// colour and a 2-pixel pen.
inline void ForwardLoadZone(TComp& relay, const DistanceSlots& slots, float mva, float colour) {
  relay.PutStringPar(0, "Load F;Load R;OOS 6;OOS 7;");
  relay.Results().PutSystLev(20000.0f);
  relay.PutPar(slots.forward.mva, mva);
  relay.PutPar(slots.forward.plusAngle, 30.0f);
  relay.PutPar(slots.forward.minusAngle, -30.0f);
  relay.PutPar(slots.forward.colour, colour);
  relay.PutPar(slots.forward.width, 2.0f);
}

}  // namespace netprot::testing
