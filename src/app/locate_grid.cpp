/*
 * Filters and sorts the rows of a grid whose rows refer to components by number keys instead of
 * pointers. ComponentKeys hands out the keys and turns them back into components that are still in
 * the diagram. SelectLocateRows keeps the rows whose component passes and pads the grid with blank
 * rows; SortLocateGrid then relies on the first row with an empty key to mark the end of the data.
 */
#include "app/locate_grid.h"

#include <algorithm>
#include <charconv>

#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/relays/relay_ct_links.h"

namespace netprot {

namespace {

constexpr std::size_t kMinimumRows = 5;

unsigned char FoldedByte(char ch) {
  const auto byte = static_cast<unsigned char>(ch);
  if (byte >= 'A' && byte <= 'Z') return static_cast<unsigned char>(byte + ('a' - 'A'));
  // Windows-1252 capitals with a small letter 0x20 above (not the multiplication sign).
  if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) return static_cast<unsigned char>(byte + 0x20);
  // These capitals have their small letter only 0x10 above, as 0x8A has 0x9A; 0x9F fits neither
  // offset, its small letter being 0xFF.
  if (byte == 0x8A || byte == 0x8C || byte == 0x8E) return static_cast<unsigned char>(byte + 0x10);
  if (byte == 0x9F) return 0xFF;
  return byte;
}

bool RowPasses(const LocateGridRow& row, int level, char mode, const ComponentKeys& keys) {
  if (row.key.empty() || row.text.empty()) return false;
  const TComp* component = keys.Find(row.key);
  if (component == nullptr) return false;
  // A positive level decides alone, and the mode is not looked at. At level 0 or below, a mode
  // other than A or M asks for the filtered components.
  if (level > 0) {
    const PlacedImage* image = component->GetpImage();
    return image != nullptr && image->tag == level;
  }
  if (mode == 'A' || mode == 'M') return GetAutoManMode(*component) == mode;
  return component->IsFiltered();
}

}  // namespace

std::string ComponentKeys::ExistingKey(const TComp& component) const {
  // The ID must match as well as the address, so a component whose ID has changed gets a new key
  // from KeyOf.
  for (const auto& [key, entry] : entries_)
    if (entry.component == &component && entry.id == component.GetID()) return std::to_string(key);
  return {};
}

std::string ComponentKeys::KeyOf(const TComp& component) {
  if (std::string existing = ExistingKey(component); !existing.empty()) return existing;
  const std::uint64_t key = next_++;
  entries_[key] = {&component, component.GetID()};
  return std::to_string(key);
}

TComp* ComponentKeys::Find(std::string_view keyText) const {
  if (!ValidKeyText(keyText)) return nullptr;
  std::uint64_t key = 0;
  const auto [end, error] = std::from_chars(keyText.data(), keyText.data() + keyText.size(), key);
  // Digits too large for 64 bits pass ValidKeyText but fail here with a range error.
  if (error != std::errc() || end != keyText.data() + keyText.size()) return nullptr;
  const auto found = entries_.find(key);
  if (found == entries_.end()) return nullptr;
  // The stored pointer may be stale, so it is only compared, never followed. The ID is read from
  // the listed component, which also rejects a new component at an old address.
  for (CompHandle component : diagram_.Lists().components)
    if (component == found->second.component && component->GetID() == found->second.id) return component;
  return nullptr;
}

void ComponentKeys::Forget(const TComp& component) {
  std::erase_if(entries_, [&component](const auto& entry) { return entry.second.component == &component; });
}

bool ValidKeyText(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

void SelectLocateRows(LocateGrid& grid, int level, char mode, const ComponentKeys& keys) {
  std::vector<LocateGridRow> kept;
  for (const LocateGridRow& row : grid.rows)
    if (RowPasses(row, level, mode, keys)) kept.push_back(row);
  // Two kept rows are followed by three default ones; seven stay seven.
  const std::size_t count = std::max(kept.size(), kMinimumRows);
  kept.resize(count);
  grid.rows = std::move(kept);
}

bool CaseFoldedLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return FoldedByte(x) < FoldedByte(y); });
}

void SortLocateGrid(LocateGrid& grid) {
  // With fewer than two rows, or no text in the second, there is nothing to put in order.
  if (grid.rows.size() < 2 || grid.rows[1].text.empty()) return;
  const auto end =
      std::find_if(grid.rows.begin(), grid.rows.end(), [](const LocateGridRow& r) { return r.key.empty(); });
  std::vector<std::string> texts;
  // Text and key are sorted as one string so that they stay together. Equal texts then order by
  // key as text, with "10" before "9".
  for (auto row = grid.rows.begin(); row != end; ++row) texts.push_back(row->text + " " + row->key);
  std::stable_sort(texts.begin(), texts.end(), CaseFoldedLess);
  auto row = grid.rows.begin();
  for (const std::string& text : texts) {
    // The text may hold blanks but a number key has none, so the last blank is the joint: "Bus 4
    // 12" splits into "Bus 4" and "12".
    const std::size_t blank = text.rfind(' ');
    row->text = text.substr(0, blank);
    row->key = text.substr(blank + 1);
    ++row;
  }
}

}  // namespace netprot
