#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace netprot {

// The extension a name filter stands for: "graph files (*.grf)" gives "grf"; "all files
// (*.*)" gives none.
QString FilterSuffix(const QString& filter);

// Makes `dialog` a save dialog that completes a name typed without an extension with the
// chosen filter's (the first filter's under "all files") before it looks for the file, so
// that it asks before overwriting the file the name stands for. Call it after choosing the
// dialog's filter.
void MakeSaveDialog(QFileDialog& dialog);

// Asks for the name of a file to save, as above; empty when cancelled. `chosenFilter`
// receives the filter the user chose.
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filters,
                        QString* chosenFilter = nullptr);

}  // namespace netprot
