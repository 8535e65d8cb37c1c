/*
 * Builds palettes from lists of named images and checks the component types that come out: their
 * chain order, positions, visibility, pictures, help notes, colour variants, wires and placement
 * counts. Tests of the whole catalogue go through one fixture that fills a scan and passes it to
 * CreateComp, with a fake picture source whose rasters reveal which image name was asked for. The
 * drag tests set up a single type without a palette, send it mouse events and read the outcome
 * from a host that records the calls it gets. Type keys are the image name plus "_m", so the image
 * "Cap_d_img" is looked up as "Cap_d_img_m".
 */
#include "model/palette/palette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "model/component/component_colours.h"
#include "model/palette/palette_drag.h"
#include "model/types/type_catalogue.h"

namespace netprot {
namespace {

// A distinct one-pixel picture per image name.
class FakePictures final : public PictureSource {
 public:
  // The low 24 bits come from the hash of the name and the top byte is fixed, so comparing two
  // rasters tells whether they were made for the same name. std::hash gives equal results for
  // equal names within one run, which is all the comparison needs.
  Raster Picture(std::string_view name) override {
    ++asked;
    return Raster(1, 1, 0xFF000000u | static_cast<std::uint32_t>(std::hash<std::string_view>{}(name)&0xFFFFFF));
  }
  // Uses its own temporary source, so working out an expected picture does not raise the call
  // count of the fixture's source.
  static Raster Of(std::string_view name) {
    FakePictures p;
    return p.Picture(name);
  }
  int asked = 0;
};

// Fields not set here keep the defaults of PaletteImage. The default size of 16 by 32 is the one
// the drop calculations below count with.
PaletteImage Image(std::string name, std::string hint, int left = 0, int top = 0, int width = 16, int height = 32) {
  PaletteImage image;
  image.name = std::move(name);
  image.hint = std::move(hint);
  image.left = left;
  image.top = top;
  image.width = width;
  image.height = height;
  return image;
}

// The palette made from the whole catalogue.
class CataloguePaletteTest : public ::testing::Test {
 protected:
  // May be called again on the same palette: a second CreateComp replaces the earlier types, so
  // pointers and references taken from the first build must not be used after it.
  void Build(std::vector<PaletteImage> images, PaletteClickHandler handler = {}) {
    PaletteScan scan;
    scan.images = std::move(images);
    scan.pictures = &pictures;
    scan.clickHandler = std::move(handler);
    palette.CreateComp(std::move(scan));
  }
  void BuildCatalogue(PaletteClickHandler handler = {}) { Build(CataloguePaletteImages(), std::move(handler)); }
  // Takes the image name without the "_m" that the type key carries; the name is streamed into the
  // failure message when the lookup finds nothing.
  Telcomp& Type(std::string_view image) {
    Telcomp* t = palette.FindType(std::string(image) + "_m");
    EXPECT_NE(t, nullptr) << image;
    return *t;
  }

