#pragma once

#include <string>
#include <string_view>

#include "platform/color.h"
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

// The voltage button's square-root caption: blank, the root sign (0xD6 in the Symbol font), 3.
inline constexpr char kSquareRootVoltCaption[] =
    " \xD6"
    "3";

// The main window's display buttons as the program starts, after the settings file.
struct StartDisplayButtons {
  bool timeButDown = false;      // "Do not show the activation times of relays"
  bool distanceButDown = false;  // "Hide distance relay impedance"
  std::string voltCaption = kSquareRootVoltCaption;
  bool riButDown = false;  // magnitude and angle
  std::string distRelCaption = "auto";
  std::string zeroVoltCaption = "+-";
};

// Copies the buttons into the diagram, which shows results by them: the two hide flags,
// the voltage mode with its font, the complex form (real and imaginary parts while the
// button is up), the distance relays' equation and their mode at zero voltage.
void CopyDisplayButtons(TCompSet& diagram, const StartDisplayButtons& buttons);
// The font the voltage caption is shown in: "symbol" for the square-root caption, else "arial".
std::string VoltageCaptionFont(std::string_view caption);
// The phase button's text colour for a phase quantity: blue, aqua while three times the
// sequence quantities are shown.
Color PhaseButtonColour(int sequenceFactor);

// Sets the diagram up as the program starts it: the palette of the whole catalogue in five
// columns, 40 pixels apart, in the diagram's corner, every entry bound to the program's
// procedures; the program's version; 50 Hz, results as they are (not three times the
// sequence values), the distance relays' automatic plane, 28 time points over 10 s.
void InitializeProgramDiagram(TCompSet& diagram, const ProgramDiagramParts& parts);

}  // namespace netprot
