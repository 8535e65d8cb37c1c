#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/palette/palette_image.h"
#include "model/types/component_type.h"
#include "model/types/type_procedures.h"
#include "platform/geometry.h"

namespace netprot {

class TCompSet;

// The orientation of a palette entry, from the letter before "_img": d, r, u, l, or a
// for a type with one orientation.
enum class Orientation { D, R, U, L, A };
inline constexpr int kOrientationCount = 5;
std::optional<Orientation> OrientationOfImage(std::string_view imageName);

// The name ends with the suffix and is longer than it.
bool EndsWith(std::string_view name, std::string_view suffix);
// Both longer than six characters, of equal length, and equal but for the last six.
bool SameButLast6(std::string_view a, std::string_view b);

// Fills the procedure slots for one palette entry (they are all NoPro when it is called).
using PaletteClickHandler = std::function<void(const PaletteImage& image, TypeProcedureTable& slots)>;

// What the palette is built from: the main window's images in its component order.
struct PaletteScan {
  std::vector<PaletteImage> images;
  std::vector<HelpNote> helpNotes;
  PictureSource* pictures = nullptr;  // none: every picture stays empty
  PaletteClickHandler clickHandler;   // none: every slot stays NoPro
  Size screen{1024, 768};
};

// The diagram's palette: one type (`Telcomp`) per palette image, chained in window order,
// sorted by orientation, with their colour variants. It owns the images, the help notes
// and the types.
class Palette {
 public:
  explicit Palette(TCompSet* diagram = nullptr) : diagram_(diagram) {}
  Palette(const Palette&) = delete;
  Palette& operator=(const Palette&) = delete;
  ~Palette();

  // The palette scan: builds every type, sorts the orientations, measures the palette
  // area, moves the other orientations onto their first, attaches colour variants.
  void CreateComp(PaletteScan scan);

  // Attaches the colour variant lists: only a type for which all five colour images exist
  // gets one.
  void ColorModels(std::span<PaletteImage* const> colourImages);
  // Creates the coloured wire of every type whose wire-type cell holds a wire type.
  void ColorWires();
  // Shows every palette entry in colour variant k: its variant picture, its coloured wire's,
  // or, for a type recoloured by pixels (type bit 0x200), its picture with the pixels of the
  // old index's colour in the colour of index k.
  void ChangeModColor(int k);

  // The chain of types. `end` is 0 while there is a type, 1 at the end, -1 when the
  // handle given is not a type of this palette.
  struct ChainStep {
    Telcomp* type = nullptr;
    int end = 0;
  };
  ChainStep NextElCo(const Telcomp* handle) const;
  Telcomp* FirstType() const { return first_; }
  int TypeCount() const { return static_cast<int>(types_.size()); }
  // The type of a type key (palette image name + "_m"), or none.
  Telcomp* FindType(std::string_view typeKey) const;

  // A placement of a component with this ID prefix counts on every type that has it.
  void IncMod(std::string_view prefix);

  // Frees the types and what they hold; the palette is empty afterwards.
  void FreeModComp();

  int VisibleCount() const { return visibleCount_; }
  // Left, top, right, bottom of the visible palette images.
  Rect PaletteArea() const { return area_; }
  std::span<PaletteImage* const> OrientationImages(Orientation o) const {
    return orientationImages_[static_cast<std::size_t>(o)];
  }
  std::span<Telcomp* const> OrientationTypes(Orientation o) const {
    return orientationTypes_[static_cast<std::size_t>(o)];
  }
  PaletteImage* FindImage(std::string_view name) const;
  std::span<const HelpNote> HelpNotes() const { return helpNotes_; }

  // The slots as the last palette entry's binding filled them.
  const TypeProcedureTable& ProcedureTable() const { return slots_; }

  // Cells the types' ModPro register themselves in; current transformers and lines keep
  // the address of a wire-type cell so that their coloured wire follows it.
  Telcomp*& HorizontalWireType() { return wireTypeH_; }
  Telcomp*& VerticalWireType() { return wireTypeV_; }
  Telcomp*& DummyType() { return dummyType_; }

 private:
  HelpNote* FindHelpNote(std::string_view typeName);
  void AddType(PaletteImage& image, const PaletteClickHandler& clickHandler);

  TCompSet* diagram_ = nullptr;
  std::vector<std::unique_ptr<PaletteImage>> images_;
  std::vector<HelpNote> helpNotes_;
  std::vector<std::unique_ptr<Telcomp>> types_;  // in chain order
  // Every record read and every component placed looks its type up: the types by key
  // (the first of a key) and by ID prefix, kept with `types_` by AddType and FreeModComp.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, Telcomp*, TextHash, std::equal_to<>> typesByKey_;
  std::unordered_map<std::string, std::vector<Telcomp*>, TextHash, std::equal_to<>> typesByPrefix_;
  Telcomp* first_ = nullptr;
  std::array<std::vector<PaletteImage*>, kOrientationCount> orientationImages_;
  std::array<std::vector<Telcomp*>, kOrientationCount> orientationTypes_;
  int visibleCount_ = 0;
  Rect area_;
  TypeProcedureTable slots_;
  Telcomp* wireTypeH_ = nullptr;
  Telcomp* wireTypeV_ = nullptr;
  Telcomp* dummyType_ = nullptr;
};

}  // namespace netprot
