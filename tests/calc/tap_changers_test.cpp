// The tap changers on a 110 kV feeder with 110/20 kV transformers (40 MVA, uk 10 %) and a
// load on the 20 kV bus, and the tap display.

#include "calc/tap_changers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/load_flow.h"
#include "load_flow_fixture.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/kinds/transformers.h"
#include "model/results/calculation_progress.h"
#include "model/results/tap_display.h"
#include "model/results/warning_lists.h"
#include "model/text/compact_number_text.h"
#include "model/text/number_text.h"
#include "solver/equation_args.h"

namespace netprot {
namespace {

using testing::Cx;
using testing::ExpectRelative;
using testing::VarCx;

using YY = TransformatorYYPar;

// The feeder (or a generator) behind 4 ohms on the 110 kV bus, `count` transformers to the
// 20 kV bus and the load there.
class TapNetwork : public testing::FaultNetwork {
 public:
  explicit TapNetwork(int count = 1, double loadVA = 30e6, bool generatorSource = false) {
    Bus("B110", 0, 64 + 64 * count, 0, 110e3f);
    if (generatorSource)
      Set(At("Gener_u_img", "G", 1, 16, 0), {{1, 110e3}, {2, 0.4}, {3, 4.0}, {4, 0.0}, {15, 30e6}, {19, 1.0}});
    else
      Set(At("feeder_u_img", "F", 1, 16, 0), {{1, 110e3}, {2, 0.4}, {3, 4.0}, {4, 0.0}});
    int y20 = 0;
    for (int k = 0; k < count; ++k) {
      TComp& t = Set(At("trafoyy_d_img", "T" + std::to_string(k + 1), 1, 64 + 64 * k, 0), {{1, 110e3},
                                                                                           {2, 20e3},
                                                                                           {3, 30.25},
                                                                                           {4, 1.5},
                                                                                           {5, 1.05},
                                                                                           {12, 0.0},
                                                                                           {14, 40e6},
                                                                                           {16, 20500.0},
                                                                                           {17, 0.9},
                                                                                           {18, 1.1},
                                                                                           {19, 1.0}});
      transformers.push_back(&t);
      y20 = t.GetNxy(2).y;
    }
    Bus("B20", 32, 96 + 64 * count, y20, 20e3f);
    load = &Set(At("Load_d_img", "L", 1, 48, y20), {{1, loadVA}, {2, 20e3}, {3, 0.9}, {4, 1.0}});
  }

  bool HasMessage(const std::string& text) const { return testing::HasMessage(diagram.Calculation().messages, text); }
  double SecondaryLineVoltage() const { return std::abs(VarCx(*load, 1)) * std::numbers::sqrt3; }

