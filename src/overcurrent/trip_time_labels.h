#pragma once

#include <string>
#include <vector>

#include "model/types/picture_primitives.h"
#include "platform/color.h"

namespace netprot {

class TComp;
class TCompSet;
struct PlacedImage;

// The trip-time labels: after a fault calculation every evaluated relay element shows "t"
// and its operating time (or "R" against its set direction) on the result image of a relay
// of its group, beside the relay's current transformer. The texts and their places are
// decided here; the diagram view paints the image.

// The element letters' colours; the fastest element of the diagram is red.
inline constexpr Color kPhaseElementColour = clFuchsia;
inline constexpr Color kResidualElementColour = clGreen;
inline constexpr Color kNegativeElementColour = clBlue;
inline constexpr Color kFastestElementColour = clRed;

// Hides and empties the labels of every relay and two-winding transformer (in use or not),
// before every calculation.
void ClearRelayLabels(TCompSet& diagram);

// One row of a label.
struct TripLabelRow {
  Color colour = kNegativeElementColour;
  int element = 1;
  bool forward = true;
  std::string letter;      // "P", "G", "Q" or none
  float time = -1.0f;      // s; no text for 0 or less
  bool undecided = false;  // no direction decided: the relay's pin measures no voltage
};
// The texts of the row: "t", the small letter and " =" with the time, in two columns for
// recloser and user-defined relays (odd elements left, even ones right); "R" against the
// set direction, "?" when no direction was decided. None for a time of 0 or less.
std::vector<PictureCaption> TripLabelTexts(const TripLabelRow& row, bool twoColumns);

// The element's row on the relay's result image (made when the relay has none): element 1
// starts a new label. The image stands below the relay when its current transformer is
// drawn above it, else to its right (one relay width further when the relay hangs below
// another relay); it stays hidden while "Do not show the activation times of relays" is
// down.
void ShowRelayTimeLabel(TComp* relay, const TripLabelRow& row);

// An empty transparent picture of the image's height and this width.
void ClearResultPicture(PlacedImage& image, int width);

}  // namespace netprot
