// The equation and curve window's rules, the formula editor's mouse work, the equation
// library and its files.

#include "settings/equation_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

#include "fakes.h"
#include "model/diagram/diagram.h"
#include "model/text/number_text.h"
#include "overcurrent/user_equation.h"
#include "platform/recording_canvas.h"
#include "settings/equation_library.h"
#include "settings/formula_editor.h"
#include "settings/linear_expression.h"
#include "temp_folder.h"

namespace netprot {
namespace {

using testing::RecordingDialogs;

// Drives the equation window, the formula editor and the equation library through calls: labels
// are dropped by pixel position and questions are answered by recording dialogs. In the window the
// formula's elements become an expression, the grid supplies names and values, and the dropped
// labels say which variable is current, multiplier or adder. Adding to the library puts lines and
// an equation object into the diagram's lists, and the object calculates times for the relay
// model. The editor tests work on a formula by mouse presses, moves and releases, with a tool
// chosen before each drag that draws.
class EquationWindowTest : public ::testing::Test {
 protected:
  // A formula of one text piece.
  void Write(std::string text) {
    // Adds a piece and leaves those already there, so two calls make a formula of two texts.
    FormulaElement e;
    e.kind = kFormulaText;
    e.text = std::move(text);
    window.Formula().Elements().push_back(e);
  }
  void DropCurrentLabelAtRow(int row) {
    // The drop point lies one pixel right of the grid, at the top edge of the row. Rows are taken
    // as 19 pixels apart, so row 4 is 76 pixels below the grid's top.
    window.DragLabel(EquationRole::Current, kEquationGridRight + 1, kEquationGridTop + row * 19);
  }
  // "square" = M^2 with M = 3 in row 0, saved where the file chooser says.
  void SaveSquare() {
    // Relies on the file chooser that the calling test has set. Row 0 names M from the start, so
    // only its value is entered before the label is dropped there.
    Write("M^2");
    window.SetCell(1, 0, "3");
    DropCurrentLabelAtRow(0);
    window.SetName("square");
    window.Save();
  }

