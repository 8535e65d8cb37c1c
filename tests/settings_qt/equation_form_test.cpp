// The equation windows in the program: the equation files of the program folder become
// the library at start, and the window shows and computes a library equation.

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <fstream>

#include "program_window_fixture.h"
#include "settings/qt/equation_form.h"

namespace netprot {
namespace {

class EquationForms : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    const std::filesystem::path folder = dir.path().toStdString();
    std::filesystem::create_directories(folder / "curves");
    std::ofstream(folder / "curves" / "square.equ", std::ios::binary)
        << "13\r\nsquare\r\n14\r\nM^2\r\n12\r\nM;3\r\n15\r\nCurrent/Set current;0\r\n1\r\n6\r\n2\r\n8;8;48;24\r\n8\r\n"
           "M^2\r\n";
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
  }
};

TEST_F(EquationForms, LibraryFromTheProgramFolderShownAndComputed) {
  ASSERT_EQ(Diagram().FileLists().equations.size(), 1u) << "built when the equation window was made";
  EXPECT_EQ(Diagram().FileLists().equations[0]->GetEquationName(), "square");
  auto* form = qobject_cast<TEquationForm*>(Form("TEquationForm"));
  ASSERT_NE(form, nullptr);
  ASSERT_NE(Form("TEquationMenuForm"), nullptr);
  form->show();
  auto* box = In<QComboBox>(form, "EquationBox");
  ASSERT_EQ(box->count(), 1);
  form->Rules().SelectEquation("square");
  form->Refresh();
  EXPECT_EQ(In<QLineEdit>(form, "NameEdit")->text(), "square");
  In<QPushButton>(form, "CalcBut")->click();
  EXPECT_EQ(In<QLineEdit>(form, "ResultEdit")->text(), "9");
  EXPECT_EQ(In<QLineEdit>(form, "TestEdit")->text(), "M^2");
  In<QPushButton>(form, "ShapeBut")->click();
  EXPECT_TRUE(Form("TEquationMenuForm")->isVisible());
  form->hide();
}

}  // namespace
}  // namespace netprot
