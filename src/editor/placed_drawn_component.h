#pragma once

#include "editor/drawn_component.h"

namespace netprot {

class TComp;

// A placed component as the symbol painters see it.
class PlacedDrawnComponent final : public DrawnComponent {
 public:
  explicit PlacedDrawnComponent(TComp& component) : component_(component) {}
  const TComp& Component() const { return component_; }

  std::string_view TypeText() const override;
  bool IsInUse() const override;
  int ColorIndex() const override;
  float GetPar(int i) const override;
  int GetAdpar() const override;
  std::string GetDescrP(int j) const override;
  std::string GetDescrG(int j) const override;
  std::string GetDescrQ(int j) const override;
  Point Position() const override;
  Point GetXYsnap() const override;
  std::optional<ResultImagePlace> ResultImage() const override;
  // The activation times and the member list are relay data kept by the overcurrent
  // protection; until it keeps them, relays show no times and summing transformers no
  // members.
  std::optional<std::array<std::string, 3>> LinkedActivationTimes() const override { return std::nullopt; }
  int MemberCurrentTransformerCount() const override { return 0; }
  Raster Picture() const override;
  bool EarthVariant() const override;

 private:
  TComp& component_;
};

}  // namespace netprot
