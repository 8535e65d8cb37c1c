#pragma once

#include <cstdint>

namespace netprot {

// The type texts the calculations tell apart, held on the component beside its type text
// and set with it, so that a kind test is a comparison of one small value.
enum class ComponentKind : std::uint8_t {
  Other,  // any other text
  Wire,
  Bus,
  Ground,
  Breaker2,
  Generator,
  Feeder,
  TransformatorYY,
  TransformatorYD,
  TransformatorDY,
  TransformatorDD,
  ThreeWindingTransformer,
  Autotrafo,
  IdealYDTransformer,
  TransmissionLine,
  MutualImpedance,
  CurrentTransformer,
  SumCurrentTransformer,
  SummingCurrentTransformer,
  Relay,
  RelayNormalInverse,
  RelayVeryInverse,
  RelayExtremelyInverse,
  RelayLongTimeInverse,
  MhoDistanceRelay,
  PolygonalDistanceRelay,
  ShortCircuit,
  Voltmeter,
};

inline constexpr int kComponentKinds = static_cast<int>(ComponentKind::Voltmeter) + 1;

}  // namespace netprot