  // Declared before the palette because the scan hands out its address: members are destroyed in
  // reverse order, so the source outlives the palette.
  FakePictures pictures;
  Palette palette;
};

TEST_F(CataloguePaletteTest, ChainsOneTypePerEntryInWindowOrder) {
  BuildCatalogue();
  // The catalogue size is pinned here and in other tests. A new catalogue entry changes this
  // number, the orientation counts and the visible count together.
  ASSERT_EQ(palette.TypeCount(), 137);
  std::vector<std::string> walked;
  // Passing null asks for the first type, and passing a type asks for the one after it. An end of
  // 0 means the step holds a type, and 1 means the chain is finished and the type is null.
  Palette::ChainStep step = palette.NextElCo(nullptr);
  while (step.end == 0) {
    walked.push_back(step.type->Name());
    step = palette.NextElCo(step.type);
  }
  EXPECT_EQ(step.type, nullptr);
  EXPECT_EQ(step.end, 1);
  // Must stop the test on a mismatch, since the loop below uses positions in this list to index
  // the catalogue.
  ASSERT_EQ(walked.size(), 137u);
  for (std::size_t i = 0; i < walked.size(); ++i)
    EXPECT_EQ(walked[i], std::string(PaletteCatalogue()[i].imageName) + "_m");

  // A type that is not in the chain gives -1 rather than 1, so a caller can tell a wrong argument
  // from the normal end.
  Telcomp stranger;
  EXPECT_EQ(palette.NextElCo(&stranger).end, -1);
  EXPECT_EQ(palette.NextElCo(&stranger).type, nullptr);

  Palette empty;
  EXPECT_EQ(empty.NextElCo(nullptr).end, 1);
  EXPECT_EQ(empty.NextElCo(nullptr).type, nullptr);
}

TEST_F(CataloguePaletteTest, SortsOrientationsAndShowsOnlyTheFirst) {
  BuildCatalogue();
  // The five lists together cover the catalogue: 4 * 27 + 29 = 137. Only the D and A lists are
  // shown, which gives the 27 + 29 = 56 visible types below.
  EXPECT_EQ(palette.OrientationTypes(Orientation::D).size(), 27u);
  EXPECT_EQ(palette.OrientationTypes(Orientation::R).size(), 27u);
  EXPECT_EQ(palette.OrientationTypes(Orientation::U).size(), 27u);
  EXPECT_EQ(palette.OrientationTypes(Orientation::L).size(), 27u);
  EXPECT_EQ(palette.OrientationTypes(Orientation::A).size(), 29u);
  EXPECT_EQ(palette.VisibleCount(), 56);

  for (Orientation o : {Orientation::D, Orientation::R, Orientation::U, Orientation::L, Orientation::A}) {
    const bool shown = o == Orientation::D || o == Orientation::A;
    // The two lists run in parallel: index i in one belongs to index i in the other, as the
    // pointer comparison in the loop checks.
    const auto types = palette.OrientationTypes(o);
    const auto images = palette.OrientationImages(o);
    ASSERT_EQ(types.size(), images.size());
    for (std::size_t i = 0; i < types.size(); ++i) {
      SCOPED_TRACE(images[i]->name);
      EXPECT_EQ(types[i]->GetPaletteImage(), images[i]);
      EXPECT_EQ(types[i]->Visible(), shown);
      EXPECT_EQ(images[i]->visible, shown);
    }
  }
  // Every rotation sits where its first orientation is (the two three-winding layouts apart).
  for (Orientation o : {Orientation::R, Orientation::U, Orientation::L}) {
    for (const Telcomp* t : palette.OrientationTypes(o)) {
      // For "Cap_r_img_m" the last 8 characters go and "Cap" remains; "_d_img" is then added and
      // Type() appends the "_m".
      const std::string stem = t->Name().substr(0, t->Name().size() - 8);  // without "_r_img_m"
      const Telcomp& down = Type(stem + "_d_img");
      SCOPED_TRACE(t->Name());
      EXPECT_EQ((Point{t->Left(), t->Top()}), (Point{down.Left(), down.Top()}));
      // The image has to move together with its type; otherwise the two would disagree about where
      // the entry is.
      EXPECT_EQ((Point{t->GetPaletteImage()->left, t->GetPaletteImage()->top}), (Point{down.Left(), down.Top()}));
    }
  }
  // Folding left and top into one number lets a single comparison pass when either coordinate
  // differs, as long as the tops stay within 0 to 999.
  EXPECT_NE(Type("Trafo3c_d_img").Left() * 1000 + Type("Trafo3c_d_img").Top(),
            Type("Trafo3w_d_img").Left() * 1000 + Type("Trafo3w_d_img").Top());
  EXPECT_EQ(Type("Trafo3w_l_img").Left(), Type("Trafo3w_d_img").Left());
}

TEST(PaletteScanTest, PaletteAreaBoundsTheVisibleEntries) {
  Palette palette;
  PaletteScan scan;
  // Only the first two entries are visible. They span 10 to 26 by 20 to 52 and 50 to 82 by 5 to
  // 13, which together give {10, 5, 82, 52}. The far-off positions of the other two would stretch
  // the area if hidden entries counted.
  scan.images = {Image("a_d_img", "A;", 10, 20, 16, 32), Image("b_a_img", "B;", 50, 5, 32, 8),
                 Image("a_r_img", "A;", 500, 500, 32, 16), Image("odd_img", "C;", -50, -50, 8, 8)};
  scan.screen = {800, 600};
  palette.CreateComp(std::move(scan));
  EXPECT_EQ(palette.PaletteArea(), (Rect{10, 5, 82, 52}));
  EXPECT_EQ(palette.VisibleCount(), 2);
  // An "_img" entry of no known orientation is a type, hidden and in no list.
  const Telcomp* odd = palette.FindType("odd_img_m");
  ASSERT_NE(odd, nullptr);
  EXPECT_FALSE(odd->Visible());
  // The rotation moved onto its first orientation.
  EXPECT_EQ(palette.FindType("a_r_img_m")->Left(), 10);

  Palette none;
  PaletteScan emptyScan;
  emptyScan.screen = {800, 600};
  none.CreateComp(std::move(emptyScan));
  // With nothing visible the rectangle is inverted: left and top are the screen size, right and
  // bottom are 0. Code that uses the area has to expect a negative width and height here.
  EXPECT_EQ(none.PaletteArea(), (Rect{800, 600, 0, 0}));
}

TEST(PaletteScanTest, WhichImagesBecomeTypes) {
  Palette palette;
  PaletteScan scan;
  int handled = 0;
  // Counts the calls to show that the handler runs once per type made, not once per image scanned.
  scan.clickHandler = [&](const PaletteImage&, TypeProcedureTable&) { ++handled; };
  scan.images = {
      Image("x_d_img", "X;"),       // a type
      Image("y_d_img", ""),         // no definition: not a type
      Image("_img", "Z;"),          // the suffix alone is not a name ending in it
      Image("x_d_IMG", "X;"),       // case matters
      Image("x_d_blue_clr", "X;"),  // a colour image has no hint
  };
  palette.CreateComp(std::move(scan));
  EXPECT_EQ(palette.TypeCount(), 1);
  EXPECT_EQ(handled, 1);
  EXPECT_NE(palette.FindType("x_d_img_m"), nullptr);
}

// Kept at namespace scope because CountModPro is a plain function and cannot capture a local
// counter.
int countedModPros = 0;
void CountModPro(Telcomp&) { ++countedModPros; }
// Does nothing when called; the test only compares its address to see which type's table holds it.
void Paint(Canvas&, int, int, int, float, int, int, int) {}

TEST_F(CataloguePaletteTest, EachBindingStartsFromEmptySlots) {
  // The counter outlives a single test run, so it is reset here to keep a repeated run from
  // starting at 137.
  countedModPros = 0;
  std::vector<std::string> bound;
  bool slotsWereEmpty = true;
  // Fills slots on every call and compares the table with an empty one first. If one table were
  // reused without clearing, the second call would already see the ModPro set by the first.
  BuildCatalogue([&](const PaletteImage& image, TypeProcedureTable& slots) {
    bound.push_back(image.name);
    slotsWereEmpty = slotsWereEmpty && slots == TypeProcedureTable{};
    if (image.name == "Cap_d_img") slots.DrawC = Paint;
    slots.ModPro = CountModPro;
  });
  EXPECT_TRUE(slotsWereEmpty);
  EXPECT_EQ(bound.size(), 137u);
  // The build itself calls ModPro, once for each type, after the handler has put it in the table.
  EXPECT_EQ(countedModPros, 137);
  EXPECT_EQ(Type("Cap_d_img").Procedures().DrawC, &Paint);
  // The DrawC set for one orientation must not leak into another, even one that shares the same
  // stem.
  EXPECT_NE(Type("Cap_r_img").Procedures().DrawC, &Paint);
}

TEST(PaletteScanTest, HelpNoteIsTheFirstWhoseFirstLineNamesTheType) {
  Palette palette;
  PaletteScan scan;
  scan.images = {Image("Cap_d_img", "Capacitor;"), Image("Cap_r_img", "Capacitor;"), Image("z_d_img", "Z;")};
  // The first note has to be passed over although it begins with the wanted text, so the match is
  // on the whole name. Of the two exact matches the earlier wins, and the note without lines must
  // be skipped without reading a first line.
  scan.helpNotes = {HelpNote{{"(X) Capacitors"}}, HelpNote{{"(X) Capacitor", "first"}},
                    HelpNote{{"(X) Capacitor", "second"}}, HelpNote{}};
  palette.CreateComp(std::move(scan));
  const HelpNote* note = palette.FindType("Cap_r_img_m")->GetpHelp();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->lines.at(1), "first");
  // Pointer equality: both orientations refer to the same note, since the lookup goes by the
  // definition's name and not by the image's.
  EXPECT_EQ(palette.FindType("Cap_d_img_m")->GetpHelp(), note);
  EXPECT_EQ(palette.FindType("z_d_img_m")->GetpHelp(), nullptr);
}

TEST_F(CataloguePaletteTest, ColourVariantListsOnlyWithAllFiveImages) {
  BuildCatalogue();
  int withVariants = 0;
  for (Telcomp* t = palette.FirstType(); t != nullptr; t = t->Next()) withVariants += t->HasColorImages() ? 1 : 0;
  EXPECT_EQ(withVariants, 11);

  const Telcomp& feeder = Type("feeder_d_img");
  ASSERT_TRUE(feeder.HasColorImages());
  // Index 1 is the type's own image and 2 to 6 are the colour variants, so k = 2 maps to
  // expected[0], the blue one. Past 6 the result is null.
  EXPECT_EQ(feeder.pColorImage(1), feeder.GetPaletteImage());
  const char* expected[] = {"feeder_d_blue_clr", "feeder_d_green_clr", "feeder_d_red_clr", "feeder_d_aqua_clr",
                            "feeder_d_fuchsia_clr"};
  for (int k = 2; k <= 6; ++k) EXPECT_EQ(feeder.pColorImage(k)->name, expected[k - 2]);
  EXPECT_EQ(feeder.pColorImage(7), nullptr);
  EXPECT_FALSE(Type("Cap_d_img").HasColorImages());

  // One colour missing: no variants at all.
  std::vector<PaletteImage> images = CataloguePaletteImages();
  // Variants belong to one orientation: taking the red image from feeder_d strips that type of its
  // whole list, while feeder_r still has its own five.
  std::erase_if(images, [](const PaletteImage& i) { return i.name == "feeder_d_red_clr"; });
  Build(std::move(images));
  EXPECT_FALSE(Type("feeder_d_img").HasColorImages());
  EXPECT_TRUE(Type("feeder_r_img").HasColorImages());
}

TEST_F(CataloguePaletteTest, ChangeModColorShowsTheVariantAndBack) {
  BuildCatalogue();
  const Telcomp& bus = Type("bush_a_img");
  const Telcomp& relay = Type("Relay_a_img");
  EXPECT_EQ(bus.Picture(), FakePictures::Of("bush_a_img"));

  // Index 3 selects the green variant. The index is stored on types without variants too, so the
  // relay reports 3 while its picture stays the same.
  palette.ChangeModColor(3);
  EXPECT_EQ(bus.Picture(), FakePictures::Of("bush_a_green_clr"));
  EXPECT_EQ(bus.ColorIndex(), 3);
  EXPECT_EQ(relay.Picture(), FakePictures::Of("Relay_a_img"));  // one colour only
  EXPECT_EQ(relay.ColorIndex(), 3);

  palette.ChangeModColor(1);
  EXPECT_EQ(bus.Picture(), FakePictures::Of("bush_a_img"));
  // The list ends at 6, so no picture matches 7, yet the index is still recorded.
  palette.ChangeModColor(7);  // beyond the list: the picture stays
  EXPECT_EQ(bus.Picture(), FakePictures::Of("bush_a_img"));
  EXPECT_EQ(bus.ColorIndex(), 7);
}

// Every picture black on white: what the recolouring of the palette works on.
class BlackOnWhitePictures final : public PictureSource {
 public:
  // Pixel 0 stands for the symbol and is set to black. Pixel 1 is left as the raster starts out
  // and stands for the background, which recolouring must not touch.
  Raster Picture(std::string_view) override {
    Raster picture(2, 1);
    picture.SetPixel(0, 0, Raster::FromColor(clBlack));
    return picture;
  }
};

TEST_F(CataloguePaletteTest, RecolourableTypesTakeTheNewColourInTheirPixels) {
  BlackOnWhitePictures blackOnWhite;
  PaletteScan scan;
  scan.images = CataloguePaletteImages();
  scan.pictures = &blackOnWhite;
  palette.CreateComp(std::move(scan));
  const auto symbol = [](const Telcomp& t) { return Raster::ToColor(t.Picture().Pixel(0, 0)); };
  // Called on the spot, so the name holds the finished list. It gathers the types whose tag has
  // bit 0x200, the ones expected to be repainted pixel by pixel.
  const auto recolourable = [&] {
    std::vector<const Telcomp*> types;
    for (auto step = palette.NextElCo(nullptr); step.type != nullptr; step = palette.NextElCo(step.type))
      if ((step.type->Tag() & 0x200) != 0) types.push_back(step.type);
    return types;
  }();
  // Without a minimum the loops below would pass on an empty list, and front() needs at least one
  // element.
  ASSERT_GE(recolourable.size(), 10u);
  const Telcomp& relay = Type("Relay_a_img");  // no bit 0x200, no colour images

  // Each change starts from the colour the last one left.
  for (const int k : {3, 5, 2, 1}) {
    // After the change to 3 the symbol pixel is no longer black, so the change to 5 only works if
    // it replaces the colour of index 3. The same holds for each later step.
    palette.ChangeModColor(k);
    for (const Telcomp* t : recolourable) {
      EXPECT_EQ(symbol(*t), ComponentColourTable[k]) << t->Name() << " to " << k;
      EXPECT_EQ(Raster::Alpha(t->Picture().Pixel(1, 0)), 0) << "white stays see-through";
      EXPECT_EQ(t->ColorIndex(), k);
    }
    EXPECT_EQ(symbol(relay), clBlack);
  }
  // No such colour: nothing is painted. The index is kept, and the next change starts from
  // black, as for any index outside the table.
  palette.ChangeModColor(4);
  palette.ChangeModColor(9);
  EXPECT_EQ(symbol(*recolourable.front()), ComponentColourTable[4]);
  EXPECT_EQ(recolourable.front()->ColorIndex(), 9);
  // The stored index is 9, so this change looks for black pixels to replace. The symbol still has
  // the colour of entry 4, nothing matches, and the picture stays as it was.
  palette.ChangeModColor(2);
  EXPECT_EQ(symbol(*recolourable.front()), ComponentColourTable[4]);
}

// HorizontalWireType() returns a reference to the palette's own slot, so the assignment registers
// this type there for others to find.
void RegisterHorizontalWire(Telcomp& type) { type.GetPalette()->HorizontalWireType() = &type; }
// Passes the address of the slot, not the type now in it, so a wire type registered later can
// still be reached through it.
void FollowHorizontalWire(Telcomp& type) { type.SetWireTypeRef(&type.GetPalette()->HorizontalWireType()); }

TEST_F(CataloguePaletteTest, ColouredWiresFollowTheWireType) {
  BuildCatalogue([](const PaletteImage& image, TypeProcedureTable& slots) {
    if (image.name == "wireh_a_img") slots.ModPro = RegisterHorizontalWire;
    if (image.name == "CurrTrafo_r_img") slots.ModPro = FollowHorizontalWire;
  });
  const Telcomp& wireType = Type("wireh_a_img");
  ASSERT_EQ(palette.HorizontalWireType(), &wireType);
  const Telcomp& ct = Type("CurrTrafo_r_img");
  // The wire image belongs to the current transformer type, but its picture is taken from the
  // registered wire type.
  const PaletteImage* wire = ct.GetpWire();
  ASSERT_NE(wire, nullptr);
  EXPECT_EQ(wire->hint, "this is a colored wire");
  EXPECT_FALSE(wire->enabled);
  EXPECT_EQ(wire->width, 32);
  EXPECT_EQ(wire->height, 8);
  EXPECT_EQ(wire->picture, FakePictures::Of("wireh_a_img"));
  // The 16 and 4 taken off are half of the wire's 32 by 8 size. Here the terms cancel out on both
  // axes, 0 - 16 + 16 and -12 - 4 + 16, so the wire starts at the type's top left corner.
  EXPECT_EQ(wire->left, ct.Left() + 0 - 16 + 16);
  EXPECT_EQ(wire->top, ct.Top() - 12 - 4 + 16);
  EXPECT_FALSE(wire->visible);  // as its (hidden) type
  // This type was never given a wire reference, so it has no wire image.
  EXPECT_EQ(Type("CurrTrafo_d_img").GetpWire(), nullptr);

  // One colour change on the palette reaches the wire type and the wire image drawn from it, so
  // both turn blue together.
  palette.ChangeModColor(2);
  EXPECT_EQ(wire->picture, FakePictures::Of("wireh_a_blue_clr"));
  EXPECT_EQ(ct.ColorIndex(), 2);
  palette.ChangeModColor(0);  // no variant 0: the wire keeps its colour
  EXPECT_EQ(wire->picture, FakePictures::Of("wireh_a_blue_clr"));
}

TEST_F(CataloguePaletteTest, IncModCountsEveryTypeOfThePrefix) {
  BuildCatalogue();
  palette.IncMod("T");
  palette.IncMod("T");
  for (Telcomp* t = palette.FirstType(); t != nullptr; t = t->Next()) {
    SCOPED_TRACE(t->Name());
    // The prefix is compared as a whole: a type whose prefix merely starts with T must stay at 0.
    EXPECT_EQ(t->PlacementCount(), t->IdPrefix() == "T" ? 2 : 0);
  }
  EXPECT_EQ(Type("Relay2_a_img").PlacementCount(), 0);
}

TEST_F(CataloguePaletteTest, TypesAreLookedUpAsTheChainHoldsThemAfterEveryBuild) {
  // Each type key finds the first type of the chain with it, each prefix counts on exactly
  // the chain's types of that prefix; a rebuilt palette finds none of the earlier types.
  const auto expectLookupsFollowTheChain = [&](std::string_view absentKey) {
    // try_emplace keeps the first entry for a key, so with duplicate names the map holds the type
    // that FindType is expected to return.
    std::map<std::string, Telcomp*> first;
    for (Telcomp* t = palette.FirstType(); t != nullptr; t = t->Next()) first.try_emplace(t->Name(), t);
    for (const auto& [key, type] : first) EXPECT_EQ(palette.FindType(key), type) << key;
    EXPECT_EQ(palette.FindType(absentKey), nullptr);
    std::map<std::string, int> before;
    for (Telcomp* t = palette.FirstType(); t != nullptr; t = t->Next()) before[t->Name()] = t->PlacementCount();
    // The expected count is exactly 1, so this also shows that a rebuild starts its types at 0 and
    // that duplicates of one name are each counted once.
    palette.IncMod("T");
    for (Telcomp* t = palette.FirstType(); t != nullptr; t = t->Next())
      EXPECT_EQ(t->PlacementCount(), t->IdPrefix() == "T" ? 1 : 0) << t->Name();
  };
  BuildCatalogue();
  expectLookupsFollowTheChain("Own_d_img_m");
  // Copied into a string because the next build replaces the type it comes from. It then serves as
  // the absent key that proves the old lookup entries are gone.
  const std::string catalogueKey = palette.FirstType()->Name();
  // Two entries of one name: the key finds the first.
  Build({Image("Own_d_img", "Own;;;;;;T;"), Image("Own_d_img", "Own;;;;;;T;"), Image("Other_d_img", "Other;;;;;;O;")});
  EXPECT_EQ(palette.FindType("Own_d_img_m"), palette.FirstType());
  expectLookupsFollowTheChain(catalogueKey);
  palette.FreeModComp();
  EXPECT_EQ(palette.FindType("Own_d_img_m"), nullptr);
  palette.IncMod("T");  // no type left to count on
}

TEST_F(CataloguePaletteTest, FreeModCompEmptiesThePalette) {
  BuildCatalogue();
  palette.FreeModComp();
  EXPECT_EQ(palette.TypeCount(), 0);
  EXPECT_EQ(palette.FirstType(), nullptr);
  EXPECT_EQ(palette.NextElCo(nullptr).end, 1);
  EXPECT_TRUE(palette.OrientationTypes(Orientation::D).empty());
  EXPECT_EQ(palette.VisibleCount(), 0);
  palette.ChangeModColor(2);  // nothing left to change
  BuildCatalogue();           // and it can be built again
  EXPECT_EQ(palette.TypeCount(), 137);
}

TEST(PaletteNamesTest, EndsWithAndSameButLast6) {
  EXPECT_TRUE(EndsWith("a_img", "_img"));
  // The name must be longer than the suffix, so a name equal to it does not count. This is the
  // rule that keeps an image called "_img" from becoming a type.
  EXPECT_FALSE(EndsWith("_img", "_img"));
  EXPECT_FALSE(EndsWith("a_im", "_img"));
  // Dropping six characters removes "_d_img" or "_r_img", leaving "Cap" on both sides. Names of
  // exactly six characters leave nothing to compare and are refused.
  EXPECT_TRUE(SameButLast6("Cap_d_img", "Cap_r_img"));
  EXPECT_FALSE(SameButLast6("Trafo3c_d_img", "Trafo3w_r_img"));
  EXPECT_FALSE(SameButLast6("Cap_d_img", "Capx_r_img"));
  EXPECT_FALSE(SameButLast6("_d_img", "_r_img"));  // not longer than six
  EXPECT_EQ(OrientationOfImage("mutual8_l_img"), Orientation::L);
  // The letter alone is not enough: without a stem before it, the name has no orientation.
  EXPECT_EQ(OrientationOfImage("_a_img"), std::nullopt);
}

// --- Dragging a new component out of the palette ----------------------------------------

class RecordingDragHost final : public PaletteDragHost {
 public:
  bool MessageButtonVisible() const override { return messageVisible; }
  void ShowMessageBox(std::string_view text) override { boxes.emplace_back(text); }
  bool PaletteLocateMode() const override { return locateMode; }
  void LocateComp(Telcomp& type) override { located.push_back(&type); }
  void ClearActiveControl() override { ++activeCleared; }
  void ClearOverCopyCutFlag() override { ++overCopyCutCleared; }
  void SetDropInProgress(bool on) override { dropFlags.push_back(on); }
  Rect ComponentMenuBounds() const override { return menu; }
  // Records the box before deciding on failure, so a failed creation still shows up as an attempt.
  // The width is noted at this moment because the type may change it again before the release has
  // finished.
  TComp* NewComp(Telcomp& type, const Rect& box) override {
    created.push_back(box);
    widthsAtCreation.push_back(type.Width());
    return createFails ? nullptr : component;
  }
  // A " ?" is added when the component is not the one NewComp returned, so the plain text
  // comparison of events also checks identity.
  void ComponentMouseDown(TComp& c, MouseButton, int, int x, int y) override {
    events.push_back("down " + std::to_string(x) + "," + std::to_string(y) + (&c == component ? "" : " ?"));
  }
  void ComponentMouseUp(TComp& c, MouseButton, int, int x, int y) override {
    events.push_back("up " + std::to_string(x) + "," + std::to_string(y) + (&c == component ? "" : " ?"));
  }
  void SaveNewForUndo(TComp&) override { ++undoSteps; }
  void RefreshZoomWindow() override { ++zoomRefreshes; }

