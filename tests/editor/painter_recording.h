#pragma once

#include <string>
#include <string_view>

#include "editor/drawn_component.h"
#include "editor/painters.h"
#include "model/types/type_catalogue.h"
#include "platform/recording_canvas.h"

namespace netprot::testing {

// One painter call as the tests make it.
struct PainterCall {
  int variant = 0;
  int width = 32;
  int height = 32;
  int scale = 1;
  int colorIndex = 3;
  int left = 0;
  int top = 0;
};

inline std::string Record(SymbolPainter painter, const PainterCall& call = {}) {
  RecordingCanvas canvas;
  painter(canvas, call.left, call.top, call.variant, call.width, call.height, call.scale, call.colorIndex);
  return canvas.Text();
}

inline std::string Record(std::string_view painterName, const PainterCall& call = {}) {
  const NamedPainter* p = FindPainter(painterName);
  return p == nullptr ? "no painter " + std::string(painterName) : Record(p->painter, call);
}

// The type text of the first palette image a painter draws; empty for the window pictures.
inline std::string TypeOfPainter(std::string_view painterName) {
  if (painterName == "PaintBreakerBoxDown") return "Breaker";
  for (const PainterBinding& b : PaletteImagePainters()) {
    if (b.painterName != painterName) continue;
    if (const PaletteEntry* e = FindPaletteEntry(b.imageName)) return std::string(e->typeName);
  }
  return {};
}

// A component in use with colour index 3 at (100, 50), its result image 20 right and
// 2 down of its cell, shown, with texts in every place the painters read.
inline DrawnComponentData SampleComponent(std::string typeText) {
  DrawnComponentData c;
  c.typeText = std::move(typeText);
  c.colorIndex = 3;
  c.position = {100, 50};
  c.snap = {0, 0};
  c.resultImage = ResultImagePlace{120, 52, true};
  c.linkedActivationTimes = std::array<std::string, 3>{"0.25 s", "1.50", "0.8 0"};
  c.descrP = {"Z1 = 2.1", "Z2 = 4", "Z3"};
  c.descrG = {"text G1", "I = 120 A", "P = 3 kW"};
  c.descrQ = {"Q1", "", ""};
  c.distanceBoxTexts = {"Z1 = 2.1", "Z2 = 4", "Z3"};
  return c;
}

}  // namespace netprot::testing