  TCompSet diagram;
  RecordingDialogs dialogs;
  // Members are built in the order of their declaration, so the diagram and the dialogs exist
  // before the window is given them, and they outlive it.
  EquationWindow window{diagram, dialogs};
};

TEST_F(EquationWindowTest, CalculateEvaluatesWithTheGridValues) {
  Write("M^2");
  window.SetCell(1, 0, "3");
  window.Calculate();
  EXPECT_EQ(window.ExpressionText(), "M^2");
  EXPECT_EQ(window.ResultText(), "9");
  EXPECT_FALSE(window.GridYellow());

  // The element is changed directly. Calculate builds the expression from the elements again, so
  // no other call is needed in between.
  window.Formula().Elements()[0].text = "m*K";
  window.Calculate();
  EXPECT_EQ(window.ResultText(), "#Error") << "K is not in the grid";

  // Letters only in a value cell: the grid turns yellow and the variable counts as 1.
  window.SetCell(1, 0, "abc");
  window.Formula().Elements()[0].text = "M+1";
  window.Calculate();
  EXPECT_TRUE(window.GridYellow());
  EXPECT_EQ(window.ResultText(), "2");
}

TEST_F(EquationWindowTest, CurveNeedsTheCurrentRole) {
  Write("1/(M-1)");
  RecordingCanvas image;
  // Without a variable for the current the call returns false and sets the warning instead of
  // drawing with the grid's fixed value.
  EXPECT_FALSE(window.DrawCurve(image));
  EXPECT_EQ(window.Warning(), std::string(kNoCurrentRoleWarning));
  EXPECT_TRUE(image.Lines().empty()) << "nothing drawn";

  DropCurrentLabelAtRow(0);
  EXPECT_TRUE(window.Label(EquationRole::Current).green);
  const std::optional<std::vector<CurvePoint>> points = window.CurvePoints();
  ASSERT_TRUE(points);
  // The warning of the refused call does not stick once the role is set and the points are worked
  // out.
  EXPECT_FALSE(window.Warning());
  ASSERT_EQ(points->size(), 41u);
  // Points 20 and 40 lie at 10 and 100, as 20 equal logarithmic steps to a decade give. The first
  // point is 1.01 and not 1, where 1/(M-1) would divide by zero; its time is 1/0.01 = 100.
  EXPECT_FLOAT_EQ((*points)[0].current, 1.01f);
  EXPECT_NEAR((*points)[0].time, 100.0f, 1e-3f);
  // The result field shows the time of the curve's first point.
  EXPECT_EQ(window.ResultText(), FormatGeneral((*points)[0].time, 0, 15));
  EXPECT_NEAR((*points)[20].current, 10.0f, 1e-4f);
  EXPECT_NEAR((*points)[40].current, 100.0f, 1e-3f);
  EXPECT_NEAR((*points)[40].time, 1.0f / 99.0f, 1e-6f);
  EXPECT_TRUE(window.DrawCurve(image));
  EXPECT_FALSE(image.Lines().empty());
}

TEST_F(EquationWindowTest, LibraryAddRefusesAndReplace) {
  Write("M");
  DropCurrentLabelAtRow(0);
  const std::pair<const char*, const char*> refused[] = {
      {"", "Equation must have a name. CAN NOT ADD"},
      {"123", "Equation must have a reasonable name. CAN NOT ADD"},
  };
  // Digits alone are refused as a name, just like an empty one. Neither attempt leaves an entry
  // behind, as the counts of 1 after the first accepted name show.
  for (const auto& [name, message] : refused) {
    window.SetName(name);
    window.AddToLibrary();
    EXPECT_EQ(dialogs.informed.back(), message);
    EXPECT_EQ(dialogs.KindOf(message), BoxKind::Warning);
  }
  window.SetName("line");
  window.AddToLibrary();
  EXPECT_EQ(dialogs.informed.back(), "Equation added to internal list (NOT saved to file!). ");
  // An added equation is held twice: as lines in newEquationLists and as an object in equations.
  ASSERT_EQ(diagram.FileLists().newEquationLists.size(), 1u);
  ASSERT_EQ(diagram.FileLists().equations.size(), 1u);
  EXPECT_EQ(diagram.FileLists().equations[0]->GetEquation(), "M");
  window.AddToLibrary();
  EXPECT_EQ(dialogs.informed.back(), "Equation with the same name exists. CAN NOT ADD");
  EXPECT_EQ(dialogs.KindOf("Equation with the same name exists. CAN NOT ADD"), BoxKind::Warning);
  EXPECT_EQ(dialogs.KindOf("Equation added to internal list (NOT saved to file!). "), BoxKind::Warning);

  // No equation was selected from the list, so there is no entry to put back. That is reported
  // only after both questions; with no answers prepared, the dialogs let the call go on.
  window.ReplaceInLibrary();
  EXPECT_EQ(dialogs.asked, (std::vector<std::string>{"really replace equation with this new one?",
                                                     "This may change existing relays. Continue?"}));
  for (const std::string& question : dialogs.asked) EXPECT_EQ(dialogs.KindOf(question), BoxKind::Warning);
  EXPECT_EQ(dialogs.informed.back(), "equation not read from list, cannot put equation back");
  EXPECT_EQ(dialogs.KindOf(dialogs.informed.back()), BoxKind::Information);

  // Selected, changed and put back: the relay model's object reads it again.
  ASSERT_EQ(window.LibraryItems().size(), 1u);
  // Selecting fills the name, the grid and the role label from the entry, and makes it the one a
  // replacement writes to.
  window.SelectEquation("line");
  EXPECT_EQ(window.Name(), "line");
  EXPECT_EQ(window.Cell(0, 0), "M");
  EXPECT_EQ(window.Label(EquationRole::Current).row, 0);
  window.Formula().Elements()[0].text = "2 M";
  // Answers are used up in order. The first replacement gets Yes and Cancel and changes nothing;
  // the second finds none left and goes through.
  dialogs.answers = {DialogAnswer::Yes, DialogAnswer::Cancel};
  window.ReplaceInLibrary();
  EXPECT_EQ(diagram.FileLists().equations[0]->GetEquation(), "M") << "the second question cancelled";
  window.ReplaceInLibrary();
  // The stored expression is the linear form, so the blank in "2 M" has become a product sign.
  EXPECT_EQ(diagram.FileLists().equations[0]->GetEquation(), "2*M");
}

// Rows without a name are not written, rows without a value are written as 1, and every
// role keeps its variable when the rows close up.
TEST_F(EquationWindowTest, GridGapsKeepTheRolesOnTheirVariables) {
  Write("TM*M+TA");
  // Empties row 0, which starts as M with 1.01; otherwise M would stand in the grid twice.
  window.SetCell(0, 0, "");
  window.SetCell(1, 0, "");
  window.SetCell(0, 2, "M");
  window.SetCell(1, 2, "1.5");
  window.SetCell(0, 3, "TM");
  window.SetCell(1, 3, "");
  window.SetCell(0, 5, "TA");
  window.SetCell(1, 5, "0.5");
  DropCurrentLabelAtRow(2);
  // The three labels are dropped 1, 0 and 2 pixels right of the grid's edge, and each still finds
  // its row.
  window.DragLabel(EquationRole::Multiplier, kEquationGridRight, kEquationGridTop + 3 * 19);
  window.DragLabel(EquationRole::Adder, kEquationGridRight + 2, kEquationGridTop + 5 * 19);
  window.SetName("gaps");
  window.AddToLibrary();
  ASSERT_EQ(diagram.FileLists().equations.size(), 1u);
  const TextList& entry = diagram.FileLists().newEquationLists[0];
  TextList variables, roles;
  for (std::size_t i = 0; i + 1 < entry.size(); i += 2) {
    if (entry[i] == "12") variables.push_back(entry[i + 1]);
    if (entry[i] == "15") roles.push_back(entry[i + 1]);
  }
  // Rows 2, 3 and 5 close up to 0, 1 and 2, and the role lines end in these new numbers. The old
  // ones would point at TA or past the end of the variables.
  EXPECT_EQ(variables, (TextList{"M;1.5", "TM;1", "TA;0.5"}));
  EXPECT_EQ(roles, (TextList{"Current/Set current;0", "Time Multiplier (B);1", "Time Adder (C);2"}));

  // The relay model: I/Is 4, TM 0.2, Ta 0.1 go to the right variables.
  auto* equation = UserEquationsOf(diagram.FileLists().equations)[0];
  ASSERT_NE(equation, nullptr);
  // The arguments are set current 100, multiplier 0.2, adder 0.1 and current 400, so the time is
  // 0.2 * 4 + 0.1 = 0.9. The grid's own values would give 1 * 1.5 + 0.5 = 2, so the roles have
  // replaced them.
  EXPECT_FLOAT_EQ(equation->CalculateTime(100.0f, 0.2f, 0.1f, 400.0f), 0.2f * 4.0f + 0.1f);
}

TEST_F(EquationWindowTest, ClearAsksAndPutsTheLabelsBack) {
  Write("M");
  DropCurrentLabelAtRow(4);
  window.SetName("x");
  // One Cancel is prepared: the first Clear stops at it, the second finds no answer left and
  // clears.
  dialogs.answers = {DialogAnswer::Cancel};
  window.Clear();
  EXPECT_EQ(window.Name(), "x");
  window.Clear();
  EXPECT_TRUE(window.Formula().Elements().empty());
  EXPECT_EQ(window.Name(), "");
  // Clearing does not leave the grid empty; it returns to the starting row of M with 1.01.
  EXPECT_EQ(window.Cell(0, 0), "M");
  EXPECT_EQ(window.Cell(1, 0), "1.01");
  const RoleLabel& current = window.Label(EquationRole::Current);
  // The label dropped on row 4 is back at its first place and no longer green. The multiplier's
  // label lies below it with a gap of 8 pixels.
  EXPECT_EQ(std::tie(current.left, current.top, current.green), std::make_tuple(266, 208, false));
  EXPECT_EQ(window.Label(EquationRole::Multiplier).top, 208 + current.height + 8);
}

TEST_F(EquationWindowTest, SavedFileOpensAgain) {
  testing::TempFolder folder("equation_window");
  const std::filesystem::path file = folder.path() / "a.equ";
  // The same path is returned whatever the flag says, so saving and opening meet on one file.
  window.SetFileChooser([&](bool) { return std::optional(file); });
  SaveSquare();
  ASSERT_TRUE(std::filesystem::exists(file));
  // Empties the window first, so that what is checked below can only come from the file.
  window.ClearForSelection();
  window.Open();
  EXPECT_EQ(window.Name(), "square");
  EXPECT_EQ(window.Cell(1, 0), "3");
  // Works the result out again: 9 needs both the formula M^2 and the grid's 3 to have come back.
  window.Calculate();
  EXPECT_EQ(window.ResultText(), "9");
  EXPECT_EQ(window.Label(EquationRole::Current).row, 0);
}

// "Open..." cancelled leaves the equation being written as it was; a chosen file replaces it
// (the elements read are not added to those drawn before).
TEST_F(EquationWindowTest, OpenClearsOnlyForAChosenFile) {
  testing::TempFolder folder("equation_open");
  const std::filesystem::path file = folder.path() / "a.equ";
  std::optional<std::filesystem::path> chosen = file;
  // The chooser captures chosen by reference, so resetting that variable later turns the same
  // chooser into a cancelled dialog.
  window.SetFileChooser([&](bool) { return chosen; });
  SaveSquare();
  ASSERT_TRUE(std::filesystem::exists(file));
  // A second element and a new name, neither of them saved: they would be lost if the window were
  // cleared before the choice is known.
  Write("+1");
  window.SetName("mine");
  chosen.reset();
  window.Open();
  EXPECT_EQ(window.Name(), "mine") << "cancelled";
  EXPECT_EQ(window.Formula().Elements().size(), 2u);
  EXPECT_EQ(window.Cell(1, 0), "3");
  chosen = file;
  window.Open();
  EXPECT_EQ(window.Name(), "square");
  // One element and not three: the file's formula takes the place of both drawn pieces.
  EXPECT_EQ(window.Formula().Elements().size(), 1u);
}

// The grid holds its ten rows and two columns inside whatever frame the style draws, keeps
// at least its usual size, and the window grows to hold it with room below.
TEST(EquationGridSize, EveryCellShowsInsideTheWindow) {
  for (const int frame : {0, 1, 2, 3, 5}) {
    SCOPED_TRACE(frame);
    const Size grid = EquationGridSize(frame);
    // The frame is taken off on both sides. With 5 pixels the grid must be at least 10 larger than
    // its cells, or the last row or column would be cut.
    EXPECT_GE(grid.height - 2 * frame, kEquationGridRows * (kEquationRowHeight + kEquationGridLine));
    EXPECT_GE(grid.width - 2 * frame, 2 * kEquationColumnWidth);
    EXPECT_GE(grid.width, 132);
    EXPECT_GE(grid.height, 191);
    const Size client = EquationClientSize(frame);
    // The width is 810 for each of these frames; only the height may grow.
    EXPECT_EQ(client.width, 810);
    EXPECT_GE(client.height, 402);
    EXPECT_LE(kEquationGridTop + grid.height + kEquationGridGap, client.height);
  }
  EXPECT_EQ(EquationClientSize(0).height, 402) << "a thin frame leaves the window as it is";
}

TEST(EquationLibrary, FilesOfTheProgramFolderAndItsDirectSubfolders) {
  testing::TempFolder folder("equation_library");
  const auto write = [&](const std::filesystem::path& relative, std::string_view name) {
    // An output stream makes no folders, so the parent folder has to exist before the file is
    // opened.
    std::filesystem::create_directories((folder.path() / relative).parent_path());
    // Binary mode keeps CR LF as written. The temporary stream closes at the end of the statement,
    // so the file is complete before it is loaded.
    std::ofstream(folder.path() / relative, std::ios::binary) << "13\r\n" << name << "\r\n14\r\nM\r\n";
  };
  write("top.equ", "top");
  write("curves/a.equ", "a");
  write("v.2/b.equ", "b");
  // A folder whose name begins with a dot is passed over, while the dot inside "v.2" does not
  // matter. The file in "deeper" is one level too far down.
  write(".hidden/c.equ", "c");
  write("curves/deeper/d.equ", "d");
  write("notes.txt", "e");
  TCompSet diagram;
  LoadEquationFiles(diagram, folder.path());
  // The names checked below are those of the objects, which are rebuilt once the files are loaded.
  RebuildEquationObjects(diagram);
  std::vector<std::string> names;
  for (const auto& equation : diagram.FileLists().equations) names.push_back(equation->GetEquationName());
  EXPECT_EQ(names, (std::vector<std::string>{"top", "a", "b"}));
}

// The tag and value lines without the variables' pairs.
TextList WithoutVariables(const TextList& lines) {
  TextList kept;
  // Reading splits "M;1.01" into two entries, so variables written again by the formula alone need
  // not match, and the comparison leaves them out. Testing i + 1 against the size passes over an
  // odd last line and copes with an empty list.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
    if (lines[i] != "12") kept.insert(kept.end(), {lines[i], lines[i + 1]});
  return kept;
}

// The reader of equation files on mutated files: whatever the bytes, nothing breaks, and a
// save and reopen changes nothing.
TEST(EquationLibrary, MutatedFilesReadWithoutFault) {
  // A valid file is the starting point, so that a few edits still leave most tags readable and
  // reach the code behind them.
  EquationFormula source;
  source.SetFormulaName("IEC");
  source.Variables() = {"M;1.01", "B;0.1"};
  source.Roles() = {"Current/Set current;0", "Time Multiplier (B);1"};
  FormulaElement comment;
  comment.kind = kFormulaComment;
  comment.text = "a\r\nb";
  FormulaElement text;
  text.kind = kFormulaText;
  text.text = "B*0.14/(M^0.02-1)";
  FormulaElement bar;
  bar.kind = kFormulaBar;
  source.Elements() = {bar, text, comment, text};
  source.WriteEquationLines();
  std::string bytes;
  for (const std::string& line : source.Lines()) bytes += line + "\r\n";

  // The fixed seed gives the same engine numbers on every start, so with the same build the run
  // number in a failure leads back to its bytes.
  std::mt19937 random(41);
  // Mostly bytes with a meaning in the format or in expressions: digits, the separator, line ends,
  // Ctrl-Z, operators and brackets.
  const std::string alphabet = "0123456789;-\r\n\x1A?M^()+*/ \xBD";
  for (int run = 0; run < 3000; ++run) {
    std::string mutated = bytes;
    const int edits = 1 + static_cast<int>(random() % 8);
    // Erasing can empty the text, and the modulo by its size would then divide by zero, so the
    // edits stop there.
    for (int e = 0; e < edits && !mutated.empty(); ++e) {
      const std::size_t at = random() % mutated.size();
      switch (random() % 4) {
        case 0:
          mutated[at] = alphabet[random() % alphabet.size()];
          break;
        case 1:
          // A length that runs past the end is cut to what is left, so erasing near the end needs
          // no check.
          mutated.erase(at, 1 + random() % 6);
          break;
        case 2:
          mutated.insert(at, 1, static_cast<char>(random() % 256));
          break;
        default:
          // Repeats up to 11 bytes of the text at another place, which can double tags or shift
          // the pairs. substr makes a copy first, so the text can be inserted into itself.
          mutated.insert(at, mutated.substr(random() % mutated.size(), random() % 12));
          break;
      }
    }
    EquationFormula formula;
    formula.LoadFormulaFromList(SplitEquationFileLines(mutated));
    // The expression is not looked at; the call only has to end, whatever boxes and texts the
    // mutated lines gave.
    ConstructExpression(formula.Elements());
    formula.WriteEquationLines();
    // Saved and reopened, it writes the same lines again (but for the variables, which the
    // window writes from its grid).
    std::string saved;
    for (const std::string& line : formula.Lines()) saved += line + "\r\n";
    EquationFormula reopened;
    reopened.LoadFormulaFromList(SplitEquationFileLines(saved));
    reopened.WriteEquationLines();
    // Compares two written versions, not the mutated text, because reading may drop or replace
    // what it cannot use.
    ASSERT_EQ(WithoutVariables(reopened.Lines()), WithoutVariables(formula.Lines())) << run;
    UserEquation equation(SplitEquationFileLines(mutated));
    // Set current 1 and current 3 give a multiple of 3. The time is not checked, since a mutated
    // expression may give any value.
    equation.CalculateTime(1.0f, 1.0f, 0.0f, 3.0f);
  }
}

class FormulaEditorTest : public ::testing::Test {
 protected:
  // The editor works on this formula directly, so tests check its elements here. It is declared
  // before the editor, which is built from it.
  EquationFormula formula;
  RecordingDialogs dialogs;
  FormulaEditor editor{formula, dialogs};

