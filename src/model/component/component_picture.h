#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/relays/group_mark.h"
#include "platform/canvas.h"
#include "platform/raster.h"

namespace netprot {

class Telcomp;

// A text written on a picture, at its place in the picture.
struct PictureText {
  int x = 0;
  int y = 0;
  std::string text;
  Font font;
};

// A picture shown beside or under a component and moved with it: its result image
// (current-limit and tap displays) or its coloured wire.
struct PlacedImage {
  Raster picture;
  // A picture of texts alone on white (the result boxes) keeps them, so that a drawing at
  // another scale writes them at that scale rather than stretching their pixels; empty for
  // any other picture.
  std::vector<PictureText> texts;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool visible = false;
  bool enabled = true;
  int tag = 0;
  std::string hint;
};

// The pictures of a component: its own picture, the result image beside it and the
// coloured wire under it. A component owns one beside its results; the painters draw
// from it without the results.
class ComponentPicture {
 public:
  Raster* GetpPict() { return &picture_; }
  const Raster& Picture() const { return picture_; }
  void SetPicture(Raster picture) { picture_ = std::move(picture); }
  int GetPictPar() const { return pictPar_; }
  void SetPictPar(int value) { pictPar_ = value; }
  // A distance relay's symbol shows its earth variant: the relay showed its earth loops
  // after the last solve; otherwise its type's picture.
  bool EarthVariant() const { return earthVariant_; }
  void SetEarthVariant(bool earth) { earthVariant_ = earth; }
  // A current transformer's relay group mark as last written (none until then); its
  // painter draws it over the symbol.
  const std::optional<GroupMark>& RelayGroupMark() const { return groupMark_; }
  void SetRelayGroupMark(GroupMark mark) { groupMark_ = std::move(mark); }
  void ClearRelayGroupMark() { groupMark_.reset(); }

  // The result image beside the component, or none.
  PlacedImage* GetpImage() { return resultImage_ ? &*resultImage_ : nullptr; }
  const PlacedImage* GetpImage() const { return resultImage_ ? &*resultImage_ : nullptr; }
  PlacedImage& CreateResultImage();
  void FreeResultImage() { resultImage_.reset(); }

  // The coloured wire, or none.
  const PlacedImage* pClrWire() const { return colourWire_ ? &*colourWire_ : nullptr; }
  PlacedImage* pClrWire() { return colourWire_ ? &*colourWire_ : nullptr; }
  void PutClrWire(PlacedImage wire) { colourWire_ = std::move(wire); }
  void FreeClrWire() { colourWire_.reset(); }
  // The diagram's cell of the wire type the coloured wire follows.
  void SetpWire(Telcomp* const* wireTypeCell) { wireTypeRef_ = wireTypeCell; }
  Telcomp* const* GetpWire() const { return wireTypeRef_; }

  // Moves the result image and the coloured wire with the component.
  void Shift(int dx, int dy);
  // The picture emptied, the group mark dropped, the result image and the coloured wire
  // freed.
  void Clear();

 private:
  Raster picture_;
  int pictPar_ = 0;
  bool earthVariant_ = false;
  std::optional<GroupMark> groupMark_;
  std::optional<PlacedImage> resultImage_;
  std::optional<PlacedImage> colourWire_;
  Telcomp* const* wireTypeRef_ = nullptr;
};

}  // namespace netprot
