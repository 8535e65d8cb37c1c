#pragma once

#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;

namespace netprot {

// The keys a cell of any grid moves by: Up, and Down or Return to the row below; Tab and
// Shift+Tab on to the next or previous cell or control.
enum class CellMove { None, Up, Down, Next, Previous };

CellMove MoveOf(const QKeyEvent& key);

// A character's rule: the character the cell takes in its place, or none when refused.
using CellKeyRule = std::function<std::optional<char>(char typed)>;

// Runs a typed character through the cell's rule: true when the key is dealt with (refused,
// or its replacement inserted at the cursor), false when the edit box takes it as typed.
// Moving keys, Escape, Delete and keys that type nothing never reach the rule.
bool FilterTypedKey(QLineEdit& edit, const QKeyEvent& key, const CellKeyRule& rule);

}  // namespace netprot