  // The release comes at the point of the last move, so a drag ends there whichever of the two
  // events an action goes by.
  void Drag(int x1, int y1, int x2, int y2) {
    editor.MouseDown(x1, y1);
    editor.MouseMove(x2, y2);
    editor.MouseUp(x2, y2);
  }
};

TEST_F(FormulaEditorTest, ClicksCreateNothingAndBarsStayHorizontal) {
  for (const int tool : {kFormulaBar, kFormulaText, kFormulaComment}) {
    editor.ChooseTool(tool, false);
    // A drag of 8 pixels each way still counts as a click with these three tools.
    Drag(10, 10, 18, 18);
    EXPECT_TRUE(formula.Elements().empty()) << tool;
    EXPECT_FALSE(editor.TextEditor().visible);
    EXPECT_FALSE(editor.CommentEditor().visible);
  }
  editor.ChooseTool(kFormulaBar, false);
  // The start's y of 45 snaps to 48 and serves both ends, so the release at y 70 does not tilt the
  // bar. The x values stay as drawn.
  Drag(10, 45, 90, 70);
  ASSERT_EQ(formula.Elements().size(), 1u);
  const FormulaElement& bar = formula.Elements()[0];
  EXPECT_EQ(std::tie(bar.x1, bar.y1, bar.x2, bar.y2, bar.orientation), std::make_tuple(10, 48, 90, 48, 0));
  EXPECT_EQ(editor.Tool(), kFormulaSelectTool) << "the select tool goes down again";
}

TEST_F(FormulaEditorTest, TextsOpenTheirEditorAndAnEmptyOneDeletesThem) {
  // The second argument makes the text an exponent: power 1, size 10 and blue, against size 14 and
  // black for an ordinary text.
  editor.ChooseTool(kFormulaText, true);
  Drag(20, 20, 60, 40);
  ASSERT_EQ(formula.Elements().size(), 1u);
  EXPECT_TRUE(editor.TextEditor().visible);
  EXPECT_EQ(editor.TextEditor().font.size, 10);
  EXPECT_EQ(editor.TextEditor().font.color, clBlue);
  EXPECT_EQ(formula.Elements()[0].power, 1);
  editor.CommitTextEditor();
  EXPECT_TRUE(formula.Elements().empty()) << "left empty";

  editor.ChooseTool(kFormulaText, false);
  Drag(20, 20, 60, 40);
  EXPECT_EQ(editor.TextEditor().font.size, 14);
  EXPECT_EQ(editor.TextEditor().font.color, clBlack);
  editor.TypeText("M^2");
  editor.MouseDown(300, 300);  // elsewhere: the editor commits
  ASSERT_EQ(formula.Elements().size(), 1u);
  EXPECT_EQ(formula.Elements()[0].text, "M^2");
  EXPECT_EQ(ConstructExpression(formula.Elements()), "M^2");
}

TEST_F(FormulaEditorTest, BandSelectionMovesAndSnaps) {
  editor.ChooseTool(kFormulaBar, false);
  // The select tool is back once this bar is made, so the drags that follow try to draw a
  // selection band.
  Drag(100, 96, 200, 96);
  Drag(10, 10, 22, 60);  // 12 pixels wide: no band
  EXPECT_FALSE(editor.HandlesShown());
  Drag(50, 50, 250, 150);
  ASSERT_TRUE(editor.BandMode());
  // The selection holds indexes into the formula's elements, so 0 is the bar.
  ASSERT_EQ(editor.BandSelection(), std::vector<std::size_t>{0});
  const Point move = editor.MoveImage();
  editor.MouseDown(move.x + 1, move.y + 1);
  editor.MouseMove(move.x + 4, move.y + 6);
  editor.MouseUp(move.x + 4, move.y + 6);  // 3 right, 5 down
  const FormulaElement& bar = formula.Elements()[0];
  // x moves by exactly 3, to 103 and 203. y would be 101 and snaps to 104, the same for both ends,
  // so the bar stays horizontal.
  EXPECT_EQ(std::tie(bar.x1, bar.x2, bar.y1, bar.y2), std::make_tuple(103, 203, 104, 104));
  EXPECT_FALSE(editor.HandlesShown());
}

// Selected at the window's left edge, an element keeps its move image and "X" inside the
// window and clear of its handles, and the image drags it: a bar, a text, a band.
TEST_F(FormulaEditorTest, TheMoveImageStaysInsideTheWindowAtItsLeftEdge) {
  struct Case {
    const char* what;
    std::function<void()> select;
    // Whether the selection offers the "X": a single element does, a band does not.
    bool deletable;
  };
  const Case cases[] = {
      {"bar",
       [&] {
         editor.ChooseTool(kFormulaBar, false);
         Drag(6, 48, 90, 48);
         // The press on the bar already selects it; this step ends without a release.
         editor.MouseDown(40, 48);
       },
       true},
      {"text",
       [&] {
         editor.ChooseTool(kFormulaText, false);
         Drag(10, 16, 60, 40);
         editor.TypeText("M");
         // The press far from the text commits it, and the later one inside its box selects it
         // again.
         editor.MouseDown(300, 300);
         editor.MouseUp(300, 300);
         editor.MouseDown(12, 20);
       },
       true},
      {"band",
       [&] {
         editor.ChooseTool(kFormulaBar, false);
         Drag(6, 48, 90, 48);
         // Starts on an empty spot and encloses the bar from x 6 to 90, so the drag becomes a
         // band.
         Drag(2, 2, 100, 70);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // One editor and one formula serve the three cases, so the elements of the case before are
    // removed first.
    formula.Elements().clear();
    c.select();
    ASSERT_TRUE(editor.HandlesShown());
    const Point move = editor.MoveImage();
    EXPECT_GE(move.x, 0);
    EXPECT_GE(move.y, 0);
    for (const std::optional<Point>& h : editor.Handles()) {
      if (!h) continue;
      // Two squares overlap only if they do so in both directions. A handle is given by its centre
      // and the image by its upper left corner; touching edges do not count.
      EXPECT_FALSE(h->x + kHandleSize / 2 > move.x && h->x - kHandleSize / 2 < move.x + kMoveImageSize &&
                   h->y + kHandleSize / 2 > move.y && h->y - kHandleSize / 2 < move.y + kMoveImageSize)
          << "a handle under the move image at " << h->x << ", " << h->y;
    }
    const std::optional<Point> x = editor.DeleteButton();
    ASSERT_EQ(x.has_value(), c.deletable);
    // Without a button 0 is compared, so the band passes here.
    EXPECT_GE(x.value_or(Point{0, 0}).x, 0);
    const int before = formula.Elements()[0].x1;
    // The press lands one pixel inside the image. The 8 pixels to the right are taken over
    // exactly: the bar's left end goes from 6 to 14, which is no multiple of 8.
    editor.MouseDown(move.x + 1, move.y + 1);
    editor.MouseMove(move.x + 9, move.y + 1);
    editor.MouseUp(move.x + 9, move.y + 1);
    EXPECT_EQ(formula.Elements()[0].x1, before + 8) << "dragged by its move image";
  }
}

// The window's clearing takes the elements away under the handles: they go, and a drag
// where the move image stood moves none of the elements made afterwards.
TEST_F(FormulaEditorTest, ClearingTheFormulaEndsTheElementsHandles) {
  editor.ChooseTool(kFormulaBar, false);
  Drag(10, 48, 90, 48);
  editor.MouseDown(50, 48);
  editor.MouseUp(50, 48);
  ASSERT_TRUE(editor.HandlesShown());
  ASSERT_TRUE(editor.Attached().has_value());
  // Noted before the clearing, to press later where the image used to be.
  const Point move = editor.MoveImage();
  formula.DeleteAllElements();
  EXPECT_FALSE(editor.HandlesShown());
  EXPECT_FALSE(editor.Attached().has_value());
  editor.ChooseTool(kFormulaBar, false);
  // The new bar has index 0 like the deleted one, so an editor still holding the old index would
  // move it.
  Drag(10, 160, 90, 160);
  ASSERT_EQ(formula.Elements().size(), 1u);
  editor.MouseDown(move.x + 1, move.y + 1);
  editor.MouseMove(move.x + 9, move.y + 1);
  editor.MouseUp(move.x + 9, move.y + 1);
  EXPECT_EQ(formula.Elements()[0].x1, 10);
}

TEST_F(FormulaEditorTest, DeleteAllAsksTwice) {
  editor.ChooseTool(kFormulaBar, false);
  Drag(10, 10, 90, 10);
  // Yes and then Cancel keep the element. The next call finds no prepared answer and deletes.
  dialogs.answers = {DialogAnswer::Yes, DialogAnswer::Cancel};
  editor.DeleteAllAsked();
  EXPECT_EQ(formula.Elements().size(), 1u);
  editor.DeleteAllAsked();
  EXPECT_TRUE(formula.Elements().empty());
}

TEST_F(FormulaEditorTest, ArrowKeysMoveEverythingWithoutSnapping) {
  editor.ChooseTool(kFormulaBar, false);
  Drag(10, 16, 90, 16);
  editor.MoveAll(0, -16);
  editor.MoveAll(16, 0);
  const FormulaElement& bar = formula.Elements()[0];
  // y goes from 16 to 0 and x from 10 to 26. Snapping would have made x 24, and the anchor has to
  // follow the box.
  EXPECT_EQ(std::tie(bar.x1, bar.y1, bar.anchorX, bar.anchorY), std::make_tuple(26, 0, 26, 0));
}

// The arrow keys pressed while a text is typed or selected move its editor and handles with
// the formula: the text committed afterwards lies where the keys put it, whole.
TEST(FormulaEditorArrows, AnOpenTextMovesWithTheFormula) {
  // Each object owns its formula, dialogs and editor, so two of them cannot influence each other.
  struct Made {
    EquationFormula formula;
    RecordingDialogs dialogs;
    FormulaEditor editor{formula, dialogs};
    // A text typed in a new element's editor, then selected again with its editor open.
    Made(bool reselect) {
      editor.ChooseTool(kFormulaText, false);
      editor.MouseDown(20, 20);
      editor.MouseMove(60, 40);
      editor.MouseUp(60, 40);
      editor.TypeText("M^2");
      // Stops with the new text's editor open and, unlike after a selection, without handles.
      if (!reselect) return;
      editor.CommitTextEditor();
      const FormulaElement& e = formula.Elements()[0];
      // The middle is taken from the box as committed, which need not be the box that was drawn.
      editor.MouseDown((e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2);
      editor.MouseUp((e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2);
    }
  };
  for (const bool reselect : {false, true})
    for (const Point step : {Point{16, 0}, Point{0, -16}, Point{0, 16}}) {
      SCOPED_TRACE(::testing::Message() << (reselect ? "selected " : "new ") << step.x << "," << step.y);
      // Both are made by the same steps and only one gets the arrow key, so a difference between
      // them is the key's work. The test then needs no fixed handle or box coordinates.
      Made still(reselect);
      Made moved(reselect);
      ASSERT_TRUE(moved.editor.TextEditor().visible);
      ASSERT_EQ(moved.editor.HandlesShown(), reselect);
      moved.editor.MoveAll(step.x, step.y);
      if (reselect) {
        ASSERT_TRUE(moved.editor.Handles()[0].has_value());
        EXPECT_EQ(moved.editor.Handles()[0]->x, still.editor.Handles()[0]->x + step.x);
        EXPECT_EQ(moved.editor.Handles()[0]->y, still.editor.Handles()[0]->y + step.y);
      }
      // The commit comes after the move, so an editor that had stayed behind would show up in the
      // text's final place.
      for (Made* made : {&still, &moved}) made->editor.CommitTextEditor();
      const FormulaElement& a = still.formula.Elements()[0];
      const FormulaElement& b = moved.formula.Elements()[0];
      EXPECT_EQ(b.text, "M^2");
      // Both corners shift by the same step, so the box keeps its width and height.
      EXPECT_EQ(std::tie(b.x1, b.y1, b.x2, b.y2),
                std::make_tuple(a.x1 + step.x, a.y1 + step.y, a.x2 + step.x, a.y2 + step.y));
    }
}

}  // namespace
}  // namespace netprot
