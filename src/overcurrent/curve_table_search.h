#pragma once

#include <span>

namespace netprot {

// One end of a bracket: a 1-based index into a curve table and the value there.
struct TableBracketEnd {
  int index = 0;
  float value = 0;
};

enum class TableSearchStatus {
  Found = 0,   // the bracket holds the value (or the search stopped with the bracket as it stands)
  Before = 1,  // the value lies before the start of the bracket
  Past = 2,    // the value lies past the end of the table
};

// Narrows the bracket [lower, upper] of a rising or falling table (1-based values
// values[0..]) to two neighbours around x, by secant probes with bisection as the fallback
// (at most 30 probes). `start` is the first index the search may use. Indices outside the
// table are never read.
TableSearchStatus CurveTableSearch(std::span<const float> values, int start, TableBracketEnd& lower,
                                   TableBracketEnd& upper, float x);

}  // namespace netprot