  bool messageVisible = false;
  bool locateMode = false;
  bool createFails = false;
  // Lies well away from where the tests drop their entries, so a drop counts as outside the menu
  // unless a test moves it.
  Rect menu{1000, 1000, 1100, 1100};
  std::vector<std::string> boxes;
  std::vector<Telcomp*> located;
  int activeCleared = 0;
  int overCopyCutCleared = 0;
  std::vector<bool> dropFlags;
  std::vector<Rect> created;
  std::vector<int> widthsAtCreation;
  std::vector<std::string> events;
  int undoSteps = 0;
  int zoomRefreshes = 0;

 private:
  // Stands in for a component; the host only hands it back.
  alignas(std::max_align_t) unsigned char storage_[16] = {};
  // Only the address is used: NewComp returns it and the mouse calls compare against it. No member
  // of the component is read here.
  TComp* component = reinterpret_cast<TComp*>(storage_);
};

class PaletteDragTest : public ::testing::Test {
 protected:
  // The image is a fixture member declared before the type, so it stays alive as long as the type
  // that was made from it. The home position is 40, 80.
  Telcomp& Make(std::string hint, int width = 16, int height = 32) {
    image = Image("e_d_img", std::move(hint), 40, 80, width, height);
    type.CreModCom(image, nullptr, nullptr, {}, nullptr);
    return type;
  }
  // One move goes straight to the end point, and the release repeats its coordinates, so the entry
  // is dropped where the move left it.
  void Drag(int fromX, int fromY, int toX, int toY, MouseButton button = MouseButton::Left) {
    type.Mouse_Down(host, button, 0, fromX, fromY);
    type.Mouse_Move(host, toX, toY);
    type.Mouse_Up(host, button, 0, toX, toY);
  }

