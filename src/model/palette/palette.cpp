/*
 * Turns a scan of named images into the palette's component types and keeps the lookups over them.
 * CreateComp discards the old set, takes over the images, adds a type for each hinted "_img"
 * image, then places the rotated images and attaches colour variants and wire pictures. The chain,
 * the key and prefix maps and the orientation lists are bare pointers into types_ and images_,
 * which own the objects, so they are valid only until the next FreeModComp or CreateComp.
 * ChangeModColor later switches the pictures of all types to another colour.
 */
#include "model/palette/palette.h"

#include <algorithm>
#include <string>

#include "model/component/component_colours.h"
#include "model/text/text_helpers.h"
#include "model/types/picture_primitives.h"
#include "model/types/type_bits.h"
#include "model/types/type_catalogue.h"

namespace netprot {

namespace {

constexpr std::string_view kTypeImageSuffix = "_img";
constexpr std::string_view kColourImageSuffix = "clr";
constexpr std::string_view kHelpNotePrefix = "(X) ";
// A type's key is its palette image name + "_m"; without "_img_m" it is the image stem.
constexpr std::size_t kKeyEndingLength = 6;

std::size_t Index(Orientation o) { return static_cast<std::size_t>(o); }

}  // namespace

std::optional<Orientation> OrientationOfImage(std::string_view name) {
  if (EndsWith(name, "_d_img")) return Orientation::D;
  if (EndsWith(name, "_r_img")) return Orientation::R;
  if (EndsWith(name, "_u_img")) return Orientation::U;
  if (EndsWith(name, "_l_img")) return Orientation::L;
  if (EndsWith(name, "_a_img")) return Orientation::A;
  return std::nullopt;
}

// The name must be longer than the suffix: a bare "_d_img" has no stem and gives no orientation.
bool EndsWith(std::string_view name, std::string_view suffix) {
  return name.size() > suffix.size() && name.ends_with(suffix);
}

// Six is the length of endings such as "_d_img", so "pump_d_img" and "pump_r_img" match as
// rotations of one symbol.
bool SameButLast6(std::string_view a, std::string_view b) {
  return a.size() > 6 && a.size() == b.size() && a.substr(0, a.size() - 6) == b.substr(0, b.size() - 6);
}

Palette::~Palette() { FreeModComp(); }

// The note's first line must equal the prefixed name exactly. The result points into helpNotes_,
// which CreateComp therefore fills before adding types.
HelpNote* Palette::FindHelpNote(std::string_view typeName) {
  const std::string wanted = std::string(kHelpNotePrefix) + std::string(typeName);
  for (HelpNote& note : helpNotes_)
    if (!note.lines.empty() && note.lines.front() == wanted) return &note;
  return nullptr;
}

void Palette::AddType(PaletteImage& image, const PaletteClickHandler& clickHandler) {
  auto type = std::make_unique<Telcomp>();
  // Reset for each image, so a type for which the handler sets nothing does not inherit the
  // previous type's procedures.
  slots_ = TypeProcedureTable{};
  if (clickHandler) clickHandler(image, slots_);
  type->CreModCom(image, this, diagram_, slots_, FindHelpNote(GetDelimitedField(image.hint, 1, ';')));

  // The previous type is linked before the push_back, while back() is still that type. The bare
  // pointer survives the move, which transfers ownership only.
  Telcomp* added = type.get();
  if (types_.empty())
    first_ = added;
  else
    types_.back()->next_ = added;
  types_.push_back(std::move(type));
  // On a duplicate key the first type stays the one FindType returns, while the prefix list takes
  // every type.
  typesByKey_.try_emplace(added->name_, added);
  typesByPrefix_[added->prefix_].push_back(added);

  // Both lists grow together, so one index gives an image and its type; CreateComp relies on this
  // when it moves rotations.
  const std::optional<Orientation> orientation = OrientationOfImage(image.name);
  if (orientation) {
    orientationImages_[Index(*orientation)].push_back(&image);
    orientationTypes_[Index(*orientation)].push_back(added);
  }
  // An empty optional equals neither value, so a type whose image has no orientation ending is
  // hidden too.
  if (orientation == Orientation::D || orientation == Orientation::A) {
    ++visibleCount_;
  } else {
    added->visible_ = false;
    image.visible = false;
  }
}

void Palette::CreateComp(PaletteScan scan) {
  // Types go before the images, because they hold pointers to them.
  FreeModComp();
  images_.clear();
  helpNotes_ = std::move(scan.helpNotes);
  visibleCount_ = 0;

  for (PaletteImage& source : scan.images) {
    // Each image has its own allocation, so the pointers handed to types and lists stay valid
    // while images_ grows.
    auto image = std::make_unique<PaletteImage>(std::move(source));
    if (scan.pictures != nullptr) image->picture = scan.pictures->Picture(image->name);
    images_.push_back(std::move(image));
  }

  std::vector<PaletteImage*> colourImages;
  for (const auto& image : images_) {
    if (!image->hint.empty() && EndsWith(image->name, kTypeImageSuffix))
      AddType(*image, scan.clickHandler);
    else if (image->hint.empty() && EndsWith(image->name, kColourImageSuffix))
      colourImages.push_back(image.get());
  }

  // Starts inside out so that the first image sets every edge: on a 1920-wide screen, an image at
  // left 10 and width 32 gives left 10, right 42. With no D or A image it stays inverted.
  area_ = {scan.screen.width, scan.screen.height, 0, 0};
  for (Orientation o : {Orientation::D, Orientation::A}) {
    for (const PaletteImage* image : orientationImages_[Index(o)]) {
      area_.left = std::min(area_.left, image->left);
      area_.top = std::min(area_.top, image->top);
      area_.right = std::max(area_.right, image->left + image->width);
      area_.bottom = std::max(area_.bottom, image->top + image->height);
    }
  }

  // A rotation chosen later is shown in the place of the first orientation.
  const auto& downImages = orientationImages_[Index(Orientation::D)];
  // For each of the other three orientations, the first image with the same stem is moved,
  // together with its type.
  for (const PaletteImage* down : downImages) {
    for (Orientation o : {Orientation::R, Orientation::U, Orientation::L}) {
      const auto& images = orientationImages_[Index(o)];
      for (std::size_t i = 0; i < images.size(); ++i) {
        if (!SameButLast6(images[i]->name, down->name)) continue;
        images[i]->left = down->left;
        images[i]->top = down->top;
        orientationTypes_[Index(o)][i]->SetPosition(down->left, down->top);
        break;
      }
    }
  }

  // Runs after the loop above because ColorWires places wires from the types' positions.
  ColorModels(colourImages);
  ColorWires();
}

// Variants are all or nothing: entry 0 is the type's own image, followed by one per suffix in
// order. If one is missing the list stays empty, and ChangeModColor uses its other branches.
void Palette::ColorModels(std::span<PaletteImage* const> colourImages) {
  for (const auto& type : types_) {
    type->colorImages_.clear();
    const std::string& key = type->name_;
    // A shorter key would make the unsigned subtraction below wrap around.
    if (key.size() < kKeyEndingLength) continue;
    const std::string stem = key.substr(0, key.size() - kKeyEndingLength);
    std::vector<PaletteImage*> variants{type->image_};
    for (std::string_view suffix : kColourSuffixes) {
      const auto found = std::find_if(colourImages.begin(), colourImages.end(), [&](const PaletteImage* image) {
        // The equal length makes the name exactly stem plus suffix; the two other tests alone
        // would accept extra characters between them.
        return image != nullptr && image->name.size() == stem.size() + suffix.size() && image->name.starts_with(stem) &&
               image->name.ends_with(suffix);
      });
      if (found == colourImages.end()) break;
      variants.push_back(*found);
    }
    if (variants.size() == 1 + std::size(kColourSuffixes)) type->colorImages_ = std::move(variants);
  }
}

void Palette::ColorWires() {
  for (const auto& type : types_) {
    if (type->wireTypeRef_ == nullptr || *type->wireTypeRef_ == nullptr) continue;
    const PaletteImage* wireImage = (*type->wireTypeRef_)->image_;
    if (wireImage == nullptr) continue;
    auto wire = std::make_unique<PaletteImage>();
    wire->hint = std::string(kColouredWireHint);
    wire->enabled = false;
    wire->width = wireImage->width;
    wire->height = wireImage->height;
    wire->picture = wireImage->picture;
    // Centres the wire on the snap offset plus 16: left 100, offset 8 and width 32 give 108, so
    // the centre is 124.
    wire->left = type->left_ + type->snapOffset_.x - wire->width / 2 + 16;
    wire->top = type->top_ + type->snapOffset_.y - wire->height / 2 + 16;
    wire->visible = type->visible_;
    type->wire_ = std::move(wire);
  }
}

// A full variant set takes precedence, then the wire, which borrows its wire type's variant and
// leaves the type's own picture alone, then recolouring of the picture itself.
void Palette::ChangeModColor(int k) {
  for (const auto& type : types_) {
    if (type->HasColorImages()) {
      if (const PaletteImage* variant = type->pColorImage(k)) type->picture_ = variant->picture;
    } else if (type->wire_ != nullptr && k > 0) {
      const Telcomp* wireType = type->wireTypeRef_ != nullptr ? *type->wireTypeRef_ : nullptr;
      if (wireType != nullptr) {
        if (const PaletteImage* variant = wireType->pColorImage(k)) type->wire_->picture = variant->picture;
      }
      type->wire_->visible = type->visible_;
    } else if (HasTypeBit(type->tag_, TypeBit::Recolourable)) {
      // Recolouring works on the present picture, so the colour to replace is that of the last
      // call: going from 3 to 5 swaps table entry 3 for entry 5.
      const int from = IsColourIndex(type->colorIndex_) ? type->colorIndex_ : 1;
      if (IsColourIndex(k))
        type->picture_ = Recoloured(type->picture_, ComponentColourTable[from], ComponentColourTable[k]);
    }
    type->colorIndex_ = k;
  }
}

// Null starts the walk. With types A and B the steps are A with 0, B with 0, then null with 1 for
// the end. A handle is looked up by address before next_ is read, and a foreign one gives null
// with -1.
Palette::ChainStep Palette::NextElCo(const Telcomp* handle) const {
  if (handle == nullptr) return {first_, first_ == nullptr ? 1 : 0};
  const bool ours =
      std::any_of(types_.begin(), types_.end(), [handle](const auto& type) { return type.get() == handle; });
  if (!ours) return {nullptr, -1};
  return {handle->next_, handle->next_ == nullptr ? 1 : 0};
}

Telcomp* Palette::FindType(std::string_view typeKey) const {
  const auto found = typesByKey_.find(typeKey);
  return found != typesByKey_.end() ? found->second : nullptr;
}

PaletteImage* Palette::FindImage(std::string_view name) const {
  for (const auto& image : images_)
    if (image->name == name) return image.get();
  return nullptr;
}

void Palette::IncMod(std::string_view prefix) {
  if (const auto found = typesByPrefix_.find(prefix); found != typesByPrefix_.end())
    for (Telcomp* type : found->second) type->IncCount();
}

// CloModCom runs on every type while the others still exist; only then are they destroyed and the
// pointers to them dropped. Images and help notes stay until CreateComp replaces them.
void Palette::FreeModComp() {
  for (const auto& type : types_) type->CloModCom();
  types_.clear();
  typesByKey_.clear();
  typesByPrefix_.clear();
  first_ = nullptr;
  for (auto& list : orientationImages_) list.clear();
  for (auto& list : orientationTypes_) list.clear();
  visibleCount_ = 0;
  wireTypeH_ = nullptr;
  wireTypeV_ = nullptr;
  dummyType_ = nullptr;
}

}  // namespace netprot
