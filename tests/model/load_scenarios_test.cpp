#include "model/diagram/load_scenarios.h"

#include <gtest/gtest.h>

#include <string>

#include "model/component/component_colours.h"
#include "model/types/model_type_procedures.h"
#include "model_procedures_fixture.h"

namespace netprot {
namespace {

using testing::ModelDiagramTest;

class LoadScenarioTest : public ModelDiagramTest {
 protected:
  LoadScenarioTest() : load(Place("Load_d_img")) {
    for (int i = 1; i <= 4; ++i) load.PutPar(i, 10.0f * static_cast<float>(i));
  }
  TComp& load;
};

TEST_F(LoadScenarioTest, NewLoadsStartWithScenariosOfOnes) {
  for (int set = 1; set <= 3; ++set) EXPECT_EQ(load.GetDescrP1(set), "1 1 1 1");
}

TEST_F(LoadScenarioTest, ParametersFollowTheScenario) {
  load.PutDescrP1(1, "7 8 9 6");
  load.PutDescrP1(2, "0.5 0.9");
  load.PutDescrP1(3, "0.5 x 0.7 0.8");
  struct Case {
    char scenario;
    float expected[5];  // parameters 0..4
  };
  // clang-format off
  const Case cases[] = {
    {'N', {0, 10, 20, 30, 40}},
    {'A', {0, 7, 8, 9, 6}},       // parameter 0 is out of range in every scenario
    {'B', {0, 0.5f, 0.9f, 30, 40}},  // a short line: the load's own parameters after it
    {'C', {0, 10, 20, 30, 40}},   // a word that is not a number: own parameters throughout
    {'X', {0, 10, 20, 30, 40}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.scenario));
    diagram.Settings().loadScenario = c.scenario;
    for (int i = 0; i <= 4; ++i) EXPECT_FLOAT_EQ(GetLoadParam(diagram, load, i), c.expected[i]) << "i=" << i;
  }
}

TEST_F(LoadScenarioTest, AnEmptyScenarioLineGivesTheOwnParameters) {
  load.PutDescrP1(2, "");
  diagram.Settings().loadScenario = 'B';
  EXPECT_FLOAT_EQ(GetLoadParam(diagram, load, 1), 10);
}

TEST_F(LoadScenarioTest, ALoadFeedingPowerIsDrawnTealAndShowsItsScenario) {
  load.PutColorIndex(3);
  load.SetPicture(Recoloured(load.Picture(), clBlack, ComponentColourTable[3]));
  const Point ink = testing::NamedPictures::kInk;
  const auto colourAtInk = [&] { return Raster::ToColor(load.Picture().Pixel(ink.x, ink.y)); };

  // Scenario B makes P negative: the load's colour becomes teal.
  load.PutDescrP1(2, "-1 1 1 2");
  diagram.Settings().loadScenario = 'B';
  diagram.Settings().loadMultiplier = 1.5f;
  LoadRePro(load);
  EXPECT_EQ(colourAtInk(), clTeal);
  EXPECT_EQ(load.GetPictPar(), 1);
  ASSERT_EQ(texts.written.size(), 3u);
  EXPECT_EQ(texts.written[0].text, "2");  // the scaling, item 4
  EXPECT_EQ(texts.written[0].font.color, clBlue);
  EXPECT_EQ(texts.written[1].font.color, clFuchsia);
  EXPECT_EQ(texts.written[2].text, "B");
  EXPECT_EQ(texts.written[2].y, 12);

  // Back to its own parameters: its colour again, and blanks for the factors of 1, which
  // leave no mark and are not drawn.
  texts.written.clear();
  diagram.Settings().loadScenario = 'N';
  diagram.Settings().loadMultiplier = 1.0f;
  load.PutPar(4, 1.0f);
  LoadRePro(load);
  EXPECT_EQ(colourAtInk(), ComponentColourTable[3]);
  EXPECT_EQ(load.GetPictPar(), 0);
  EXPECT_TRUE(texts.written.empty());
}

}  // namespace
}  // namespace netprot
