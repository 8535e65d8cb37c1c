// The names of PGQ curve groups and curves and of electromechanical makers and models.

#include "settings/curve_names.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/diagram/diagram_state.h"

namespace netprot {
namespace {

TEST(CurveNames, PQShortNames) {
  struct Row {
    int group;
    int curve;
    const char* name;
  };
  // Groups and curves both count from 1. Group 9 shares names with group 3, as curve 5 shows.
  // Group 12 gives "?" here because no equations are passed, and curve 2 of group 11 gives the
  // caller's name, which is empty by default.
  const Row rows[] = {
      {1, 1, "standard"},  {1, 6, "inverse"},      {1, 10, "?"},
      {1, 0, "?"},         {2, 1, "moderat."},     {3, 5, "s-t extr."},
      {9, 5, "s-t extr."}, {9, 9, "recl. #8"},     {4, 3, "normally"},
      {6, 1, "BS inv."},   {7, 7, "l-t ext.inv."}, {8, 8, "BS142vi"},
      {10, 4, "definite"}, {11, 1, "std overl."},  {11, 2, ""},
      {0, 1, "?"},         {13, 1, "?"},           {12, 1, "?"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.group << "/" << r.curve);
    const CurveName n = PQCurveName(r.group, r.curve);
    EXPECT_EQ(n.name, r.name);
    EXPECT_TRUE(n.formula.empty());
  }
}

// The motor group names its one curve; for another curve the caller's name stands.
TEST(CurveNames, MotorGroupKeepsTheNameForOtherCurves) {
  EXPECT_EQ(PQCurveName(11, 1, {}, "kept").name, "std overl.");
  EXPECT_EQ(PQCurveName(11, 2, {}, "kept").name, "kept");
  EXPECT_EQ(PQCurveName(11, 0, {}, "kept").name, "kept");
  EXPECT_EQ(PQCurveName(10, 8, {}, "kept").name, "?") << "other groups name a curve out of range \"?\"";
}

// Stands in for a loaded equation with a fixed name and text, so the name lookups can be tested
// without reading an equation file.
class Equation final : public TPQEquation {
 public:
  Equation(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
  std::string GetEquationName() const override { return name_; }
  std::string GetEquation() const override { return text_; }
  bool Evaluable() const override { return true; }

 private:
  std::string name_;
  std::string text_;
};

TEST(CurveNames, UserGroupNamesTheLoadedEquations) {
  std::vector<std::unique_ptr<TPQEquation>> equations;
  // An empty list still gives the picker one entry, "none", although no curve number is valid
  // then.
  EXPECT_EQ(PQCurvePickerTexts(12, equations), std::vector<std::string>{"none"});
  equations.push_back(std::make_unique<Equation>("steep", "0.1*B/(M^2-1)"));
  equations.push_back(std::make_unique<Equation>("flat", "B+C"));
  // The curve number is the position in the list counted from 1, so 2 is equations[1]. Both 0 and
  // 3 fall outside a list of two and give "?".
  const CurveName second = PQCurveName(12, 2, equations);
  EXPECT_EQ(second.name, "flat");
  EXPECT_EQ(second.formula, "B+C");
  EXPECT_EQ(PQCurveName(12, 3, equations).name, "?");
  EXPECT_EQ(PQCurveName(12, 0, equations).name, "?");
  EXPECT_EQ(PQCurvePickerTexts(12, equations), (std::vector<std::string>{"steep", "flat"}));
}

TEST(CurveNames, PickerTexts) {
  EXPECT_EQ(PQGroupPickerTexts().size(), 12u);
  EXPECT_EQ(PQGroupPickerTexts()[6], "IEEE C37.112(variant 1)");
  // The picker treats a group below 1 as group 1, while PQCurveName answers "?" for group 0. Above
  // the range it returns an empty list.
  EXPECT_EQ(PQCurvePickerTexts(0).size(), 6u) << "group 1 and below";
  EXPECT_EQ(PQCurvePickerTexts(9), PQCurvePickerTexts(3));
  EXPECT_EQ(PQCurvePickerTexts(6)[2], "veryinverse");
  EXPECT_TRUE(PQCurvePickerTexts(13).empty());
  // A maker number outside 1 to 4 still gets a list: 0 yields eight models, as many as maker 1
  // has, and 7 yields four, as many as maker 4.
  EXPECT_EQ(EMModelPickerTexts(0).size(), 8u);
  EXPECT_EQ(EMModelPickerTexts(2).size(), 1u);
  EXPECT_EQ(EMModelPickerTexts(3).size(), 6u);
  EXPECT_EQ(EMModelPickerTexts(7).size(), 4u);
  EXPECT_EQ(EMMakerPickerTexts()[3], "English Electr.");
}

TEST(CurveNames, CellNames) {
  // Low numbers fall back to the first group's name, but numbers above 12 give "?". The maker
  // names below follow the same pattern, with 0 accepted and 5 not.
  EXPECT_EQ(PQGroupCellName(-3), "IEC");
  EXPECT_EQ(PQGroupCellName(2), "IEEE C37.");
  EXPECT_EQ(PQGroupCellName(12), "user group");
  EXPECT_EQ(PQGroupCellName(13), "?");
  EXPECT_EQ(EMMakerCellName(0), "Gen. El.");
  EXPECT_EQ(EMMakerCellName(3), "Westingh.");
  EXPECT_EQ(EMMakerCellName(5), "?");
}

TEST(CurveNames, EMModelNames) {
  // The blank pads the shorter names to the six characters of "CO-11W". The comparison is exact,
  // so trimming the name would fail here.
  EXPECT_EQ(EMCurveName(2, 1), "CO-9M ") << "a trailing blank";
  EXPECT_EQ(EMCurveName(3, 1), "CO-2W ");
  EXPECT_EQ(EMCurveName(3, 6), "CO-11W");
  EXPECT_EQ(EMCurveName(1, 8), "SFC 153");
  EXPECT_EQ(EMCurveName(4, 4), "CDG 14/24");
  // Unlike the picker, this lookup does not fall back: a model past the maker's last one, or a
  // maker outside 1 to 4, gives "?".
  EXPECT_EQ(EMCurveName(1, 9), "?");
  EXPECT_EQ(EMCurveName(2, 2), "?");
  EXPECT_EQ(EMCurveName(0, 1), "?");
  EXPECT_EQ(EMCurveName(5, 1), "?");
}

}  // namespace
}  // namespace netprot
