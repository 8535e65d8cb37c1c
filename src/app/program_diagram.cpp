/*
 * Brings a diagram to its starting state and carries the display buttons' state into its settings.
 * Start-up hands over the picture providers, builds and binds the palette, initializes the diagram
 * with it, and then writes the version and calculation defaults. Copying the buttons is a separate
 * step that overwrites the distance plane mode set at start-up.
 */
#include "app/program_diagram.h"

#include <utility>

#include "app/palette_binding.h"
#include "app/program_procedures.h"
#include "app/type_help_notes.h"
#include "model/diagram/diagram.h"
#include "model/results/result_view.h"
#include "model/types/type_catalogue.h"

namespace netprot {

namespace {

// Low enough for the component menu's title bar and tabs above the palette.
constexpr Point kPaletteOrigin{8, 48};
constexpr int kPaletteColumns = 5;
constexpr int kPalettePitch = 40;
// The number of time points, unlike the constant below, which is an index and not a number of
// seconds.
constexpr int kStartStepCount = 28;
constexpr int kStartTimeRange = 1;  // the "10s" final time

}  // namespace

void InitializeProgramDiagram(TCompSet& diagram, const ProgramDiagramParts& parts) {
  diagram.ModelProcedures().SetPictureSource(parts.pictures);
  diagram.ModelProcedures().SetPictureTexts(parts.pictureTexts);
  diagram.SetComponentPictures(parts.componentPictures);

  PaletteScan scan;
  scan.images = CataloguePaletteImages(kPaletteOrigin, kPaletteColumns, kPalettePitch);
  scan.helpNotes = TypeHelpNotes(PaletteCatalogue());
  scan.pictures = parts.pictures;
  scan.clickHandler = PaletteBindingHandler(ProgramProcedureTable());
  scan.screen = parts.screen;
  // The scan is moved from and must not be used afterwards. The start values follow this call, so
  // they are what the diagram holds on return.
  diagram.Initialize(std::move(scan));

  DiagramSettings& settings = diagram.Settings();
  settings.versionText = kProgramVersionText;
  settings.versionNumber = kProgramVersionNumber;
  settings.fileVersion = 0;
  settings.distancePlaneMode = "auto";
  CalculationState& calculation = diagram.Calculation();
  calculation.frequency = 50.0f;
  calculation.sequenceFactor = 1;
  calculation.stepCount = kStartStepCount;
  calculation.timeRangeIndex = kStartTimeRange;
}

void CopyDisplayButtons(TCompSet& diagram, const StartDisplayButtons& buttons) {
  DiagramSettings& settings = diagram.Settings();
  settings.relayTimesHidden = buttons.timeButDown;
  settings.distanceImpedancesHidden = buttons.distanceButDown;
  settings.distancePlaneMode = buttons.distRelCaption;
  settings.voltageMode = buttons.voltCaption;
  // Font and phase-to-phase flag are both derived from the caption, so the three voltage settings
  // agree after every copy.
  settings.voltageModeFont = VoltageCaptionFont(buttons.voltCaption);
  settings.phaseToPhaseVoltages = buttons.voltCaption == kPhaseToPhaseCaption;
  // Inverted: a pressed button means magnitude and angle, so the rectangular form holds while it
  // is up.
  settings.rectangular = !buttons.riButDown;
  settings.zeroVoltageMode = buttons.zeroVoltCaption;
}

std::string VoltageCaptionFont(std::string_view caption) {
  return caption == kSquareRootVoltCaption ? "symbol" : "arial";
}

// Only a factor of exactly 3 gives aqua; every other value, the starting 1 included, gives blue.
Color PhaseButtonColour(int sequenceFactor) { return sequenceFactor == 3 ? clAqua : clBlue; }

}  // namespace netprot
