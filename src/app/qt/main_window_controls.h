#pragma once

class QLineEdit;

namespace netprot {

// Sizes the edit to its text: the text's width + 32 (at least 32) by its height on white;
// an empty edit is 16 high on light grey and as wide as its hint, so the hint stays readable.
void LayoutNetTitle(QLineEdit& edit);

}  // namespace netprot