  std::vector<TComp*> transformers;
  TComp* load = nullptr;
};

TEST(TapChangers, LimitRatiosAsTapOffsets) {
  EXPECT_NEAR(RatioToTapOffset(0.9f), 0.111111f, 1e-6f);
  EXPECT_NEAR(RatioToTapOffset(1.1f), -0.0909091f, 1e-6f);
  EXPECT_EQ(RatioToTapOffset(1.0f), 0.0f);
  EXPECT_EQ(RatioToTapOffset(1.6f), -0.33333334f);
  EXPECT_EQ(RatioToTapOffset(0.5f), 1.0f);
}

TEST(TapChangers, LoadFlowBringsTheSecondaryToItsSetValue) {
  for (const int kind : {1, 2}) {
    SCOPED_TRACE(kind);
    TapNetwork net;
    const TapChangerRun run = RunTapChangerLoadFlow(net.diagram, kind);
    ASSERT_TRUE(run.Succeeded()) << run.passes;
    EXPECT_LE(run.passes, kTapChangerPasses);
    EXPECT_TRUE(run.unregulated.empty());
    ExpectRelative(net.SecondaryLineVoltage(), 20500.0, 0.005, "|V2|");
    const float t = TapOffset(*net.transformers[0]);
    EXPECT_LT(t, 0.111112f);
    EXPECT_GT(t, -0.0909092f);
    EXPECT_NE(t, 0.0f);
    EXPECT_EQ(net.diagram.Calculation().OperatingPointMode,
              kind == 1 ? SolveModes::LoadFlowWithTapChangers : SolveModes::GivenOutputVoltagesWithTapChangers);
    EXPECT_FALSE(net.HasMessage(kTapsNotConverged));
  }
}

TEST(TapChangers, ParallelTransformersEndOnTheSameTap) {
  TapNetwork net(2, 50e6);
  const TapChangerRun run = RunTapChangerLoadFlow(net.diagram, 1);
  ASSERT_TRUE(run.Succeeded()) << run.passes;
  EXPECT_NEAR(TapOffset(*net.transformers[0]), TapOffset(*net.transformers[1]), 1e-5f);
  ExpectRelative(net.SecondaryLineVoltage(), 20500.0, 0.005, "|V2|");
}

// The sensitivity measurement tells the progress port one step per transformer, from none
// to all done; a stop asked for during it ends the run there.
TEST(TapChangers, MeasurementReportsEachTransformerAndCanBeStopped) {
  struct Recorder final : CalculationProgress {
    void Begin() override {}
    void End() override {}
    void Finish() override {}
    void Report(std::string_view stage, int done, int total) override {
      if (stage != "Tap measurement") return;
      steps.push_back({done, total});
      if (static_cast<int>(steps.size()) == stopAt) throw CalculationStopped();
    }
    std::vector<std::pair<int, int>> steps;
    int stopAt = 0;
  } recorder;
  TapNetwork net(3, 50e6);
  ASSERT_TRUE(RunTapChangerLoadFlow(net.diagram, 1, recorder).Succeeded());
  EXPECT_EQ(recorder.steps, (std::vector<std::pair<int, int>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));

  recorder.steps.clear();
  recorder.stopAt = 2;
  EXPECT_THROW(RunTapChangerLoadFlow(net.diagram, 1, recorder), CalculationStopped);
  EXPECT_EQ(recorder.steps.size(), 2u);
}

// The limits hold the tap; the run converges (no tap moves any more), but the transformer
// that could not reach its set value is listed.
TEST(TapChangers, TransformerAtItsLimitIsListedAfterAConvergedRun) {
  TapNetwork net;
  TComp& t = *net.transformers[0];
  t.PutPar(YY::TapMin, 0.995f);
  t.PutPar(YY::TapMax, 1.005f);
  const TapChangerRun run = RunTapChangerLoadFlow(net.diagram, 1);
  ASSERT_TRUE(run.Succeeded());
  ASSERT_EQ(run.unregulated.size(), 1u);
  EXPECT_EQ(run.unregulated.front(), &t);
  EXPECT_EQ(net.diagram.Warnings().Get(WarningKind::TapNotRegulated), "T1");
  EXPECT_NEAR(TapOffset(t), 1.0f / 0.995f - 1.0f, 1e-6f);
}

TEST(TapChangers, DefaultLimitsKeepTheTapAtZero) {
  TapNetwork net;
  net.transformers[0]->PutPar(YY::TapMin, 1.0f);
  net.transformers[0]->PutPar(YY::TapMax, 1.0f);
  const TapChangerRun run = RunTapChangerLoadFlow(net.diagram, 1);
  ASSERT_TRUE(run.Succeeded());
  EXPECT_EQ(TapOffset(*net.transformers[0]), 0.0f);
  EXPECT_TRUE(run.unregulated.empty());
}

// Fed by a generator but no feeder, the load flow of every pass fails with its own message;
// the passes go on, the taps keep moving on the stiff network's voltages, and after eight
// passes the run says "not converged" and fails, leaving the stored operating point alone.
TEST(TapChangers, EightPassesWithoutConvergence) {
  TapNetwork net(1, 30e6, true);
  TComp& t = *net.transformers[0];
  t.PutPar(YY::TapMin, 0.5f);  // offsets from -0.33 to 1.0: no limit stops the taps
  t.PutPar(YY::TapMax, 1.5f);
  t.PutPar(YY::Vs2, 20000.0f);
  net.diagram.Calculation().OperatingPointMode = 2;
  const TapChangerRun run = RunTapChangerLoadFlow(net.diagram, 1);
  EXPECT_EQ(run.passes, kTapChangerPasses);
  EXPECT_FALSE(run.converged);
  EXPECT_FALSE(run.Succeeded());
  EXPECT_TRUE(net.HasMessage(kTapsNotConverged));
  EXPECT_TRUE(net.HasMessage(kNoSlackBus));
  EXPECT_EQ(net.diagram.Calculation().OperatingPointMode, 2);
}

TEST(TapDisplay, TextAndColour) {
  EXPECT_EQ(TapPositionText(0.05f, false), "0.952");
  EXPECT_EQ(TapPositionText(0.0f, false), "1.000");
  EXPECT_EQ(TapPositionText(0.05f, true), "5%");
  EXPECT_EQ(TapPositionText(-0.0909091f, true), "-9.09%");
  SetDecimalSeparator(',');  // the program's separator, in both forms
  EXPECT_EQ(TapPositionText(0.05f, false), "0,952");
  EXPECT_EQ(TapPositionText(-0.0909091f, true), "-9,09%");
  SetDecimalSeparator('.');
  EXPECT_EQ(TapPositionColour(true), clFuchsia);
  EXPECT_EQ(TapPositionColour(false), clBlack);
}

// The texts written on pictures, recorded.
class RecordingTexts final : public PictureTexts {
 public:
  Size TextExtent(std::string_view, const Font&) override { return {}; }
  void TextOut(Raster& /*picture*/, int x, int y, std::string_view text, const Font& font,
               const Brush& /*brush*/) override {
    written.push_back({x, y, std::string(text), font});
  }
  struct Written {
    int x, y;
    std::string text;
    Font font;
  };
  std::vector<Written> written;
};

TEST(TapDisplay, WritesTheTapOnTheResultImage) {
  TapNetwork net;
  RecordingTexts texts;
  net.diagram.ModelProcedures().SetPictureTexts(&texts);
  TComp& t = *net.transformers[0];
  PlacedImage& image = t.CreateResultImage();
  image.width = 40;
  image.height = 20;
  SetTapOffset(t, 0.05f);
  // The option alone redraws nothing while other results are on show.
  ShowTapsInPercent(net.diagram, true);
  EXPECT_TRUE(texts.written.empty());
  net.diagram.SetApplOp(ApplOpCode::LoadFlowWithTapChangers);
  ShowTapsInPercent(net.diagram, true);
  ASSERT_EQ(texts.written.size(), 1u);
  EXPECT_EQ(texts.written[0].text, "5%");
  EXPECT_EQ(texts.written[0].font.color, clFuchsia);
  EXPECT_EQ(texts.written[0].font.name, "symbol");
  EXPECT_EQ(texts.written[0].y, 0);  // a vertical transformer writes on the upper half
  EXPECT_TRUE(image.visible);
  ShowTapsInPercent(net.diagram, false);
  ASSERT_EQ(texts.written.size(), 2u);
  EXPECT_EQ(texts.written[1].text, "0.952");
  EXPECT_EQ(texts.written[1].font.color, clBlack);
  net.diagram.ModelProcedures().SetPictureTexts(nullptr);
}

}  // namespace
}  // namespace netprot
