#pragma once

class QPlainTextEdit;
class QTextEdit;

namespace netprot {

// A help or notes memo opens at its first line (a help memo's "( X )" close line in view),
// however it was scrolled or wherever its caret stood when it was last shown or filled.
void ToFirstLine(QPlainTextEdit& memo);
void ToFirstLine(QTextEdit& memo);

}  // namespace netprot
