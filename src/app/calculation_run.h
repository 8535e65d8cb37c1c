#pragma once

#include <functional>
#include <optional>
#include <string>

namespace netprot {

// Runs a calculation inside the protected block of its timer: whatever happens, `always`
// runs afterwards (cursors back, warnings listed). A failure inside the calculation does
// not end the program: its message is returned for the report, none when it finished.
std::optional<std::string> RunProtected(const std::function<void()>& work, const std::function<void()>& always);

}  // namespace netprot
