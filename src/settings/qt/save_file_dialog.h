#pragma once

#include <QString>

class QWidget;

namespace netprot {

// The "Save As" dialog of the settings windows. A name typed without an extension gets
// `suffix` in the dialog itself, so that the dialog asks before overwriting the very file
// that will be written. Empty when cancelled.
QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                        const QString& suffix);

}  // namespace netprot
