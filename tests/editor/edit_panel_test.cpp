#include "editor/edit_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/diagram_file_fixture.h"
#include "editor/label_edit.h"
#include "editor_fixture.h"
#include "model/text/number_text.h"
#include "model/text/text_helpers.h"
#include "model/types/component_type.h"

namespace netprot::testing {
namespace {

// The columns at which the words of a text begin.
std::vector<std::size_t> WordStarts(const std::string& text) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] != ' ' && (i == 0 || text[i - 1] == ' ')) starts.push_back(i);
  return starts;
}

class EditPanelTest : public EditorTest {
 protected:
  // Vn 1000, puVmax 1.05, puVmin 0.95.
  TComp& Voltmeter() { return Place("VoltMeter_a_img", 300, 300); }
  void ClickOn(const TComp& c) { Click(Middle(c).x, Middle(c).y); }
  // The user clicks into the values line, types the text and leaves the line.
  void Enter(std::string_view text) {
    editor.ValuesLineMouseDown();
    editor.ValuesLineMouseUp();
    editor.ValuesLineEdited(text);
  }
  void Commit() { editor.ValuesLineFocusOut(PanelFocus::Elsewhere); }
  std::vector<float> Params(const TComp& c) {
    std::vector<float> values;
    for (int i = 1; i <= c.GetNpar(); ++i) values.push_back(c.GetPar(i));
    return values;
  }
};

struct PanelCase {
  std::string image;
  std::vector<std::string> names;  // of the parameters shown
  bool visible = true;
  std::set<ParamWindowGroup> ticked{};
};

TEST_F(EditPanelTest, ThePanelShowsTheClickedComponentsParametersUnderTheirNames) {
  // clang-format off
  const std::vector<PanelCase> cases = {
      {"VoltMeter_a_img", {"Vn", "puVmax", "puVmin"}},
      {"Load_d_img",      {"VA", "Vn", "pf", "m"}},
      {"Cap_d_img",       {"C", "Np", "Ns"}},                                    // 3 of 5
      {"Cap_d_img",       {"C", "Np", "Ns", "V", "Q"}, false, {ParamWindowGroup::Capacitors}},
      {"Trline_d_img",    {"R1", "B", "X1", "Length", "R0", "X0", "s1"}},       // 7 of 24
      {"imped_r_img",     {"R", "X"}},
  };
  // clang-format on
  for (const PanelCase& c : cases) {
    SCOPED_TRACE(c.image + (c.ticked.empty() ? "" : " with its box ticked"));
    unsigned groups = 0;
    for (ParamWindowGroup group : c.ticked) groups |= ParamWindowGroupBit(group);
    diagram.Settings().paramWindowGroups = groups;
    TComp& component = Place(c.image, 304, 304);
    ClickOn(component);
    const PanelState& panel = editor.Panel();
    EXPECT_EQ(diagram.Editing().panelComponent, &component);
    EXPECT_EQ(panel.visible, c.visible);
    ASSERT_EQ(panel.rows.size(), c.names.size());
    for (std::size_t k = 0; k < c.names.size(); ++k) {
      EXPECT_EQ(panel.rows[k].name, c.names[k]);
      EXPECT_EQ(panel.rows[k].value, FloatToEngText(component.GetPar(static_cast<int>(k) + 1)));
    }
    // Word under word.
    EXPECT_EQ(WordStarts(panel.names).size(), c.names.size());
    EXPECT_EQ(WordStarts(panel.names), WordStarts(panel.values));
    EXPECT_EQ(panel.namesTop, 720 - 2 * 17 - 20);
    EXPECT_EQ(panel.valuesTop, panel.namesTop + 17);
    component.HideComp();
  }
}

TEST_F(EditPanelTest, TheParameterTableListsEveryParameter) {
  TComp& load = Place("Load_d_img", 304, 304);
  ClickOn(load);
  EXPECT_EQ(
      port.tableRows,
      (std::vector<ParameterRow>{
          {"VA", FloatToEngText(1)}, {"Vn", FloatToEngText(1)}, {"pf", FloatToEngText(1)}, {"m", FloatToEngText(1)}}));
}

