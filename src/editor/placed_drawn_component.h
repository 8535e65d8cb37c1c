#pragma once

#include "editor/drawn_component.h"

namespace netprot {

class TComp;

// A placed component as the symbol painters see it. `resultImageShown`: the drawing shows
// the component's result image as a picture, so the painter writes nothing in its place.
class PlacedDrawnComponent final : public DrawnComponent {
 public:
  explicit PlacedDrawnComponent(TComp& component, bool resultImageShown = false)
      : component_(component), resultImageShown_(resultImageShown) {}
  const TComp& Component() const { return component_; }
  bool ResultImageShown() const { return resultImageShown_; }

  std::string_view TypeText() const override;
  bool IsInUse() const override;
  int ColorIndex() const override;
  float GetPar(int i) const override;
  int GetAdpar() const override;
  std::string GetDescrP(int j) const override;
  std::string GetDescrG(int j) const override;
  std::string GetDescrQ(int j) const override;
  std::array<std::string, 3> DistanceBoxTexts() const override;
  Point Position() const override;
  Point GetXYsnap() const override;
  std::optional<ResultImagePlace> ResultImage() const override;
  std::optional<std::array<std::string, 3>> LinkedActivationTimes() const override;
  int MemberCurrentTransformerCount() const override;
  Raster Picture() const override;
  bool EarthVariant() const override;
  std::optional<int> TypedLines() const override;
  std::optional<GroupMark> RelayGroupMark() const override;

 private:
  TComp& component_;
  bool resultImageShown_;
};

}  // namespace netprot
