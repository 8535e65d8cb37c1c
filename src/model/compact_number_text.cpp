/*
 * Turns a float into short text by magnitude; anything below 9.9e-5, negatives included, becomes
 * "0.0", while NaN falls through to "1.0e8".
 */
#include "model/compact_number_text.h"

#include "model/number_text.h"

namespace netprot {

std::string FloatToText6(float x) {
  if (x < 9.9e-5f) return "0.0";
  if (x < 1.0f) return RemoveBlanks(FormatFixed(x, 6, 4));
  if (x < 1e5f) return RemoveBlanks(FormatGeneral(x, 6, 5));
  if (x < 1e8f) return RemoveBlanks(FormatGeneral(x, 6, 3));
  return "1.0e8";
}

}  // namespace netprot