TEST_F(EditPanelTest, NumbersAreStoredWhenTheLineIsLeft) {
  TComp& meter = Voltmeter();
  ClickOn(meter);
  diagram.SetModified(false);
  Enter("500 1.1 0.9");
  Commit();
  EXPECT_EQ(Params(meter), (std::vector<float>{500, 1.1f, 0.9f}));
  EXPECT_TRUE(diagram.Modified());
  EXPECT_FALSE(editor.Panel().visible);
  EXPECT_EQ(diagram.Editing().panelComponent, nullptr);
  EXPECT_TRUE(host.messages.empty());
}

struct BadLineCase {
  std::string name;
  std::string typed;
  std::vector<float> stored;
  std::string message;
};

TEST_F(EditPanelTest, BadInputIsReportedOnTheMessageButton) {
  const int xCode = CheckNumberText("x").code;
  ASSERT_NE(xCode, 0);
  // clang-format off
  const std::vector<BadLineCase> cases = {
      {"a non-number leaves its parameter", "1 2 x", {1, 2, 0.95f},
       "parameter 3 is not a number, error code " + std::to_string(xCode) + "   x"},
      {"too many words store nothing",     "1 2 3 4", {1000, 1.05f, 0.95f}, "wrong number of parameters !"},
      {"too few words store nothing",      "1 2",     {1000, 1.05f, 0.95f}, "wrong number of parameters !"},
  };
  // clang-format on
  for (const BadLineCase& c : cases) {
    SCOPED_TRACE(c.name);
    TComp& meter = Voltmeter();
    ClickOn(meter);
    diagram.SetModified(false);
    Enter(c.typed);
    Commit();
    EXPECT_EQ(Params(meter), c.stored);
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back(), MessageButtonCaption(c.message));
    editor.KeyPress(keys::kEnter);  // hides the message
    meter.HideComp();
  }
}

TEST_F(EditPanelTest, CancelRestoresTheValuesOfTheFirstClickAndApplyKeepsThePanel) {
  TComp& meter = Voltmeter();
  ClickOn(meter);
  Enter("5 6 7");
  editor.PanelButtonClicked(PanelButton::Apply);
  EXPECT_EQ(Params(meter), (std::vector<float>{5, 6, 7}));
  EXPECT_TRUE(editor.Panel().visible);
  EXPECT_FALSE(editor.Panel().startText.empty());

  Enter("8 9 10");
  editor.PanelButtonClicked(PanelButton::Cancel);
  EXPECT_EQ(Params(meter), (std::vector<float>{1000, 1.05f, 0.95f}));
  EXPECT_FALSE(editor.Panel().visible);
  EXPECT_TRUE(editor.Panel().startText.empty());
}

// Values replaced from outside (a parameter copy or its undo) show in the lines; leaving
// the values line, or Cancel, then stores them, not the ones the panel showed before.
TEST_F(EditPanelTest, ReplacedValuesAreShownAndNotOverwrittenOnLeaving) {
  TComp& meter = Voltmeter();
  TComp& other = Place("VoltMeter_a_img", 500, 300);
  ClickOn(meter);
  editor.ValuesLineMouseDown();
  editor.ValuesLineMouseUp();
  const std::vector<std::string> shown = SplitBlankWords(editor.Panel().values);
  for (int i = 1; i <= 3; ++i) meter.PutPar(i, static_cast<float>(i));
  other.PutPar(1, 7.0f);
  diagram.Events().componentValuesReplaced.Notify(other);
  EXPECT_EQ(SplitBlankWords(editor.Panel().values), shown) << "another component's values leave the panel alone";
  diagram.Events().componentValuesReplaced.Notify(meter);
  EXPECT_EQ(SplitBlankWords(editor.Panel().values), (std::vector<std::string>{"1", "2", "3"}));
  editor.PanelButtonClicked(PanelButton::Cancel);
  EXPECT_EQ(Params(meter), (std::vector<float>{1, 2, 3}));
  ClickOn(meter);
  diagram.Events().componentValuesReplaced.Notify(meter);
  Commit();
  EXPECT_EQ(Params(meter), (std::vector<float>{1, 2, 3}));
}

