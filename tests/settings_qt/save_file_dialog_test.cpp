// The "Save As" dialog of the settings windows: a name typed without its extension is asked about
// as the file that will be written, before that file is overwritten.

#include "platform/qt/save_file_dialog.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <fstream>

namespace netprot {
namespace {

struct SaveCase {
  const char* typed;
  QMessageBox::StandardButton answer;  // NoButton: no question expected
  const char* chosen;                  // empty: nothing chosen
};

TEST(SaveFileDialog, ANameWithoutItsExtensionIsAskedAboutAsTheFileWritten) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  std::ofstream((dir.path() + "/old.equ").toStdString()) << "kept";
  const SaveCase cases[] = {
      {"old", QMessageBox::No, ""},
      {"old", QMessageBox::Yes, "old.equ"},
      {"new", QMessageBox::NoButton, "new.equ"},
      {"named.txt", QMessageBox::NoButton, "named.txt"},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.typed);
    QString question;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      dialog->selectFile(QString::fromLatin1(c.typed));
      // The overwrite question, answered; the dialog cancelled when it stays.
      QTimer::singleShot(0, [&, dialog] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          question = box->text();
          box->button(c.answer == QMessageBox::NoButton ? QMessageBox::No : c.answer)->click();
        }
        QTimer::singleShot(0, dialog, [dialog] {
          if (dialog->isVisible()) dialog->reject();
        });
      });
      static_cast<QDialog*>(dialog)->accept();
    });
    const QString chosen = AskSaveFileName(nullptr, "Save As", dir.path(), "equation files (*.equ);;all files (*)");
    EXPECT_EQ(question.contains("old.equ"), c.answer != QMessageBox::NoButton) << question.toStdString();
    EXPECT_EQ(chosen, *c.chosen != '\0' ? dir.path() + "/" + c.chosen : QString());
  }
}

}  // namespace
}  // namespace netprot
