/*
 * Runs a modal save dialog as an object of its own, since Qt's static save-name helper takes no
 * default suffix.
 */
#include "settings/qt/save_file_dialog.h"

#include <QFileDialog>

namespace netprot {

QString AskSaveFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter,
                        const QString& suffix) {
  QFileDialog dialog(parent, caption, folder, filter);
  dialog.setObjectName("SaveFileDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // AnyFile also accepts a name that does not exist yet.
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(suffix);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList chosen = dialog.selectedFiles();
  return chosen.isEmpty() ? QString() : chosen.constFirst();
}

}  // namespace netprot