// With the per-unit calculator shown, a commit by OK (or by leaving the line) takes the
// calculator's two base fields as the component's base voltage and power, each when it is a
// number above 0, and closes the calculator so that its bases become the "Previous" ones
// (tag 0); Cancel and Apply take nothing and close it with tag 1. A line that is not stored
// leaves the calculator open.
TEST_F(EditPanelTest, ThePerUnitCalculatorsBasesAreTakenOnOk) {
  struct Case {
    const char* name;
    std::string typed;
    std::pair<std::string, std::string> bases;  // the calculator's voltage and power texts
    PanelButton button;
    std::pair<float, float> stored;  // the component's bases afterwards
    std::vector<int> hidden;         // the tags the calculator was closed with
  };
  const Case cases[] = {
      {"OK", "1000 1.05 0.95", {"20", "100"}, PanelButton::OK, {20, 100}, {0}},
      {"a base that is 0 or no number stays", "1000 1.05 0.95", {"0", "x"}, PanelButton::OK, {11, 22}, {0}},
      {"Cancel", "1000 1.05 0.95", {"20", "100"}, PanelButton::Cancel, {11, 22}, {1}},
      {"Apply", "1000 1.05 0.95", {"20", "100"}, PanelButton::Apply, {11, 22}, {1}},
      {"a wrong word count", "1000 1.05", {"20", "100"}, PanelButton::OK, {11, 22}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TComp& meter = Voltmeter();
    meter.PutVPref(11, 22);
    ClickOn(meter);
    Enter(c.typed);
    port.perUnit = {true, c.bases, {}};
    editor.PanelButtonClicked(c.button);
    EXPECT_EQ(meter.GetVPref().voltage, c.stored.first);
    EXPECT_EQ(meter.GetVPref().power, c.stored.second);
    EXPECT_EQ(port.perUnit.hiddenWithTag, c.hidden);
    if (host.messageVisible) editor.KeyPress(keys::kEnter);
    if (editor.Panel().visible) editor.PanelButtonClicked(PanelButton::Cancel);
    meter.HideComp();
  }

  // Without the calculator the bases stay and nothing is closed.
  TComp& meter = Voltmeter();
  meter.PutVPref(11, 22);
  ClickOn(meter);
  Enter("1000 1.05 0.95");
  port.perUnit = {false, {"20", "100"}, {}};
  editor.PanelButtonClicked(PanelButton::OK);
  EXPECT_EQ(meter.GetVPref().voltage, 11);
  EXPECT_TRUE(port.perUnit.hiddenWithTag.empty());
}

TEST_F(EditPanelTest, EscapeInTheValuesLineIsTheCancelButton) {
  TComp& meter = Voltmeter();
  ClickOn(meter);
  Enter("5 6 7");
  EXPECT_TRUE(editor.ValuesLineKeyPress(keys::kEscape)) << "the key is used up";
  EXPECT_EQ(Params(meter), (std::vector<float>{1000, 1.05f, 0.95f}));
  EXPECT_FALSE(editor.Panel().visible);
  EXPECT_TRUE(editor.Panel().startText.empty());
  EXPECT_FALSE(editor.ValuesLineKeyPress('a'));
}

TEST_F(EditPanelTest, TextParametersKeepTheirPlaces) {
  // The second default is a text, so any word there is a text; a word beginning with T
  // is a text anywhere.
  Type("VoltMeter_a_img").PutParVal("1000 Tname 0.95");
  TComp& meter = Voltmeter();
  ASSERT_TRUE(meter.IsTextPar(2));
  EXPECT_EQ(meter.GetTextPar(2), "name");
  ClickOn(meter);
  EXPECT_EQ(editor.Panel().rows[1].value, "name");
  Enter("2000 feeder;7 Tmark");
  Commit();
  EXPECT_EQ(meter.GetPar(1), 2000);
  EXPECT_EQ(meter.GetTextPar(2), "feeder 7");  // ';' would split the saved list of texts
  EXPECT_TRUE(meter.IsTextPar(3));
  EXPECT_EQ(meter.GetTextPar(3), "Tmark");
  EXPECT_EQ(meter.GetStringPar(0), "feeder 7;Tmark;");
  EXPECT_TRUE(host.messages.empty());

  // A number replaces a text.
  ClickOn(meter);
  Enter("2000 feeder 3");
  Commit();
  EXPECT_FALSE(meter.IsTextPar(3));
  EXPECT_EQ(meter.GetPar(3), 3);
  EXPECT_EQ(meter.GetStringPar(0), "feeder;");
}

TEST_F(EditPanelTest, ButtonsAppearAboveTheLinesWhenTheValuesLineIsClicked) {
  struct ButtonCase {
    std::string image;
    std::vector<PanelButton> shown;
  };
  // clang-format off
  const std::vector<ButtonCase> cases = {
      {"Load_d_img",  {PanelButton::OK, PanelButton::Cancel, PanelButton::Hint, PanelButton::PuCalc}},
      {"Relay_a_img", {PanelButton::OK, PanelButton::Cancel, PanelButton::Hint, PanelButton::Apply}},
      {"text_a_img",  {PanelButton::OK}},
  };
  // clang-format on
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.image);
    TComp& component = Place(c.image, 304, 304);
    ClickOn(component);
    EXPECT_FALSE(editor.Overlays().selectionFrameGrey);
    editor.ValuesLineMouseDown();
    editor.ValuesLineMouseUp();
    EXPECT_TRUE(editor.Overlays().selectionFrameGrey);
    std::vector<PanelButton> shown;
    for (int k = 0; k < kPanelButtons; ++k)
      if (editor.Panel().buttons[static_cast<std::size_t>(k)].visible) shown.push_back(static_cast<PanelButton>(k));
    EXPECT_EQ(shown, c.shown);
    const int top = editor.Panel().namesTop - 20 - 16;
    EXPECT_EQ(editor.Panel().buttons[0].bounds, (Rect{20, top, 70, top + 20}));
    if (c.shown.size() > 1) {
      EXPECT_EQ(editor.Panel().buttons[1].bounds.left, 86);
    }
    editor.PanelButtonClicked(PanelButton::Cancel);
    component.HideComp();
  }
}