  PaletteImage image;
  Telcomp type;
  RecordingDragHost host;
};

TEST_F(PaletteDragTest, DropCreatesAComponentAndTheEntryGoesHome) {
  Make("Impedance;");
  type.Mouse_Down(host, MouseButton::Left, 0, 5, 6);
  EXPECT_TRUE(type.Dragging());
  EXPECT_EQ(host.activeCleared, 1);
  type.Mouse_Move(host, 205, 306);
  // The entry moves by the distance from the press: 40 + (205 - 5) = 240 and 80 + (306 - 6) = 380.
  EXPECT_EQ((Point{type.Left(), type.Top()}), (Point{240, 380}));
  type.Mouse_Up(host, MouseButton::Left, 0, 205, 306);

  ASSERT_EQ(host.created.size(), 1u);
  // The box is the entry's place at the release with its size added: 240 + 16 = 256 and 380 + 32 =
  // 412.
  EXPECT_EQ(host.created[0], (Rect{240, 380, 256, 412}));
  // The new component gets a press and a release at the drop coordinates, in that order, as if it
  // had been clicked there.
  EXPECT_EQ(host.events, (std::vector<std::string>{"down 205,306", "up 205,306"}));
  EXPECT_EQ(host.undoSteps, 1);
  EXPECT_EQ(host.zoomRefreshes, 1);
  EXPECT_EQ(host.dropFlags, (std::vector<bool>{true, false}));
  EXPECT_EQ((Point{type.Left(), type.Top()}), (Point{40, 80}));
  EXPECT_FALSE(type.Dragging());
  EXPECT_EQ(host.overCopyCutCleared, 1);
}

struct MenuCase {
  int left, top;
  bool inside;
};

TEST(PaletteDropRuleTest, DropInsideTheComponentMenu) {
  // Menu at left 100, top 100, 100 wide, 50 high; entry 16 x 32: inside when
  // 100 - 8 < left < 200 and 100 - 16 < top < 150.
  const Rect menu{100, 100, 200, 150};
  // The values sit on both sides of each limit: 92 against 93 and 199 against 200 across, 84
  // against 85 and 149 against 150 down. The limits themselves are outside.
  const MenuCase cases[] = {{93, 85, true},   {92, 85, false},   {199, 149, true}, {200, 120, false},
                            {150, 84, false}, {150, 150, false}, {150, 120, true}, {-5, -5, false}};
  for (const MenuCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.left << "," << c.top);
    EXPECT_EQ(DropInsideMenu(menu, c.left, c.top, 16, 32), c.inside);
  }
}

