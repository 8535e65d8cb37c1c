// The PGQ curve help window shows every group's page whole at its own size: no line goes
// on in the next and nothing needs scrolling.

#include "settings/qt/pgq_help_form.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "platform/qt/qt_text.h"
#include "settings/pgq_help.h"

namespace netprot {
namespace {

// Goes through the groups from 1 to kPgqHelpGroups and compares the page on show with the lines
// PgqHelpPage returns for that group. The window is shown and exposed first, and events are
// processed after each ShowGroup, so that wrapping and scroll bars are measured on a finished
// layout.
TEST(PgqHelpForm, EveryPageShowsWholeAtTheWindowsSize) {
  QWidget owner;
  TPQHelpForm help(&owner);
  help.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
  EXPECT_EQ(help.size(), QSize(672, 480));
  auto* page = help.findChild<QPlainTextEdit*>("GroupImg");
  ASSERT_NE(page, nullptr);
  for (int group = 1; group <= kPgqHelpGroups; ++group) {
    SCOPED_TRACE(PgqHelpButtonCaption(group));
    help.ShowGroup(group);
    QApplication::processEvents();
    const std::vector<std::string> lines = PgqHelpPage(group);
    ASSERT_EQ(page->blockCount(), static_cast<int>(lines.size()));
    const QFontMetrics metrics(page->font());
    EXPECT_GE(metrics.height(), 12) << "a size a user reads";
    // The document margin takes space at the left and at the right, so it comes off the viewport
    // width twice.
    const int room = page->viewport()->width() - 2 * static_cast<int>(page->document()->documentMargin());
    for (const std::string& line : lines)
      EXPECT_LE(metrics.horizontalAdvance(ToQString(line)), room) << line;
    // Each page line is one block, so a second layout line in a block means that its text was
    // wrapped.
    for (QTextBlock block = page->document()->begin(); block.isValid(); block = block.next())
      EXPECT_EQ(block.layout()->lineCount(), 1) << block.text().toStdString();
    EXPECT_FALSE(page->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(page->verticalScrollBar()->isVisible());
    auto* range = help.findChild<QLineEdit*>("RangeEdit");
    EXPECT_LE(range->geometry().bottom(), help.height());
    EXPECT_LE(QFontMetrics(range->font()).horizontalAdvance(range->text()), range->contentsRect().width());
  }
}

}  // namespace
}  // namespace netprot
