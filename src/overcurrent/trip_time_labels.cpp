/*
 * Draws the operating times of relay elements as small texts on a picture attached to the relay.
 * ClearRelayLabels empties and hides the labels, then each call of ShowRelayTimeLabel adds one
 * element: it places the picture, blanks it when a new label starts and draws the texts
 * TripLabelTexts laid out. The rows add up on one picture, so element 1 has to come first; drawn
 * later, it would wipe the rows already there.
 */
#include "overcurrent/trip_time_labels.h"

#include <string>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/kinds/relays.h"
#include "model/relays/relay_names.h"
#include "model/text/number_text.h"
#include "model/types/model_type_procedures.h"

namespace netprot {

namespace {

constexpr std::uint32_t kTransparentWhite = 0x00FFFFFFu;
constexpr int kRowHeight = 12;
// The two columns of a recloser's label: the "t" and the element letter of each.
constexpr int kFirstColumn = 1;
constexpr int kFirstLetterColumn = 4;
constexpr int kSecondColumn = 46;
constexpr int kSecondLetterColumn = 50;
constexpr int kLetterWidth = 6;
constexpr int kCtAboveMargin = 8;
constexpr int kGap = 4;

bool TwoColumnRelay(const TComp& relay) {
  return relay.GetName() == kRecloserRelay || relay.GetName() == kUserDefinedRelay;
}

// ClearRelayLabels skips what this rejects, so a kind of component left out here would keep its
// old times on the diagram.
bool CarriesLabel(const TComp& c) {
  const std::string& name = c.GetName();
  return IsOvercurrentRelay(c) || IsSettingRelayName(name) || (IsTransformer(name) && !IsThreeWindingTransformer(name));
}

Font LabelFont(Color colour, int size) {
  Font font;
  font.name = "Arial";
  font.size = size;
  font.color = colour;
  return font;
}

// Leaves the image where it is when GetipComp gives null. For a relay top of 100 the limit is 92:
// a component with top 80 sends the image below the relay, one with top 95 to its right.
void PlaceBesideRelay(const TComp& relay, PlacedImage& image) {
  const CompHandle ct = relay.GetipComp();
  if (ct == nullptr) return;
  if (ct->Top() < relay.Top() - kCtAboveMargin) {
    image.top = relay.Top() + relay.Height();
    image.left = relay.Left();
    return;
  }
  image.top = relay.Top();
  image.left = relay.Left() + relay.Width() + kGap;
  if (relay.Marks().stackedRelay) image.left += relay.Width();
}

}  // namespace

void ClearResultPicture(PlacedImage& image, int width) {
  image.picture = Raster(width, image.height, kTransparentWhite);
}

void ClearRelayLabels(TCompSet& diagram) {
  for (const CompHandle c : diagram.Lists().components) {
    if (!CarriesLabel(*c)) continue;
    if (PlacedImage* image = c->GetpImage()) {
      image->visible = false;
      ClearResultPicture(*image, image->picture.Width());
    }
  }
}

std::vector<PictureCaption> TripLabelTexts(const TripLabelRow& row, bool twoColumns) {
  // The negated comparison also gives no text for a NaN time.
  if (!(row.time > 0.0f)) return {};
  const int e = row.element;
  // Two columns pair the elements: element 4 gets y = 12 * (3 / 2) = 12 on the right, while
  // element 3 in a single column gets y = 24.
  const int y = kRowHeight * (twoColumns ? (e - 1) / 2 : e - 1);
  const bool second = twoColumns && e % 2 == 0;
  const int x = second ? kSecondColumn : kFirstColumn;
  if (row.undecided) return {{"?", {x, y}, LabelFont(row.colour, 8)}};
  if (!row.forward) return {{"R", {x, y}, LabelFont(row.colour, 8)}};
  const int letterX = second ? kSecondLetterColumn : kFirstLetterColumn;
  std::vector<PictureCaption> texts{{"t", {x, y}, LabelFont(row.colour, 8)}};
  int w = 0;
  if (!row.letter.empty()) {
    texts.push_back({row.letter, {letterX, y + 3}, LabelFont(row.colour, 7)});
    w = kLetterWidth;
  }
  texts.push_back({" =" + FormatFixed(row.time, 5, 2), {letterX + w, y}, LabelFont(row.colour, 8)});
  return texts;
}

void ShowRelayTimeLabel(TComp* relay, const TripLabelRow& row) {
  if (relay == nullptr) return;
  if (relay->GetpImage() == nullptr) CreateResultBoxIf(*relay);
  PlacedImage* image = relay->GetpImage();
  if (image == nullptr) return;
  PlaceBesideRelay(*relay, *image);

  const bool twoColumns = TwoColumnRelay(*relay);
  TripLabelRow shown = row;
  // A number without a row, such as 5 on a one-column relay, becomes element 1 and so also starts
  // a new label.
  if (shown.element <= 0 || (shown.element > 3 && (shown.element > 6 || !twoColumns))) shown.element = 1;
  const ResultBox box = relay->GetImagxy1();
  const int width = twoColumns ? 2 * box.width : box.width;
  if (shown.element == 1 || image->picture.Width() != width || image->picture.Height() != box.height) {
    image->visible = false;
    // Set first, because ClearResultPicture sizes the raster from it.
    image->height = box.height;
    ClearResultPicture(*image, width);
  }
  const std::vector<PictureCaption> texts = TripLabelTexts(shown, twoColumns);
  // An element without a time still clears the old label above when it is element 1; the image
  // then stays hidden until a later row is drawn.
  if (texts.empty()) return;
  image->width = width;
  DrawTextsOnPicture(image->picture, relay->GetipSet()->ModelProcedures().Texts(), texts);
  image->enabled = true;
  image->visible = !relay->GetipSet()->Settings().relayTimesHidden;
}

}  // namespace netprot
