#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace netprot {

class TComp;
class TCompSet;

// Stable keys for components in lists that outlive one event: a key is a number, never an
// address, and it finds its component only while that component is in the diagram's list
// (the same object with the same ID).
class ComponentKeys {
 public:
  explicit ComponentKeys(TCompSet& diagram) : diagram_(diagram) {}

  // The component's key as decimal text (the same key each time).
  std::string KeyOf(const TComp& component);
  // The key the component was given; empty when none.
  std::string ExistingKey(const TComp& component) const;
  // None when the text is no key or its component has left the diagram.
  TComp* Find(std::string_view keyText) const;
  void Forget(const TComp& component);
  void ForgetAll() { entries_.clear(); }

 private:
  struct Entry {
    const TComp* component = nullptr;
    std::string id;
  };
  TCompSet& diagram_;
  std::map<std::uint64_t, Entry> entries_;
  std::uint64_t next_ = 1;
};

// A key text is valid when it is not empty and holds only digits.
bool ValidKeyText(std::string_view text);

// One row of a locate grid: column 0 the component's key, column 1 the row text.
struct LocateGridRow {
  std::string key;
  std::string text;
  bool Empty() const { return key.empty() && text.empty(); }
  friend bool operator==(const LocateGridRow&, const LocateGridRow&) = default;
};

// The rows of one locate window's grid (the grid shows at least as many rows as it holds).
struct LocateGrid {
  std::vector<LocateGridRow> rows;
  void Clear(int rowCount) { rows.assign(static_cast<std::size_t>(rowCount), {}); }
};

// Keeps the rows that pass: `level` > 0 the rows whose component reached that current
// limit; else `mode` 'A' or 'M' the rows whose relay is in that group mode; else the
// filtered components. The kept rows move up; at least 5 rows remain.
void SelectLocateRows(LocateGrid& grid, int level, char mode, const ComponentKeys& keys);

// Sorts the rows up to the first without a key by text and key, case ignored, as one
// text; nothing unless the second row has a text.
void SortLocateGrid(LocateGrid& grid);

// The text order of the sort: bytes compared with letters (ASCII and Windows-1252)
// folded to lower case.
bool CaseFoldedLess(std::string_view a, std::string_view b);

}  // namespace netprot
