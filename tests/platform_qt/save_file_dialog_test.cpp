/*
 * Plays a user at the save dialog and checks the path that comes back. AskSaveFileName blocks
 * while its dialog is open, so a repeating timer, started before the call, finds the dialog, picks
 * the filter, enters the name and answers questions. Each row works in its own temporary folder
 * with one existing file, which decides whether a question is due.
 */
#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fstream>

#include "platform/qt/save_file_dialog.h"
#include "temp_folder.h"

namespace netprot {
namespace {

// The user's way through a save dialog: the filter chosen with the arrow keys, the name
// typed, Return, and Yes to any question.
struct SaveCase {
  const char* filters;
  int filterDowns;  // Down presses in the file type box
  const char* existing;
  const char* typed;
  bool asked;
  const char* saved;
};

TEST(SaveFileDialog, ANameTypedWithoutItsExtensionIsCompletedBeforeTheDialogLooksForTheFile) {
  // The extension follows the chosen filter: "net" becomes net.svg after one Down, which exists
  // and brings a question, but net.bmp without it, which does not. Under all files "g1" still ends
  // as g1.grf, and line.txt keeps the extension it was typed with.
  const SaveCase cases[] = {
      {"graph files (*.grf);;all files (*.*)", 0, "g1.grf", "g1", true, "g1.grf"},
      {"graph files (*.grf);;all files (*.*)", 1, "g1.grf", "g1", true, "g1.grf"},
      {"graph files (*.grf);;all files (*.*)", 0, "g1.grf", "g2", false, "g2.grf"},
      {"graph files (*.grf);;all files (*.*)", 0, "g1.grf", "line.txt", false, "line.txt"},
      {"Colored bitmap (*.bmp);;svg picture (*.svg)", 1, "net.svg", "net", true, "net.svg"},
      {"Colored bitmap (*.bmp);;svg picture (*.svg)", 0, "net.svg", "net", false, "net.bmp"},
  };
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(std::string(c.filters) + " " + std::to_string(c.filterDowns) + " " + c.typed);
    testing::TempFolder folder("save_dialog");
    std::ofstream(folder.path() / c.existing) << "kept";
    QStringList questions;
    // The timer keeps firing while the dialog is open; this lets the name be entered only once.
    bool typed = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      QWidget* top = QApplication::activeModalWidget();
      // A question lies over the save dialog as the active modal widget, so it is looked for
      // first.
      if (auto* box = qobject_cast<QMessageBox*>(top)) {
        questions << box->text();
        box->button(QMessageBox::Yes)->click();
        return;
      }
      auto* dialog = qobject_cast<QFileDialog*>(top);
      if (dialog == nullptr || typed) return;
      typed = true;
      auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
      auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
      ASSERT_NE(types, nullptr);
      ASSERT_NE(name, nullptr);
      for (int i = 0; i < c.filterDowns; ++i) QTest::keyClick(types, Qt::Key_Down);
      name->setText(c.typed);  // typed past the completer's proposals
      // Return from outside this handler, so that the question it may bring is answered.
      QTimer::singleShot(0, name, [name] { QTest::keyClick(name, Qt::Key_Return); });
    });
    driver.start(20);
    const QString saved = AskSaveFileName(nullptr, "Save as", QString::fromStdString(folder.path().string()),
                                          c.filters);
    driver.stop();
    EXPECT_EQ(saved.toStdString(), (folder.path() / c.saved).string());
    EXPECT_EQ(questions.size(), c.asked ? 1 : 0);
    // A failed EXPECT does not stop the test, so front() needs its own check for an empty list.
    if (c.asked && !questions.isEmpty()) {
      EXPECT_TRUE(questions.front().contains(c.saved)) << questions.front().toStdString();
    }
  }
}

}  // namespace
}  // namespace netprot
