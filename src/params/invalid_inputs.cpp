/*
 * Records which input cells failed a check, with a reason for each, and words the message shown
 * when a window refuses to store. All sheets share one ordered map, so clearing or querying a
 * sheet filters its keys. StoreRefusal remembers the text it showed, so that it can later withdraw
 * just that message.
 */
#include "params/invalid_inputs.h"

#include <algorithm>
#include <utility>

#include "model/ports/message_button.h"

namespace netprot {

namespace {

// Grid names carry blanks for alignment (" Ø1 (°)").
std::string Trimmed(std::string_view name) {
  const std::size_t first = name.find_first_not_of(' ');
  // A name of blanks only gives an empty string; without this test the start position would be out
  // of range.
  if (first == std::string_view::npos) return {};
  const std::size_t last = name.find_last_not_of(' ');
  return std::string(name.substr(first, last - first + 1));
}

}  // namespace

void InvalidInputs::ClearRows(InputSheet sheet, int first, int last) {
  // Both row limits are included, and the marks go in every column of the sheet.
  std::erase_if(problems_,
                [&](const auto& p) { return p.first.sheet == sheet && p.first.row >= first && p.first.row <= last; });
}

void InvalidInputs::ClearSheet(InputSheet sheet) {
  std::erase_if(problems_, [&](const auto& p) { return p.first.sheet == sheet; });
}

bool InvalidInputs::Any(InputSheet sheet) const {
  return std::any_of(problems_.begin(), problems_.end(), [&](const auto& p) { return p.first.sheet == sheet; });
}

bool InvalidInputs::Any(InputSheet sheet, int col) const {
  return std::any_of(problems_.begin(), problems_.end(),
                     [&](const auto& p) { return p.first.sheet == sheet && p.first.col == col; });
}

// The map's key order decides, not the time of marking: within a sheet, column 0 row 5 comes
// before column 1 row 2.
std::string InvalidInputs::FirstReason() const { return problems_.empty() ? std::string() : problems_.begin()->second; }

std::string NotANumber(std::string_view name) { return Trimmed(name) + " is not a number"; }
std::string Negative(std::string_view name) { return Trimmed(name) + " is negative"; }
std::string NotPositive(std::string_view name) { return Trimmed(name) + " is not above 0"; }
std::string BelowResistance(std::string_view name) { return Trimmed(name) + " is smaller than its resistance"; }
std::string AngleOutOfRange(std::string_view name) { return Trimmed(name) + " is not between 0 and 90 degrees"; }

std::string NothingStoredMessage(std::string_view reason) {
  return "Nothing stored: " + std::string(reason) + " (correct it or press Cancel)";
}

void StoreRefusal::Show(ButtonMessages& messages, std::string_view reason) {
  shown_ = NothingStoredMessage(reason);
  messages.Show(shown_);
}

void StoreRefusal::Withdraw(ButtonMessages& messages) {
  // The exchange empties the remembered text, so a second call does nothing.
  if (!shown_.empty()) messages.Withdraw(std::exchange(shown_, {}));
}

}  // namespace netprot