TEST_F(PaletteDragTest, DropOnTheMenuCreatesNothing) {
  Make("Impedance;");
  host.menu = {100, 100, 200, 150};
  Drag(0, 0, 80, 40);  // entry now at (120, 120)
  EXPECT_TRUE(host.created.empty());
  EXPECT_EQ(host.undoSteps, 0);
  // The flag is raised and lowered again even when the drop creates nothing; left raised, the host
  // would believe a drop was still running.
  EXPECT_EQ(host.dropFlags, (std::vector<bool>{true, false}));
  EXPECT_EQ((Point{type.Left(), type.Top()}), (Point{40, 80}));
}

TEST_F(PaletteDragTest, WhileTheMessageIsShownEntriesRefuse) {
  Make("Impedance;");
  host.messageVisible = true;
  Drag(0, 0, 300, 300);
  // Only the press reports the refusal; the move and release that follow add no second box.
  EXPECT_EQ(host.boxes, (std::vector<std::string>{"not visible"}));
  EXPECT_TRUE(host.created.empty());  // the release after a refused press drops nothing
  EXPECT_EQ((Point{type.Left(), type.Top()}), (Point{40, 80}));

  // The dummy type is dragged by the program itself, message or not.
  Telcomp dummy;
  PaletteImage dummyImage = Image("dummy_a_img", "dummy;;;;;;;;;", 0, 0, 2, 2);
  dummy.CreModCom(dummyImage, nullptr, nullptr, {}, nullptr);
  // The message is still on for this host, yet the press is accepted: the box count stays at 1 and
  // a component is created.
  dummy.Mouse_Down(host, MouseButton::Left, 0, 0, 0);
  dummy.Mouse_Move(host, -2000, -2000);
  dummy.Mouse_Up(host, MouseButton::Left, 0, -2000, -2000);
  EXPECT_EQ(host.boxes.size(), 1u);
  ASSERT_EQ(host.created.size(), 1u);
  EXPECT_EQ(host.created[0].left, -2000);
  EXPECT_EQ(host.undoSteps, 0);  // no undo step for the dummy
}