// While the caret stands in or at the edge of a word, the user is typing it: the lines stay
// as they are. Once the caret is between words, names and values are aligned again and
// the caret keeps its place among the words.
TEST_F(EditPanelTest, TheLinesRealignOnlyOnceTheCaretHasLeftTheWord) {
  TComp& meter = Voltmeter();
  ClickOn(meter);
  const std::string names = editor.Panel().names;
  for (const int caret : {0, 3, 9, 10, 13}) {
    SCOPED_TRACE(caret);
    const EditPanel::Realigned kept = editor.ValuesLineKeyUp("123456789 1 1", caret);
    EXPECT_EQ(kept.text, "123456789 1 1");
    EXPECT_EQ(kept.caret, caret);
    EXPECT_EQ(editor.Panel().names, names);
  }

  // Between the first and the second word (two blanks, after the first of them).
  const EditPanel::Realigned realigned = editor.ValuesLineKeyUp("123456789  1 1", 10);
  EXPECT_EQ(realigned.text, editor.Panel().values);
  EXPECT_EQ(WordStarts(editor.Panel().names), WordStarts(editor.Panel().values));
  EXPECT_EQ(WordStarts(realigned.text).size(), 3u);
  EXPECT_EQ(realigned.caret, 10) << "right after the first word and the blank typed";

  // Enter aligns the line before it is read.
  Enter("1  2 3");
  EXPECT_TRUE(editor.ValuesLineKeyPress(keys::kEnter));
  EXPECT_EQ(Params(meter), (std::vector<float>{1, 2, 3}));
}

