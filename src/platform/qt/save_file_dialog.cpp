/*
 * Runs save dialogs whose default extension follows the name filter the user selects.
 */
#include "platform/qt/save_file_dialog.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace netprot {

QString FilterSuffix(const QString& filter) {
  // At least one word character must follow the dot, so "*.*" does not match; "(*.jpg *.jpeg)"
  // gives "jpg", the first match.
  static const QRegularExpression kPattern(R"(\*\.(\w+))");
  const QRegularExpressionMatch match = kPattern.match(filter);
  return match.hasMatch() ? match.captured(1) : QString();
}

void MakeSaveDialog(QFileDialog& dialog) {
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = dialog.nameFilters();
  const QString first = filters.isEmpty() ? QString() : FilterSuffix(filters.front());
  // This runs again after the function has returned, so `first` is captured by value; the
  // connection ends with the dialog, which keeps the reference valid.
  const auto follow = [&dialog, first](const QString& chosen) {
    const QString suffix = FilterSuffix(chosen);
    dialog.setDefaultSuffix(suffix.isEmpty() ? first : suffix);
  };
  // The signal reports later changes only, so the filter already selected is applied by hand.
  follow(dialog.selectedNameFilter());
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow);
}

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filters,
                        QString* chosenFilter) {
  QFileDialog dialog(parent, caption, folder, filters);
  MakeSaveDialog(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  if (chosenFilter != nullptr) *chosenFilter = dialog.selectedNameFilter();
  return dialog.selectedFiles().front();
}

}  // namespace netprot
