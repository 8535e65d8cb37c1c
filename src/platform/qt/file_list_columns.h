#pragma once

class QFileDialog;

namespace netprot {

// A file dialog's detailed list (name, size, type, date modified) shows its texts whole:
// whenever files come into it or it scrolls, a column narrower than a text or the heading it
// shows widens to it; where the columns then pass the list's width, the names' column gives
// back what it holds beyond its own texts. Once per dialog; later calls do nothing.
void FitFileColumns(QFileDialog& dialog);

}  // namespace netprot
