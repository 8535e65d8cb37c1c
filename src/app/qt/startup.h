#pragma once

namespace netprot {

// Program-wide settings taken from the user's environment before any window exists.
void ApplyUserLocale();

}  // namespace netprot
