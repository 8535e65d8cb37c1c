#pragma once

#include "platform/geometry.h"

namespace netprot {

class ComponentPictures;
class PictureSource;
class PictureTexts;
class TCompSet;

// What the program's diagram draws and measures with; the window system provides it.
struct ProgramDiagramParts {
  PictureSource* pictures = nullptr;  // none: every picture stays empty
  PictureTexts* pictureTexts = nullptr;
  ComponentPictures* componentPictures = nullptr;
  Size screen{1024, 768};
};

// The program's version, as its caption shows it and the diagram files carry it.
inline constexpr char kProgramVersionText[] = "0.995";
inline constexpr int kProgramVersionNumber = 9950;

// Sets the diagram up as the program starts it: the palette of the whole catalogue in five
// columns, 40 pixels apart, in the diagram's corner, every entry bound to the program's
// procedures; the program's version; 50 Hz, results as they are (not three times the
// sequence values), the distance relays' automatic plane, 28 time points over 10 s.
void InitializeProgramDiagram(TCompSet& diagram, const ProgramDiagramParts& parts);

}  // namespace netprot
