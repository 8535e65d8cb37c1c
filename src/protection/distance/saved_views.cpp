/*
 * Stores a distance window's impedance lines, relays and origin as key and value strings, and
 * restores them. CaptureView and WriteView lead from the live window to text, ReadView and
 * ApplyView lead back. SavedViewsPanel runs these for the user: Open lists the views and fixes
 * which view a row means, and Save, Recall and Delete then act on the selected row. The list of
 * views belongs to the caller and must keep its order between Open and those calls.
 */
#include "protection/distance/saved_views.h"

#include <algorithm>
#include <map>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "platform/ports.h"
#include "protection/distance/impedance_lines.h"
#include "protection/distance/marker_records.h"
#include "protection/distance/overlay_items.h"
#include "protection/distance/view_geometry.h"
#include "protection/distance/view_relays.h"

namespace netprot {

namespace {

using ViewLines = std::vector<std::string>;

namespace tag {
// These strings are the stored format, so a changed key leaves views already saved with the old
// one unrecognised.
constexpr std::string_view kTitle = "0";
constexpr std::string_view kLine = "1";
constexpr std::string_view kStart = "2";
constexpr std::string_view kRelay = "4";
constexpr std::string_view kPosition = "5";
constexpr std::string_view kOrigin = "6";
constexpr std::string_view kWinding = "7";
constexpr std::string_view kColour = "8";
constexpr std::string_view kThickness = "9";
}  // namespace tag

// The bytes that open a view in the diagram file; a value starting with one would split it.
bool OpensView(char c) { return c == '\xA4' || c == '\x80'; }

std::string ViewValue(std::string_view value) {
  while (!value.empty() && OpensView(value.front())) value.remove_prefix(1);
  return std::string(value);
}

void AddPair(ViewLines& lines, std::string_view tag, std::string_view value) {
  lines.emplace_back(tag);
  lines.push_back(ViewValue(value));
}

void AddPair(ViewLines& lines, std::string_view tag, int value) { AddPair(lines, tag, std::to_string(value)); }

// The value of the first title pair, empty without one.
std::string StoredTitle(const ViewLines& view) {
  // Steps by pairs and so compares keys alone: a start value of 0 is not taken for a title.
  for (std::size_t i = 0; i + 1 < view.size(); i += 2)
    if (view[i] == tag::kTitle) return view[i + 1];
  return {};
}

int& LineField(SavedImpedanceLine& line, std::string_view key) {
  if (key == tag::kStart) return line.start;
  if (key == tag::kWinding) return line.windingPair;
  if (key == tag::kColour) return line.colour;
  // Any other key lands on the thickness, so callers must pass one of the four line keys, as
  // ReadView does.
  return line.thickness;
}

std::string TwoDigits(int v) { return v >= 0 && v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

}  // namespace

std::vector<std::string> WriteView(const ViewContent& view) {
  ViewLines lines;
  AddPair(lines, tag::kTitle, view.title);
  for (const SavedImpedanceLine& line : view.lines) {
    // The id comes first because ReadView opens a new line on it and gives the fields that follow
    // to that line.
    AddPair(lines, tag::kLine, line.id);
    AddPair(lines, tag::kStart, line.start);
    AddPair(lines, tag::kWinding, line.windingPair);
    AddPair(lines, tag::kColour, line.colour);
    AddPair(lines, tag::kThickness, line.thickness);
  }
  for (const SavedRelay& relay : view.relays) {
    AddPair(lines, tag::kRelay, relay.id);
    // ReadView adds the relay on reading its position, so the id must stand before it.
    AddPair(lines, tag::kPosition, relay.position);
  }
  // ApplyView returns before it uses the origin of a view without relays, so none is written.
  if (!view.relays.empty()) AddPair(lines, tag::kOrigin, view.origin);
  return lines;
}

// Walks the pairs, passing over unknown keys and a last key without a value. The first title wins
// and line fields before any line are ignored. A line field or position that ItemWhole rejects
// gives up the whole view with a message, so the caller gets no half-read content.
ViewRead ReadView(const std::vector<std::string>& lines) {
  ViewContent view;
  bool titled = false;
  bool linesFull = false;
  std::string relayId;
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string_view key = lines[i];
    const std::string& value = lines[i + 1];
    const bool lineField = key == tag::kStart || key == tag::kWinding || key == tag::kColour || key == tag::kThickness;
    if (key == tag::kTitle && !titled) {
      view.title = value;
      titled = true;
    } else if (key == tag::kLine) {
      // The flag turns on at the first line beyond kImpedanceLines and stays on; the fields of
      // such lines are then skipped, as they would otherwise overwrite those of the last line
      // kept.
      linesFull = linesFull || static_cast<int>(view.lines.size()) == kImpedanceLines;
      if (!linesFull) view.lines.push_back({value});
    } else if (key == tag::kRelay) {
      relayId = value;
    } else if (key == tag::kOrigin) {
      view.origin = value;
    } else if ((lineField && !linesFull && !view.lines.empty()) || key == tag::kPosition) {
      const std::optional<int> number = ItemWhole(value);
      if (!number) return {std::nullopt, "'" + value + "' is not a valid integer value"};
      if (key == tag::kPosition)
        view.relays.push_back({relayId, *number});
      else
        LineField(view.lines.back(), key) = *number;
    }
  }
  return {std::move(view), {}};
}

ViewContent CaptureView(const ImpedanceLines& lines, const ViewRelays& relays) {
  ViewContent view;
  for (int i = 0; i < lines.NumberOfImpedances(); ++i) {
    const ImpedanceSlot& slot = lines.Slot(i);
    view.lines.push_back({lines.Component(i)->GetID(), slot.start, slot.windingPair, slot.colour, slot.penWidth});
  }
  for (int i = 0; i < relays.Count(); ++i)
    if (const TComp* relay = relays.Relay(i)) view.relays.push_back({relay->GetID(), relays.Companion(i)});
  if (TComp* first = relays.First()) view.origin = OriginText(*first);
  return view;
}

void ApplyView(const ViewContent& view, const TCompSet& diagram, ImpedanceLines& lines, ViewRelays& relays,
               ViewGeometry& geometry) {
  lines.ClearImpedances();
  const std::size_t count = std::min<std::size_t>(view.lines.size(), kImpedanceLines);
  for (std::size_t i = 0; i < count; ++i) {
    const SavedImpedanceLine& saved = view.lines[i];
    // Saved order is slot order, since start values are slot indices.
    ImpedanceSlot& slot = lines.Slot(static_cast<int>(i));
    slot.start = saved.start;
    slot.windingPair = saved.windingPair;
    slot.colour = saved.colour;
    slot.penWidth = saved.thickness;
  }
  std::map<std::string, TComp*> distanceRelays;
  for (CompHandle c : diagram.Lists().components) {
    if (IsLineOrTransformer(*c)) {
      for (std::size_t i = 0; i < count; ++i) {
        ImpedanceSlot& slot = lines.Slot(static_cast<int>(i));
        // A component takes the first empty slot that has its ID and stops there, so a second
        // component with the same ID gets the next one.
        if (slot.component.Empty() && view.lines[i].id == c->GetID()) {
          slot.component = ComponentKey(c);
          break;
        }
      }
    } else if (IsDistanceRelay(*c)) {
      // emplace keeps the first relay when an ID occurs twice.
      distanceRelays.emplace(c->GetID(), c);
    }
  }
  // Without saved relays the present relay list and origin stay; the lines have been replaced
  // already.
  if (view.relays.empty()) return;
  relays.ClearRelayList();
  for (const SavedRelay& saved : view.relays) {
    const auto found = distanceRelays.find(saved.id);
    if (found != distanceRelays.end()) relays.AddNext(*found->second, saved.position);
  }
  TComp* first = relays.First();
  if (first == nullptr || view.origin.empty()) return;
  // The text must be put into the relay first, because the fractions are then taken from that
  // relay by OrigoFromComp.
  PutOriginText(*first, view.origin);
  const OriginFractions origin = OrigoFromComp(first);
  geometry.originX = origin.x;
  geometry.originY = origin.y;
}

std::string AutomaticViewTitle(const IdTime& now) {
  return "T" + std::to_string(now.year) + '.' + TwoDigits(now.month) + '.' + TwoDigits(now.day) + '_' +
         TwoDigits(now.hour) + ':' + TwoDigits(now.minute) + ':' + TwoDigits(now.second);
}

SavedViewsPanel::SavedViewsPanel(UserDialogs& dialogs, IdClock clock) : dialogs_(dialogs), clock_(std::move(clock)) {}

void SavedViewsPanel::Open(const std::vector<std::vector<std::string>>& views) {
  titles_.clear();
  rowViews_.clear();
  for (std::size_t k = 0; k < views.size(); ++k) {
    // Views of one string or none get no row, hence rowViews_: with view 1 empty out of three,
    // rows 0 and 1 mean views 0 and 2, and an untitled view 2 reads "saved no. 3".
    if (views[k].size() <= 1) continue;
    std::string title = StoredTitle(views[k]);
    if (title.empty()) title = "saved no. " + std::to_string(k + 1);
    titles_.push_back(std::move(title));
    rowViews_.push_back(static_cast<int>(k));
  }
  shown_ = true;
  newTitle_ = "--New--";
  selectedRow_ = -1;
}

int SavedViewsPanel::ViewOfRow(int row) const {
  return row >= 0 && row < static_cast<int>(rowViews_.size()) ? rowViews_[static_cast<std::size_t>(row)] : -1;
}

void SavedViewsPanel::Save(std::vector<std::vector<std::string>>& views, ViewContent content,
                           std::string_view diagramTitle) {
  const int k = ViewOfRow(selectedRow_);
  if (selectedRow_ < 0) {
    content.title = newTitle_.empty() ? std::string(diagramTitle) : newTitle_;
    views.push_back(WriteView(content));
  } else {
    // A row that no longer fits the list, or an answer other than Yes below, leaves the views
    // alone and the panel open.
    if (k < 0 || k >= static_cast<int>(views.size())) return;
    if (dialogs_.Warn("Really overwrite " + RowTitle(selectedRow_) + "?", DialogButtons::YesCancel) !=
        DialogAnswer::Yes)
      return;
    std::vector<std::string>& view = views[static_cast<std::size_t>(k)];
    // Read before the view is replaced; an untitled view stays untitled and does not take on its
    // "saved no." row text.
    content.title = StoredTitle(view);
    view = WriteView(content);
  }
  shown_ = false;
}

std::string SavedViewsPanel::SaveAutomatic(std::vector<std::vector<std::string>>& views, ViewContent content) {
  content.title = AutomaticViewTitle(clock_());
  lastAutomaticTitle_ = content.title;
  views.push_back(WriteView(content));
  return content.title;
}

SavedViewsPanel::Recalled SavedViewsPanel::Recall(const std::vector<std::vector<std::string>>& views,
                                                  const TCompSet& diagram, ImpedanceLines& lines, ViewRelays& relays,
                                                  ViewGeometry& geometry) {
  const int k = ViewOfRow(selectedRow_);
  if (k < 0 || k >= static_cast<int>(views.size()) || views[static_cast<std::size_t>(k)].size() < 2) {
    shown_ = false;
    return {};
  }
  const ViewRead read = ReadView(views[static_cast<std::size_t>(k)]);
  // ApplyView has not run yet, so lines, relays and geometry are untouched, and the panel stays
  // open for another choice.
  if (!read.content) {
    dialogs_.Inform(read.error);
    return {};
  }
  ApplyView(*read.content, diagram, lines, relays, geometry);
  shown_ = false;
  return {true, relays.First()};
}

void SavedViewsPanel::Delete(std::vector<std::vector<std::string>>& views) {
  const int k = ViewOfRow(selectedRow_);
  if (k < 0 || k >= static_cast<int>(views.size())) {
    dialogs_.Warn("Select an item!");
    return;
  }
  if (dialogs_.Warn("Really delete " + RowTitle(selectedRow_) + "?", DialogButtons::YesCancel) != DialogAnswer::Yes)
    return;
  // Later views move down by one, so the rows are out of date until Open runs again.
  views.erase(views.begin() + k);
  shown_ = false;
}

}  // namespace netprot
