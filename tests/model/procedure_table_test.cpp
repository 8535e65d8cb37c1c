/*
 * Checks how procedures get into the slots of a component image, from rows keyed by a type or by
 * one image. A shared builder loads rows that carry functions first and then rows that carry just
 * a name for a function to come. The tests fill slot sets for single images and compare function
 * pointers. A slot with a name waiting holds its default until a function of the same signature is
 * provided under that name. Two rows that give one image the same slot are reported as a conflict.
 */
#include "model/types/procedure_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/kinds/impedances.h"
#include "model/kinds/lines.h"
#include "model/palette/palette_image.h"

namespace netprot {
namespace {

void ReProA(TComp&) {}
void ReProB(TComp&) {}
void MouseA(TComp&) {}
void MatA(MatProArgs&) {}
void DeckA(DeckContext&) {}
void ModA(Telcomp&) {}

// The first two rows overlap on imped_r_img but give different slots, so that image collects
// RePro, MatPro and MouseDw without a conflict.
constexpr ProcedureRegistration kRows[] = {
    {ForType(kImpedance), {.RePro = ReProA, .MatPro = MatA}},
    {ForImage("imped_r_img"), {.MouseDw = MouseA}},
    {ForType(kCapacitor), {.ModPro = ModA}},
};
// Two images wait for the one name LineDeck, so a single Provide has to serve both.
constexpr PendingProcedure kPending[] = {
    {ForType(kTransmissionLine), ProcedureSlot::MouseDw, "LineClick"},
    {ForImage("Trline_r_img"), ProcedureSlot::AtpPro, "LineDeck"},
    {ForImage("Trline_l_img"), ProcedureSlot::AtpPro, "LineDeck"},
};

ProcedureTable Table() {
  ProcedureTable table;
  table.Register(kRows);
  table.Expect(kPending);
  return table;
}

TEST(ProcedureTable, TypeRowsCoverEveryImageOfTheTypeAndImageRowsOneImage) {
  const ProcedureTable table = Table();
  for (std::string_view image : {"imped_d_img", "imped_r_img", "imped_u_img", "imped_l_img"}) {
    SCOPED_TRACE(image);
    TypeProcedureTable slots;
    ASSERT_TRUE(table.Fill(image, slots));
    EXPECT_EQ(slots.RePro, ReProA);
    EXPECT_EQ(slots.MatPro, MatA);
    // NoPro fits several signatures, and the cast picks the one of this slot.
    EXPECT_EQ(slots.MouseDw, image == "imped_r_img" ? MouseA : static_cast<CompProc>(NoPro));
    EXPECT_EQ(slots.DrawC, static_cast<DrawCProc>(NoPro));
  }
  // Neither a registration nor a pending name for the image: nothing is touched.
  TypeProcedureTable kept;
  // ReProB is neither the default nor the table's ReProA, so both a reset and an overwrite would
  // show.
  kept.RePro = ReProB;
  EXPECT_FALSE(table.Fill("feeder_d_img", kept));
  EXPECT_EQ(kept.RePro, ReProB);
  // A slot the rows do not give keeps what it held.
  ASSERT_TRUE(table.Fill("Cap_d_img", kept));
  EXPECT_EQ(kept.RePro, ReProB);
  EXPECT_EQ(kept.ModPro, ModA);
}

TEST(ProcedureTable, PendingNamesWaitInTheirSlotsUntilProvided) {
  ProcedureTable table = Table();
  // Three waiting rows give two names, since LineDeck is listed once.
  EXPECT_EQ(table.Unresolved(), (std::vector<std::string>{"LineClick", "LineDeck"}));
  EXPECT_EQ(table.PendingName("Trline_d_img", ProcedureSlot::MouseDw), "LineClick");
  EXPECT_EQ(table.PendingName("Trline_r_img", ProcedureSlot::AtpPro), "LineDeck");
  EXPECT_EQ(table.PendingName("Trline_d_img", ProcedureSlot::AtpPro), "");

  TypeProcedureTable waiting;
  ASSERT_TRUE(table.Fill("Trline_d_img", waiting));  // a pending slot covers the image
  EXPECT_EQ(waiting, TypeProcedureTable{});

  // The name and the slot's signature must both match.
  EXPECT_FALSE(table.Provide("LineClick", DeckA));
  EXPECT_FALSE(table.Provide("Unknown", MouseA));
  EXPECT_TRUE(table.Provide("LineDeck", DeckA));
  EXPECT_EQ(table.Unresolved(), (std::vector<std::string>{"LineClick"}));

  TypeProcedureTable right, down;
  table.Fill("Trline_r_img", right);
  table.Fill("Trline_d_img", down);
  EXPECT_EQ(right.AtpPro, DeckA);
  // LineDeck waits for the r and l images alone, so providing it leaves the d image's slot at its
  // default.
  EXPECT_EQ(down.AtpPro, static_cast<DeckProc>(NoPro));
  EXPECT_EQ(right.MouseDw, static_cast<CompProc>(NoPro));

  // The palette's handler fills from the table as it was when the handler was made.
  const PaletteClickHandler handler = table.Handler();
  // Provided after the handler was made: the handler's fill leaves MouseDw at NoPro, while a fill
  // from the table gives MouseA.
  EXPECT_TRUE(table.Provide("LineClick", MouseA));
  PaletteImage image;
  image.name = "Trline_l_img";
  TypeProcedureTable viaHandler;
  handler(image, viaHandler);
  EXPECT_EQ(viaHandler.AtpPro, DeckA);
  EXPECT_EQ(viaHandler.MouseDw, static_cast<CompProc>(NoPro));
  TypeProcedureTable now;
  table.Fill("Trline_l_img", now);
  EXPECT_EQ(now.MouseDw, MouseA);
}

TEST(ProcedureTable, ASlotFilledTwiceIsAConflict) {
  ProcedureTable table = Table();
  EXPECT_TRUE(table.Conflicts().empty());
  constexpr ProcedureRegistration kSecond[] = {{ForImage("imped_u_img"), {.RePro = ReProB}}};
  table.Register(kSecond);
  // A waiting name conflicts as well, because the capacitor's type row already gives ModPro for
  // this image.
  constexpr PendingProcedure kAlsoPending[] = {{ForImage("Cap_l_img"), ProcedureSlot::ModPro, "CapModel"}};
  table.Expect(kAlsoPending);
  // The result does not follow the order of the calls: the Cap_l_img conflict arose last and
  // stands first.
  EXPECT_EQ(table.Conflicts(), (std::vector<std::string>{"Cap_l_img ModPro", "imped_u_img RePro"}));
}

}  // namespace
}  // namespace netprot