TEST_F(PaletteDragTest, LocateModeListsInsteadOfDragging) {
  Make("Impedance;");
  host.locateMode = true;
  Drag(0, 0, 300, 300);
  // The press hands the type to the host and ends there, so no drop begins and the flag is never
  // raised.
  EXPECT_EQ(host.located, (std::vector<Telcomp*>{&type}));
  EXPECT_TRUE(host.created.empty());
  EXPECT_TRUE(host.dropFlags.empty());
  EXPECT_EQ((Point{type.Left(), type.Top()}), (Point{40, 80}));
}

TEST_F(PaletteDragTest, OnlyTheLeftButtonDrags) {
  Make("Impedance;");
  Drag(0, 0, 300, 300, MouseButton::Right);
  EXPECT_TRUE(host.created.empty());
  EXPECT_EQ(host.activeCleared, 0);
  EXPECT_EQ((Point{type.Left(), type.Top()}), (Point{40, 80}));
}

TEST_F(PaletteDragTest, MutualImpedanceIsWideWhileDragged) {
  // Starts at 24 so that the two expected widths stand out: 32 while the component is created, and
  // 16 afterwards rather than the width it began with.
  Make("Mutual impedance;", 24);
  Drag(0, 0, 300, 300);
  EXPECT_EQ(host.widthsAtCreation, (std::vector<int>{32}));
  EXPECT_EQ(host.created.at(0).Width(), 32);
  EXPECT_EQ(type.Width(), 16);
}

TEST_F(PaletteDragTest, NoComponentNoFollowUp) {
  Make("Impedance;");
  host.createFails = true;
  Drag(0, 0, 300, 300);
  // The attempt is recorded, but the null result skips the mouse calls, the undo step and the zoom
  // refresh. Lowering the flag must not depend on success.
  EXPECT_EQ(host.created.size(), 1u);
  EXPECT_TRUE(host.events.empty());
  EXPECT_EQ(host.undoSteps, 0);
  EXPECT_EQ(host.zoomRefreshes, 0);
  EXPECT_EQ(host.dropFlags, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace netprot