// Typing a whole line key by key, as the view hands each key release to the panel, keeps
// every word the user typed; so does an edit in the middle of an aligned line.
TEST_F(EditPanelTest, AWholeLineTypedKeyByKeyKeepsEveryWord) {
  struct Case {
    const char* name;
    const char* image;
    std::string typed;
    std::vector<float> stored;
  };
  const Case cases[] = {
      {"voltmeter", "VoltMeter_a_img", "1000 1.1 0.9", {1000, 1.1f, 0.9f}},
      {"load", "Load_d_img", "2E6 10000 0.9 1", {2e6f, 10000, 0.9f, 1}},
      {"feeder", "feeder_d_img", "20 0.5 2 0 0 0 0.1 0.1 0.1 0.1", {20, 0.5f, 2, 0, 0, 0, 0.1f, 0.1f, 0.1f, 0.1f}},
      {"feeder, blanks doubled",
       "feeder_d_img",
       "20  0.5  2  0  0  0  0.1  0.1  0.1  0.125",
       {20, 0.5f, 2, 0, 0, 0, 0.1f, 0.1f, 0.1f, 0.125f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TComp& component = Place(c.image, 300, 300);
    ClickOn(component);
    editor.ValuesLineMouseDown();
    editor.ValuesLineMouseUp();
    // The whole line selected: the first key replaces it.
    std::string line;
    int caret = 0;
    for (const char key : c.typed) {
      line.insert(static_cast<std::size_t>(caret), 1, key);
      ++caret;
      editor.ValuesLineEdited(line);
      const EditPanel::Realigned realigned = editor.ValuesLineKeyUp(line, caret);
      line = realigned.text;
      caret = realigned.caret;
    }
    EXPECT_EQ(WordStarts(line).size(), c.stored.size()) << line;
    EXPECT_TRUE(editor.ValuesLineKeyPress(keys::kEnter));
    EXPECT_TRUE(host.messages.empty()) << host.messages.front();
    EXPECT_EQ(Params(component), c.stored);
    component.HideComp();
  }

  // A word changed in the middle of the aligned line: the caret after "0.5", Backspace, "75".
  TComp& feeder = Place("feeder_d_img", 300, 300);
  ClickOn(feeder);
  editor.ValuesLineMouseDown();
  editor.ValuesLineMouseUp();
  std::string line = editor.Panel().values;
  const std::size_t second = WordStarts(line)[1];
  int caret = static_cast<int>(line.find(' ', second));
  for (const char key : std::string("\b75 ")) {
    if (key == '\b') {
      line.erase(static_cast<std::size_t>(--caret), 1);
    } else {
      line.insert(static_cast<std::size_t>(caret++), 1, key);
    }
    editor.ValuesLineEdited(line);
    const EditPanel::Realigned realigned = editor.ValuesLineKeyUp(line, caret);
    line = realigned.text;
    caret = realigned.caret;
  }
  EXPECT_TRUE(editor.ValuesLineKeyPress(keys::kEnter));
  EXPECT_EQ(feeder.GetPar(2), 0.75f) << "0.1 became 0.75";
  EXPECT_EQ(feeder.GetPar(3), 0.1f);
}

TEST_F(EditPanelTest, TheNamesLineScrollsBothLines) {
  TComp& meter = Voltmeter();
  TComp& other = Place("Load_d_img", 400, 400);
  ClickOn(meter);
  editor.NamesLineMouseDown(5);
  editor.NamesLineMouseMove(-95);
  EXPECT_EQ(editor.Panel().namesLeft, -90);
  editor.NamesLineMouseUp();
  EXPECT_EQ(editor.Panel().valuesLeft, -90);
  EXPECT_TRUE(editor.Panel().valuesFocused);
  Commit();
  ClickOn(meter);  // the same component keeps the scrolled lines
  EXPECT_EQ(editor.Panel().namesLeft, -90);
  Click(700, 600);
  ClickOn(other);  // another one starts at the left again
  EXPECT_EQ(editor.Panel().namesLeft, 10);
  EXPECT_EQ(editor.Panel().valuesLeft, 10);
}

TEST_F(EditPanelTest, ANodeLineShowsThePinsAboveTheNames) {
  TComp& load = Place("Load_d_img", 304, 304);
  load.PutNode(1, 7);
  ClickOn(load);
  const PanelState& panel = editor.Panel();
  ASSERT_TRUE(panel.nodeLineVisible);
  EXPECT_EQ(panel.nodeLine.substr(0, 13), " 7 -1 -1     ");
  EXPECT_EQ(panel.nodeLine.substr(panel.nodeLine.size() - 4), "   0");
  EXPECT_EQ(panel.nodeLineBounds,
            (Rect{8, panel.namesTop - 16, 8 + 8 * static_cast<int>(panel.nodeLine.size()), panel.namesTop}));
}

TEST_F(EditPanelTest, AClickOnTheFreeAreaCommitsAnOpenEdit) {
  TComp& meter = Voltmeter();
  ClickOn(meter);
  editor.ValuesLineEdited("1 2 3");  // not focused: the free area still commits
  Click(700, 600);
  EXPECT_EQ(Params(meter), (std::vector<float>{1, 2, 3}));
}

// What calculations, exports and file commands ask of the editor before they start.
TEST_F(EditPanelTest, DeactivateStoresTheOpenEditAndClosesThePanel) {
  TComp& meter = Voltmeter();
  ClickOn(meter);
  Enter("500 1.1 0.9");
  const int cleared = port.activeCleared;
  editor.Services().Deactivate();
  EXPECT_EQ(Params(meter), (std::vector<float>{500, 1.1f, 0.9f}));
  EXPECT_FALSE(editor.Panel().visible);
  EXPECT_EQ(diagram.Editing().panelComponent, nullptr);
  EXPECT_EQ(port.activeCleared, cleared + 1);
  editor.Services().Deactivate();  // nothing open: only the active control again
  EXPECT_EQ(Params(meter), (std::vector<float>{500, 1.1f, 0.9f}));
}

TEST_F(EditPanelTest, DeletingTheComponentOfTheOpenPanelClosesItWithoutStoringTheEdit) {
  TComp& meter = Voltmeter();
  const std::vector<float> before = Params(meter);
  ClickOn(meter);
  Enter("1 2 3");
  const int cleared = port.activeCleared;
  editor.DeleteFromPopup(&meter);
  EXPECT_TRUE(diagram.IsHidden(&meter));
  EXPECT_FALSE(editor.Panel().visible);
  EXPECT_FALSE(editor.Panel().valuesFocused);
  EXPECT_EQ(diagram.Editing().panelComponent, nullptr);
  EXPECT_EQ(Params(meter), before) << "the edit goes with the component";
  EXPECT_GT(port.activeCleared, cleared);
  EXPECT_TRUE(editor.Undelete());
  EXPECT_EQ(Params(meter), before);
}

TEST_F(EditPanelTest, UserDefinedRelaysCountWithoutTheirCurvePoints) {
  EXPECT_EQ(ParamCountOf(Place("UDrelay_d_img")), 1620 - 1440);
  EXPECT_EQ(ParamCountOf(Place("Load_d_img")), 4);
}

// --- text components ---------------------------------------------------------------------------

// A text component has no parameters: its three lines are the values line's text, split at
// the semicolons, and a click on it puts them there for the next edit.
class TextComponentTest : public ::testing::Test {
 protected:
  TextComponentTest() {
    port.host = &host;
    editor.SetWindowMetrics(metrics);
  }
  void ClickOn(const TComp& c) {
    const int x = c.Left() + c.Width() / 2;
    const int y = c.Top() + c.Height() / 2;
    editor.MouseDown(x, y, MouseButton::Left, {});
    editor.MouseUp(x, y, MouseButton::Left, {});
  }
  void Type(std::string_view text) {
    editor.ValuesLineMouseDown();
    editor.ValuesLineMouseUp();
    editor.ValuesLineEdited(text);
  }
  static std::vector<std::string> Lines(const TComp& c) {
    return {c.GetDescr(0, DescrSlot::P1), c.GetDescr(0, DescrSlot::G1), c.GetDescr(0, DescrSlot::Q1)};
  }
  std::vector<std::string> Written() const {
    std::vector<std::string> lines;
    for (const RecordingTexts::Written& w : d.texts.written) lines.push_back(w.text);
    return lines;
  }

  CatalogueDiagram d;  // the types carry the program's own procedures
  WindowMetrics metrics{.windowWidth = 1024, .windowHeight = 768, .clientWidth = 1016, .clientHeight = 720};
  RecordingHost host;
  RecordingPort port;
  DiagramEditor editor{d.diagram, port};
};

TEST_F(TextComponentTest, ItsLinesAreTypedIntoTheValuesLine) {
  TComp& text = d.Place("text_a_img", 304, 304);
  ClickOn(text);
  ASSERT_EQ(d.diagram.Editing().panelComponent, &text);
  EXPECT_EQ(editor.Panel().values, ";;") << "the three empty lines of a new text";

  d.diagram.SetModified(false);
  d.texts.written.clear();
  Type("North;Feeder 7;20 kV");
  EXPECT_TRUE(editor.ValuesLineKeyPress(keys::kEnter));
  EXPECT_EQ(Lines(text), (std::vector<std::string>{"North", "Feeder 7", "20 kV"}));
  EXPECT_EQ(Written(), (std::vector<std::string>{"North", "Feeder 7", "20 kV"}));
  EXPECT_TRUE(d.diagram.Modified()) << "a new text is saved or asked about on closing";
  EXPECT_FALSE(editor.Panel().visible);

  ClickOn(text);
  EXPECT_EQ(editor.Panel().values, "North;Feeder 7;20 kV");
  Type("South;;x;beyond the third line");
  editor.PanelButtonClicked(PanelButton::OK);
  EXPECT_EQ(Lines(text), (std::vector<std::string>{"South", "", "x"}));
  EXPECT_FALSE(editor.Panel().visible);

  // Clicked and left unchanged, the text is no change of the diagram.
  d.diagram.SetModified(false);
  ClickOn(text);
  editor.PanelButtonClicked(PanelButton::OK);
  EXPECT_EQ(Lines(text), (std::vector<std::string>{"South", "", "x"}));
  EXPECT_FALSE(d.diagram.Modified());
}

// A text takes a click where it shows: on its cell (its handle while it has no lines) and on
// its lines beside it, but not beyond them.
TEST_F(TextComponentTest, ItTakesAClickOnItsCellAndOnItsLines) {
  TComp& text = d.Place("text_a_img", 304, 304);
  ClickOn(text);
  Type("North;Feeder 7");
  editor.PanelButtonClicked(PanelButton::OK);
  const PlacedImage* lines = text.GetpImage();
  ASSERT_NE(lines, nullptr);
  ASSERT_GT(lines->width, 0);
  ASSERT_EQ(lines->left, text.Left() + text.Width());

  int clicks = 0;
  port.onClick = [&clicks] { ++clicks; };
  const auto click = [this](int x, int y) {
    editor.MouseDown(x, y, MouseButton::Left, {});
    editor.MouseUp(x, y, MouseButton::Left, {});
  };
  click(text.Left() + 2, text.Top() + 2);
  EXPECT_EQ(clicks, 1) << "its cell";
  click(lines->left + lines->width - 1, lines->top + lines->height - 1);
  EXPECT_EQ(clicks, 2) << "the end of its last line";
  EXPECT_EQ(d.diagram.Editing().panelComponent, &text);
  click(lines->left + lines->width + 1, lines->top + 1);
  click(lines->left + 1, lines->top + lines->height + 1);
  EXPECT_EQ(clicks, 2) << "beyond its lines";
}

// The record keeps the lines; a component read from it has them, and the values line is
// left as it was.
TEST_F(TextComponentTest, TheLinesTravelThroughTheRecord) {
  TComp& text = d.Place("text_a_img", 304, 304);
  ClickOn(text);
  Type("A;B;C");
  editor.PanelButtonClicked(PanelButton::OK);
  const std::vector<std::string> record = RecordLines(text);
  ASSERT_GE(record.size(), 5u);
  EXPECT_EQ(record[4], "t1;A;B;C;;;;;;;;;");

  TComp& other = d.Place("text_a_img", 400, 304);
  ClickOn(other);
  Type("typed");
  RestoreOptions keep;
  keep.keepIds = true;
  RecordSource source = RecordSource::List(record, 1);
  const CompHandle read = ReadAndRestoreComp(d.diagram, source, keep).component;
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(Lines(*read), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(editor.Panel().values, "typed");
}

// --- labels -------------------------------------------------------------------------------------

class LabelTest : public EditorTest {
 protected:
  LabelTest() : breaker(Place("Switch_r_img", 208, 200)) {
    breaker.PutLabel("S1");
    breaker.ShowLabel(true);
    told_ = diagram.Events().componentRelabelled.Subscribe([this](const TComp& c) { relabelled.push_back(&c); });
  }
  Point LabelAt() const { return {breaker.GetLabel().left, breaker.GetLabel().top}; }
  TComp& breaker;
  // The components the diagram announced renamed.
  std::vector<const TComp*> relabelled;

 private:
  Subscription told_;
};

TEST_F(LabelTest, ALabelIsDraggedFreely) {
  const Point home = LabelAt();
  Drag({home.x + 5, home.y + 5}, {home.x + 12, home.y + 5});
  EXPECT_EQ(LabelAt(), (Point{home.x + 7, home.y}));  // no snapping
  EXPECT_EQ(At(breaker), (Point{208, 200}));
}

TEST_F(LabelTest, TheLabelEditorRefusesRecordSeparators) {
  const Point home = LabelAt();
  Click(home.x + 5, home.y + 5);
  const LabelEditorState& state = editor.LabelEditor();
  ASSERT_TRUE(state.open);
  EXPECT_EQ(state.text, "S1");
  EXPECT_EQ(state.bounds.left, home.x);
  EXPECT_EQ(state.bounds.top, home.y + 32);
  EXPECT_FALSE(DiagramEditor::LabelEditorAccepts(';'));
  EXPECT_FALSE(DiagramEditor::LabelEditorAccepts('\n'));
  EXPECT_TRUE(DiagramEditor::LabelEditorAccepts('a'));
  EXPECT_EQ(editor.LabelEditorEdited("Q;1\r\n"), "Q1");
  editor.LabelEditorFocusOut();
  EXPECT_FALSE(editor.LabelEditor().open);
  EXPECT_EQ(breaker.GetLabel().Caption(), "Q1");
  EXPECT_EQ(relabelled, std::vector<const TComp*>{&breaker});
}

TEST_F(LabelTest, ClickingElsewhereStoresTheLabel) {
  Click(LabelAt().x + 5, LabelAt().y + 5);
  editor.LabelEditorEdited("Q2");
  Click(700, 600);
  EXPECT_FALSE(editor.LabelEditor().open);
  EXPECT_EQ(breaker.GetLabel().Caption(), "Q2");
  EXPECT_EQ(relabelled, std::vector<const TComp*>{&breaker});
  // Left as it was, the label renames nothing.
  Click(LabelAt().x + 5, LabelAt().y + 5);
  Click(700, 600);
  EXPECT_EQ(relabelled.size(), 1u);
}

TEST_F(LabelTest, DeletingTheComponentClosesItsLabelEditorWithoutStoringTheLabel) {
  Click(LabelAt().x + 5, LabelAt().y + 5);
  editor.LabelEditorEdited("Q3");
  editor.DeleteFromPopup(&breaker);
  EXPECT_FALSE(editor.LabelEditor().open);
  EXPECT_EQ(diagram.Editing().labelComponent, nullptr);
  EXPECT_EQ(breaker.GetLabel().Caption(), "S1");
  EXPECT_TRUE(relabelled.empty());
}

TEST_F(LabelTest, DestroyingAComponentClosesOnlyItsOwnLabelEditor) {
  TComp& other = Place("Switch_r_img", 400, 200);
  Click(LabelAt().x + 5, LabelAt().y + 5);
  editor.LabelEditorEdited("Q4");
  CompHandle gone = &other;
  diagram.ReallyDeleteComp(gone);
  ASSERT_TRUE(editor.LabelEditor().open) << "another component's label editor stays";
  CompHandle edited = &breaker;
  diagram.ReallyDeleteComp(edited);
  EXPECT_FALSE(editor.LabelEditor().open);
  EXPECT_EQ(diagram.Editing().labelComponent, nullptr);
  editor.LabelEditorFocusOut();  // nothing left to store into
  EXPECT_TRUE(relabelled.empty());
}

TEST_F(LabelTest, RightClickTogglesTheFilterMark) {
  const Point at{LabelAt().x + 5, LabelAt().y + 5};
  Click(at.x, at.y, {}, MouseButton::Right);
  EXPECT_EQ(breaker.GetLabel().Caption(), std::string("S1") + kFilterMark);
  EXPECT_TRUE(breaker.IsFiltered());
  Click(at.x, at.y, {}, MouseButton::Right);
  EXPECT_EQ(breaker.GetLabel().Caption(), "S1");
}

TEST_F(LabelTest, ABandSelectedComponentsLabelLetsClicksThrough) {
  Band({190, 180}, {300, 260});
  ASSERT_TRUE(editor.GetSelection().IsCarried(breaker));
  const Point home = LabelAt();
  Drag({home.x + 5, home.y + 5}, {home.x + 21, home.y + 5});
  EXPECT_EQ(At(breaker), (Point{224, 200}));  // the group moved
  EXPECT_FALSE(editor.LabelEditor().open);
}

TEST_F(LabelTest, DescriptionsRefuseRecordSeparators) {
  SetDescription(breaker, DescrSlot::G2, "line 1;line 2\r\n");
  EXPECT_EQ(breaker.GetDescr(0, DescrSlot::G2), "line 1line 2");
  EXPECT_EQ(RefuseFieldSeparators("plain \xA4"), "plain \xA4");
}

}  // namespace
}  // namespace netprot::testing
