/*
 * Turns runs of backslash-ended items into vectors and back, and keeps four relay texts in single
 * fields of the relay's G and Q descriptions. An edit can read a text, split it, change the items
 * and store the joined result through the matching put function, which fills one field of a triple
 * and names that field by its kDescr selector.
 */
#include "protection/distance/overlay_items.h"

#include "model/component/component.h"

namespace netprot {

namespace {

DescrTriple Third(std::string_view text) { return {"", "", std::string(text)}; }

}  // namespace

std::vector<std::string> SplitItems(std::string_view text) {
  std::vector<std::string> items;
  std::size_t from = 0;
  // The text "a\b\c" yields "a" and "b": no backslash is found after "c", so the loop ends without
  // it. Two backslashes in a row yield an empty item.
  for (std::size_t end = text.find(kItemEnd); end != std::string_view::npos; end = text.find(kItemEnd, from)) {
    items.emplace_back(text.substr(from, end - from));
    from = end + 1;
  }
  return items;
}

std::string JoinItems(std::span<const std::string> items) {
  std::string text;
  for (const std::string& item : items) {
    text += item;
    text += kItemEnd;
  }
  return text;
}

int LeadingSpaceCount(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  return static_cast<int>(first == std::string_view::npos ? text.size() : first);
}

std::string MarkerText(const TComp& relay) { return relay.GetDescrG()[2]; }
void PutMarkerText(TComp& relay, std::string_view text) { relay.PutDescrG(kDescrThird, Third(text)); }
std::string RxLineText(const TComp& relay) { return relay.GetDescrQ()[0]; }
void PutRxLineText(TComp& relay, std::string_view text) { relay.PutDescrQ(kDescrFirst, {std::string(text), "", ""}); }
std::string AxisLabelText(const TComp& relay) { return relay.GetDescrQ()[1]; }
void PutAxisLabelText(TComp& relay, std::string_view text) {
  relay.PutDescrQ(kDescrSecond, {"", std::string(text), ""});
}
std::string OriginText(const TComp& relay) { return relay.GetDescrQ()[2]; }
void PutOriginText(TComp& relay, std::string_view text) { relay.PutDescrQ(kDescrThird, Third(text)); }

}  // namespace netprot
