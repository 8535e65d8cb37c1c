#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue_palette.h"
#include "diagram_fixture.h"
#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_drawing.h"
#include "model/kinds/connectors.h"
#include "model/types/model_procedure_state.h"
#include "model/types/picture_primitives.h"
#include "model/types/type_extenders.h"
#include "platform/canvas.h"

namespace netprot::testing {

// 32 x 32 pictures on white: a black bar along row 2 (columns 2..9), one pixel of each
// colour the procedures pick out, and a corner pixel in a colour that names the picture.
class NamedPictures final : public PictureSource {
 public:
  static constexpr Point kInk{2, 2};  // the bar runs from here to (9, 2)
  static constexpr Point kNavy{20, 20};
  static constexpr Point kGrey{21, 21};
  static constexpr Point kNearBlack{22, 22};
  static constexpr Point kNearWhite{23, 23};
  static constexpr Point kTeal{24, 24};

  Raster Picture(std::string_view name) override {
    asked.emplace_back(name);
    Raster picture(32, 32);
    for (int x = kInk.x; x < kInk.x + 8; ++x) picture.SetPixel(x, kInk.y, Raster::FromColor(clBlack));
    picture.SetPixel(kNavy.x, kNavy.y, Raster::FromColor(clNavy));
    picture.SetPixel(kGrey.x, kGrey.y, Raster::FromColor(clGray));
    picture.SetPixel(kNearBlack.x, kNearBlack.y, Raster::FromColor(netprot::kNearBlack));
    picture.SetPixel(kNearWhite.x, kNearWhite.y, Raster::FromColor(netprot::kNearWhite));
    picture.SetPixel(kTeal.x, kTeal.y, Raster::FromColor(clTeal));
    picture.SetPixel(31, 0, NameColour(name));
    names[NameColour(name) & 0xFFFFFFu] = std::string(name);
    return picture;
  }

  // The name of the picture this one was made from, found by its corner pixel wherever
  // a turn put it; empty when none.
  std::string NameOf(const Raster& picture) const {
    for (Point corner : {Point{31, 0}, Point{0, 31}, Point{31, 31}, Point{0, 0}}) {
      const auto found = names.find(picture.Pixel(corner.x, corner.y) & 0xFFFFFFu);
      if (found != names.end()) return found->second;
    }
    return {};
  }

  std::vector<std::string> asked;

 private:
  static std::uint32_t NameColour(std::string_view name) {
    // Odd red, green and blue: never one of the colours the procedures use.
    return 0xFF010101u | static_cast<std::uint32_t>(std::hash<std::string_view>{}(name)&0x7E7E7Eu);
  }
  std::map<std::uint32_t, std::string> names;
};

// Texts measured as 6 pixels per character and 11 high, and recorded when written.
class RecordingTexts final : public PictureTexts {
 public:
  struct Written {
    int x = 0;
    int y = 0;
    std::string text;
    Font font;
  };
  Size TextExtent(std::string_view text, const Font&) override { return {6 * static_cast<int>(text.size()), 11}; }
  void TextOut(Raster&, int x, int y, std::string_view text, const Font& font, const Brush&) override {
    written.push_back({x, y, std::string(text), font});
  }
  std::vector<Written> written;
};

// What the model's type procedures announce to the windows, in order: a line or
// transformer changed ("layout"), a breaker switched, a breaker-2 deleted ("hide picker"),
// a relay chart to draw again ("relay curve"), and every count of unsymmetrical loads.
class RecordingAnnouncements {
 public:
  void Watch(TCompSet& diagram) {
    DiagramEvents& events = diagram.Events();
    kept_.push_back(events.componentRecalculated.Subscribe([this](TComp& c) {
      if (IsLineOrTransformer(c)) calls.emplace_back("layout");
    }));
    kept_.push_back(events.breakerSwitched.Subscribe([this] { calls.emplace_back("breaker switched"); }));
    kept_.push_back(events.componentDeleting.Subscribe([this](TComp& c) {
      if (c.GetName() == kBreaker2) calls.emplace_back("hide picker");
    }));
    kept_.push_back(events.chartCurvesChanged.Subscribe([this] { calls.emplace_back("relay curve"); }));
    kept_.push_back(events.unsymmLoadCountChanged.Subscribe([this](int count) { unsymmShown.push_back(count); }));
  }

  std::vector<std::string> calls;
  std::vector<int> unsymmShown;

 private:
  std::vector<Subscription> kept_;
};

// A diagram whose palette carries the model's type procedures (and a DrawC that draws a
// box the size it is given), with recording pictures, texts and windows.
class ModelDiagramTest : public ::testing::Test {
 protected:
  // The components DrawBox was called for, in order.
  static inline std::vector<CompHandle> drawnComponents;

  ModelDiagramTest() : diagram([] { return kFixedTime; }) {
    diagram.ModelProcedures().SetPictureSource(&pictures);
    diagram.ModelProcedures().SetPictureTexts(&texts);
    told.Watch(diagram);
    FillCataloguePalette(diagram, &pictures, [](const PaletteImage& image, TypeProcedureTable& slots) {
      InstallModelProcedures(image.name, slots);
      slots.DrawC = DrawBox;
    });
  }

  Telcomp& Type(std::string_view image) { return PaletteType(diagram, image); }
  TComp& Place(std::string_view image, const CompPlacement& placement = {.left = 96, .top = 96}) {
    return *diagram.NewComp(Type(image), placement);
  }

  // Draws the box it is given, so that a recording shows where and how wide.
  static void DrawBox(Canvas& canvas, int left, int top, int colourIndex, float scale, int height, int width,
                      int variant) {
    drawnComponents.push_back(CurrentDrawingComp());
    const int s = static_cast<int>(scale);
    canvas.pen.color = IsColourIndexForTest(colourIndex) ? clBlack : clRed;
    canvas.brush.style = BrushStyle::Clear;
    canvas.Rectangle(left, top, left + s * width, top + s * height);
    if (variant != 0) canvas.TextOut(left, top, "variant " + std::to_string(variant));
  }
  static bool IsColourIndexForTest(int index) { return index >= 1 && index <= 6; }

  NamedPictures pictures;
  RecordingTexts texts;
  RecordingAnnouncements told;
  TCompSet diagram;
};

}  // namespace netprot::testing
