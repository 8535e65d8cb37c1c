#include "model/diagram/chart_marks.h"

#include <gtest/gtest.h>

#include <functional>

#include "model/kinds/lines.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "program_diagram_fixture.h"

namespace netprot {
namespace {

// The chart draws the curves of one component of each kind: the marked line, transformer
// and asynchronous machine. A marked component deleted gives its mark up; undo brings the
// mark and the flags it held back, unless another component of its kind was marked since.
class ChartMarksTest : public testing::ProgramDiagramTest {
 protected:
  struct Kind {
    const char* image;
    std::function<CompHandle&(TCompSet&)> mark;
    int flag;  // the parameter that shows the curve
  };
  // Marks the component as the user's window does.
  static void Mark(const Kind& kind, TCompSet& diagram, TComp& c) {
    CompHandle& marked = kind.mark(diagram);
    if (marked != nullptr) marked->PutPar(kind.flag, 0.0f);
    marked = &c;
    c.PutPar(kind.flag, 1.0f);
  }
};

TEST_F(ChartMarksTest, AnUndoneDeleteGivesTheMarkBackUnlessAnotherTookIt) {
  const Kind kinds[] = {
      {"Trline_d", [](TCompSet& d) -> CompHandle& { return d.FileLists().damageCurveLine; },
       Slot(LinePar::DamageInUse)},
      {"trafoyy_d", [](TCompSet& d) -> CompHandle& { return d.FileLists().damageCurveTransformer; },
       Slot(TransformerExtPar::Curve1InUse)},
      {"Asmot_d", [](TCompSet& d) -> CompHandle& { return d.ModelProcedures().markedAsyncMachine; },
       Slot(AsMachinePar::Cdisp)},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.image);
    TComp& first = Place(kind.image, 320, 320);
    TComp& second = Place(kind.image, 480, 320);
    Mark(kind, diagram, first);

    editor.DeleteFromPopup(&first);
    EXPECT_EQ(kind.mark(diagram), nullptr);
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(kind.mark(diagram), &first);
    EXPECT_EQ(first.GetPar(kind.flag), 1.0f);

    // Marked elsewhere while it was deleted: that choice stands.
    editor.DeleteFromPopup(&first);
    Mark(kind, diagram, second);
    ASSERT_TRUE(editor.Undelete());
    EXPECT_EQ(kind.mark(diagram), &second);
    EXPECT_EQ(first.GetPar(kind.flag), 0.0f);
    EXPECT_EQ(second.GetPar(kind.flag), 1.0f);

    // A component that held no mark changes nothing when it comes back.
    editor.DeleteFromPopup(&first);
    ASSERT_TRUE(editor.Undo());
    EXPECT_EQ(kind.mark(diagram), &second);
    EXPECT_EQ(first.GetPar(kind.flag), 0.0f);

  }
}

}  // namespace
}  // namespace netprot
