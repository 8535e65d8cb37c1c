/*
 * Sizes, zeroes and releases the buffers that the LU factorisation and substitution of a dense
 * real system work in. AllocRealSystem sets n together with the sizes, and ClearRealSystem checks
 * that they still agree before it fills anything.
 */
#include "solver/real_system.h"

#include <algorithm>

namespace netprot {

TRealSystem AllocRealSystem(int n) {
  TRealSystem system;
  if (n > 0) {
    // Widened before multiplying, so that n * n is not computed in int: n = 50000 needs 2500000000
    // entries.
    const auto un = static_cast<std::size_t>(n);
    system.n = n;
    system.matrix.resize(un * un);
    system.scale.resize(un);
    system.rhs.resize(un);
    system.pivotRows.resize(un);
  }
  ClearRealSystem(system);
  return system;
}

void ClearRealSystem(TRealSystem& system) {
  const auto un = static_cast<std::size_t>(std::max(system.n, 0));
  if (system.n <= 0 || system.matrix.size() < un * un || system.scale.size() < un || system.rhs.size() < un ||
      system.pivotRows.size() < un)
    return;
  std::fill(system.matrix.begin(), system.matrix.end(), 0.0f);
  std::fill(system.scale.begin(), system.scale.end(), 0.0f);
  std::fill(system.rhs.begin(), system.rhs.end(), 0.0f);
  std::fill(system.pivotRows.begin(), system.pivotRows.end(), 0);
}

// Resets n along with the buffers, so a later ClearRealSystem returns early.
void FreeRealSystem(TRealSystem& system) { system = TRealSystem{}; }

}  // namespace netprot
