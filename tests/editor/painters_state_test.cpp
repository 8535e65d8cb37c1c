// Every painter sets the pen, brush and font it draws with: what was drawn before it never
// shows in its drawing.

#include <gtest/gtest.h>

#include "painter_recording.h"

namespace netprot {
namespace {

using testing::SampleComponent;
using testing::TypeOfPainter;

// A canvas left in a state no painter would choose, its position somewhere else.
void Dirty(Canvas& canvas) {
  canvas.pen = Pen{Color::Rgb(12, 34, 56), 9, PenStyle::DashDot};
  canvas.brush = Brush{Color::Rgb(65, 43, 21), BrushStyle::Solid};
  Font font;
  font.name = "Courier New";
  font.size = 23;
  font.style = fsBold | fsItalic;
  font.color = Color::Rgb(1, 2, 3);
  font.escapement = 900;
  canvas.font = font;
  canvas.MoveTo(-77, 99);
}

TEST(PainterState, DrawingDoesNotDependOnThePreviousCanvasState) {
  PainterDisplayState display;
  display.currentCaptionShown = true;
  SetPainterDisplay(&display);
  for (const NamedPainter& p : AllPainters()) {
    const std::string type = TypeOfPainter(p.name);
    for (bool inUse : {true, false}) {
      DrawnComponentData component = SampleComponent(type);
      component.inUse = inUse;
      component.params[1] = 2.0f;   // coupled lines
      component.params[19] = 2.0f;  // machines in parallel
      component.memberCurrentTransformers = 2;
      DrawnComponentScope scope(type.empty() ? nullptr : &component);
      for (int variant = -1; variant <= 9; ++variant) {
        for (int scale : {1, 2}) {
          SCOPED_TRACE(std::string(p.name) + " variant " + std::to_string(variant) + " scale " + std::to_string(scale) +
                       (inUse ? " in use" : " not in use"));
          RecordingCanvas clean, dirty;
          Dirty(dirty);
          p.painter(clean, 7, 9, variant, 48, 40, scale, 3);
          p.painter(dirty, 7, 9, variant, 48, 40, scale, 3);
          ASSERT_EQ(clean.Text(), dirty.Text());
        }
      }
    }
  }
  SetPainterDisplay(nullptr);
}

}  // namespace
}  // namespace netprot
