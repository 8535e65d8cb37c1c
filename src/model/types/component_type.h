#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "model/palette/palette_drag.h"
#include "model/palette/palette_image.h"
#include "model/types/palette_hint.h"
#include "model/types/type_procedures.h"
#include "platform/geometry.h"
#include "platform/raster.h"

namespace netprot {

class Palette;
class TCompSet;

// A mutual impedance's palette entry is widened while it is dragged; the component dropped
// takes the wider width.
inline constexpr int kMutualPaletteWidth = 16;
inline constexpr int kMutualDragWidth = 32;

struct PinCoordinate {
  int x = 0;
  int y = 0;
  bool missing = true;
  friend constexpr bool operator==(PinCoordinate, PinCoordinate) = default;
};

// One component type in one orientation, made from one palette image: its definition,
// the procedures it hands on to its components, and its palette entry (position, picture,
// colour variant, drag state). Model data only; the view draws it.
class Telcomp {
 public:
  Telcomp() = default;
  Telcomp(const Telcomp&) = delete;
  Telcomp& operator=(const Telcomp&) = delete;

  // Builds the type from its palette image and the procedure slots just filled for it,
  // then runs its ModPro. `palette` and `diagram` are its owners (either may be null).
  void CreModCom(PaletteImage& image, Palette* palette, TCompSet* diagram, const TypeProcedureTable& table,
                 HelpNote* helpNote);
  // Drops what the type holds of its own: pins, colour variant list, coloured wire.
  void CloModCom();

  // The palette entry.
  const std::string& Name() const { return name_; }  // image name + "_m": the type key in files
  const std::string& Hint() const { return hint_; }
  int Tag() const { return tag_; }
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Visible() const { return visible_; }
  void SetPosition(int left, int top) {
    left_ = left;
    top_ = top;
  }
  void SetWidth(int width) { width_ = width; }
  void SetVisible(bool visible) { visible_ = visible; }
  const Raster& Picture() const { return picture_; }
  void SetPicture(Raster picture) { picture_ = std::move(picture); }
  int HomeLeft() const { return homeLeft_; }
  int HomeTop() const { return homeTop_; }
  bool Dragging() const { return dragging_ != 0; }
  PaletteImage* GetPaletteImage() const { return image_; }
  Palette* GetPalette() const { return palette_; }
  Telcomp* Next() const { return next_; }

  // The definition.
  const std::string& GetComNam() const { return typeName_; }
  int GetNpar() const { return npar_; }
  void PutNpar(int count) { npar_ = count; }
  int BasicParameterCount() const { return basicNpar_; }
  const std::string& ParNam() const { return parNames_; }
  void PutParnam(std::string names) { parNames_ = std::move(names); }
  const std::string& ParVal() const { return parValues_; }
  void PutParVal(std::string values) { parValues_ = std::move(values); }
  const std::string& ResultNames() const { return resultNames_; }
  int ResultCount() const { return nvar_; }
  int Multiplicity() const { return multiplicity_; }
  // Result name k (1-based); empty outside 1..ResultCount().
  std::string GetVarNam(int k) const;
  // Pin i (1-based), relative to the entry's top-left corner; missing outside the pins.
  PinCoordinate GetCop(int i) const;
  std::span<const int> PinCoordinates() const { return pins_; }
  int PinCount() const { return static_cast<int>(pins_.size() / 2); }
  ResultBox GetImagxy() const { return resultBox_; }
  Point LabelOffset() const { return labelOffset_; }
  Point SnapOffset() const { return snapOffset_; }
  const std::string& IdPrefix() const { return prefix_; }
  bool HasLabel() const { return hasLabel_; }
  bool EditInPanel() const { return editInPanel_; }
  bool InParameterTable() const { return parameterTable_; }
  const ComponentProcedures& Procedures() const { return procedures_; }

  HelpNote* GetpHelp() const { return help_; }
  TCompSet* GetipSet() const { return diagram_; }

  // Labels shown for components of this type (label options).
  bool GetShowLab() const { return showLabels_; }
  void PutShowLab(bool shown) { showLabels_ = shown; }

  int PlacementCount() const { return count_; }
  void IncCount() { ++count_; }

  // Colour variants: item 1 the palette image, 2..6 blue, green, red, aqua, fuchsia.
  PaletteImage* pColorImage(int k) const;
  bool HasColorImages() const { return !colorImages_.empty(); }
  int ColorIndex() const { return colorIndex_; }
  // The coloured wire drawn under the entry (follows a wire type), or none.
  PaletteImage* GetpWire() const { return wire_.get(); }
  // The diagram's cell holding the wire type this entry's coloured wire follows, or none.
  Telcomp* const* WireTypeRef() const { return wireTypeRef_; }
  void SetWireTypeRef(Telcomp* const* cell) { wireTypeRef_ = cell; }

  // Dragging a new component out of the palette.
  void Mouse_Down(PaletteDragHost& host, MouseButton button, int shift, int x, int y);
  void Mouse_Move(PaletteDragHost& host, int x, int y);
  void Mouse_Up(PaletteDragHost& host, MouseButton button, int shift, int x, int y);
  // A drag whose release never came (another window took the mouse): the entry goes back
  // and drops nothing.
  void CancelDrag();

  // The help note: its close corner hides it, otherwise it can be dragged.
  void HelpMouseDown(MouseButton button, int x, int y);
  void HelpMouseMove(int x, int y);
  void HelpMouseUp();
  void HelpExit() {}

  // A mutual impedance's entry, widened while it is dragged.
  bool IsMutual() const { return hint_.starts_with("Mut"); }

 private:
  friend class Palette;

  // Palette entry.
  std::string name_;
  std::string hint_;
  int tag_ = 0;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = false;
  Raster picture_;

  int colorIndex_ = 1;
  std::string prefix_;
  bool editInPanel_ = true;
  bool parameterTable_ = false;
  int helpDragging_ = 0;
  bool hasLabel_ = true;
  Point labelOffset_;
  ResultBox resultBox_;
  HelpNote* help_ = nullptr;
  std::string typeName_;
  std::string parNames_;
  std::string parValues_;
  int count_ = 0;
  std::string resultNames_;
  int dragging_ = 0;
  int homeTop_ = 0;
  int homeLeft_ = 0;
  Point helpDragStart_;
  Point dragStart_;
  TCompSet* diagram_ = nullptr;
  Palette* palette_ = nullptr;
  std::vector<int> pins_;
  int npar_ = 0;
  int basicNpar_ = 0;
  int nvar_ = 0;
  int multiplicity_ = 1;
  bool showLabels_ = true;
  PaletteImage* image_ = nullptr;
  std::vector<PaletteImage*> colorImages_;
  std::unique_ptr<PaletteImage> wire_;
  Telcomp* const* wireTypeRef_ = nullptr;
  Telcomp* next_ = nullptr;
  ComponentProcedures procedures_;
  Point snapOffset_;
};

}  // namespace netprot
