// The "Hint" of the windows of the component types whose parameters are a bare count (the
// line, the current transformers, the three-winding transformer): the note of the type,
// whole, in front of the window and gone with it; its values are those a new component gets.

#include <gtest/gtest.h>
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringList>
#include <QTest>

#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/param_box.h"
#include "app/qt/diagram_view.h"
#include "editor/edit_panel.h"
#include "model/component/component.h"
#include "model/palette/palette_image.h"
#include "platform/qt/qt_text.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

class CountTypeHintTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    // Every kind opens its window on a click.
    for (const ParamBox::BoxName& box : ParamBox::kBoxNames)
      Child<QAction>(std::string(box.objectName).c_str())->setChecked(true);
    note = Child<QPlainTextEdit>("HelpNoteMemo");
  }

  // As the palette drops one: its start procedures see a component placed by the user.
  TComp& Dropped(std::string_view image, int x, int y) {
    Diagram().Editing().paletteDrop = true;
    TComp& c = Place(image, x, y);
    Diagram().Editing().paletteDrop = false;
    return c;
  }

  static QString Text(const HelpNote& help) {
    QStringList lines;
    for (const std::string& line : help.lines) lines << ToQString(line);
    return lines.join('\n');
  }

  // The note shows every line whole: no scrolling either way, every line as wide as the
  // memo's text area allows.
  void ExpectWhole(const HelpNote& help) {
    ASSERT_TRUE(QTest::qWaitFor([this] { return note->verticalScrollBar()->maximum() == 0; }, 1000))
        << note->size().width() << " x " << note->size().height();
    EXPECT_EQ(note->horizontalScrollBar()->maximum(), 0);
    const QFontMetrics metrics(note->font());
    for (const std::string& line : help.lines)
      EXPECT_LE(metrics.horizontalAdvance(ToQString(line)), note->viewport()->width()) << line;
  }

  QPlainTextEdit* note = nullptr;
};

// Clicked, each type's window opens; its "Hint" shows the type's note whole in front of it,
// and the note goes when the window closes. Shown for one type after another, the note holds
// only the last one's lines.
TEST_F(CountTypeHintTest, TheWindowsHintShowsTheTypesNoteWhole) {
  struct Case {
    const char* image;
    const char* windowClass;
    const char* hintButton;
    const char* closeButton;
  };
  const Case cases[] = {{"Trline_d", "TTrLineForm", "HelpBut", "OKBut"},
                        {"CurrTrafo_d", "TCTForm", "HintBut", "OKBut"},
                        {"sumtrafo_d", "TCTForm", "HintBut", "OKBut"},
                        {"CTspec_d", "TSummingForm", "HintBut", "OKbut"},
                        {"Trafo3w_d", "TGridForm", "HintBut", "OKBut"}};
  int x = 304;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.image);
    TComp& component = Place(c.image, x += 96, 304);
    const HelpNote* help = component.GetipMod()->GetpHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_GT(help->lines.size(), 5u);
    Click(component);
    QWidget* form = Form(c.windowClass);
    ASSERT_TRUE(form->isVisible());
    QTest::mouseClick(In<QPushButton>(form, c.hintButton), Qt::LeftButton);
    ASSERT_TRUE(note->isVisible());
    EXPECT_EQ(note->toPlainText(), Text(*help));
    EXPECT_EQ(note->parentWidget(), form) << "in front of the window whose Hint showed it";
    ExpectWhole(*help);

    QTest::mouseClick(In<QPushButton>(form, c.closeButton), Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(note->isVisible()) << "gone with its window";
    EXPECT_FALSE(help->visible);
  }
}

// The in-place panel's "Hint": a line whose window's box is not ticked edits its first seven
// values there, and a short circuit has no values at all; each shows its type's note whole.
TEST_F(CountTypeHintTest, ThePanelsHintShowsTheTypesNoteWhole) {
  Child<QAction>("TLBox")->setChecked(false);
  DiagramView& view = window->View();
  int x = 304;
  for (const char* image : {"Trline_d", "Short_d"}) {
    SCOPED_TRACE(image);
    TComp& component = Place(image, x += 96, 304);
    Click(component);
    QLineEdit& values = view.ValuesLine();
    ASSERT_TRUE(values.isVisible());
    QTest::mouseClick(&values, Qt::LeftButton, {}, QPoint(4, values.height() / 2));
    QPushButton& hint = view.PanelButtonWidget(PanelButton::Hint);
    ASSERT_TRUE(hint.isVisible());
    QTest::mouseClick(&hint, Qt::LeftButton);
    const HelpNote* help = component.GetipMod()->GetpHelp();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(note->isVisible());
    EXPECT_EQ(note->toPlainText(), Text(*help));
    ExpectWhole(*help);
    QTest::keyClick(&values, Qt::Key_Return);
    EXPECT_FALSE(note->isVisible()) << "gone with the panel";
  }
}

// The value each line of a note gives ("n  name = v" or "first-last  name = v"; "v, w" for
// pairs) is the one the component has when the user drops it from the palette.
TEST_F(CountTypeHintTest, TheNotesValuesAreThoseOfANewComponent) {
  int x = 304;
  for (const char* image : {"Trline_d", "CurrTrafo_d", "sumtrafo_d", "CTspec_d", "Trafo3w_d"}) {
    SCOPED_TRACE(image);
    TComp& c = Dropped(image, x += 96, 304);
    const HelpNote& help = *c.GetipMod()->GetpHelp();
    int checked = 0;
    for (const std::string& line : help.lines) {
      if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;  // goes on from above
      int first = 0, last = 0, used = 0;
      if (std::sscanf(line.c_str(), "%d-%d  %n", &first, &last, &used) != 2 || used == 0) {
        if (std::sscanf(line.c_str(), "%d  %n", &first, &used) != 1 || used == 0) continue;
        last = first;
      }
      const std::size_t equals = line.find(" = ");
      ASSERT_NE(equals, std::string::npos) << line;
      std::vector<float> values;
      float value = 0;
      for (const char* at = line.c_str() + equals + 3; std::sscanf(at, "%f%n", &value, &used) == 1;) {
        values.push_back(value);
        at += used;
        if (*at != ',') break;
        ++at;
      }
      if (values.empty()) continue;  // a text: the line's label
      for (int n = first; n <= last; ++n)
        EXPECT_FLOAT_EQ(c.GetPar(n), values[static_cast<std::size_t>(n - first) % values.size()])
            << "parameter " << n << ": " << line;
      ++checked;
    }
    EXPECT_GT(checked, 5);
  }
}

}  // namespace
}  // namespace netprot
