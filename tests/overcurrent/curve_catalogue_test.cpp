/*
 * Compares the built-in curve catalogue with names, counts, labels and formulas written out again
 * here, so that a change in the data or in its reader shows up as a difference. The formulas are
 * evaluated at the dials and multiples a model stores and compared with its times. Families,
 * models, points and fuse codes count from 1, while the vectors behind them start at 0. The last
 * tests feed short texts to ReadCurveCatalogue and check which lines it refuses and what it
 * reports in problems.
 */
#include "overcurrent/curve_catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "overcurrent/fuse_catalogues.h"

namespace netprot {
namespace {

const CurveCatalogue& Built() { return BuiltInCurveCatalogue(); }

// Multiple of point k (1-based) of a model.
double MultipleOf(const CatalogueModel& model, int k) {
  // The first point alone may lie between whole multiples: a first multiple of 1.5 gives 1.5, 2, 3
  // and so on up to 50 at point 50, and a first multiple of 2 gives 2, 3, 4.
  return k == 1 ? model.firstMultiple : std::floor(model.firstMultiple) + k - 1;
}

TEST(CurveCatalogue, BuiltInFilesReadWithoutProblems) {
  for (const std::string& problem : Built().problems) ADD_FAILURE() << problem;
  ASSERT_EQ(Built().electromechanical.size(), 4u);
}

struct ModelShape {
  const char* name;
  float firstMultiple;
  int points;
  const char* caption;  // null: no public data
};
// The dial settings are lowest + step * d for d from 0 to dials - 1: family 4 has 19 settings from
// 0.1 to 1.0, family 3 has 22 from 0.5 to 11.
struct FamilyShape {
  int number;
  const char* maker;
  float step, lowest;
  int dials;
  std::vector<ModelShape> models;
};

constexpr const char* kFit = "approximate (published fit)";
constexpr const char* kIacShape = "approximate (IAC shape)";

const std::vector<FamilyShape> kFamilies = {
    {1,
     "General Electr.",
     0.5f,
     0.5f,
     20,
     {{"IAC 11", 1.5f, 50, kFit},
      {"IAC 51", 1.5f, 50, kFit},
      {"IAC 53", 1.5f, 50, kFit},
      {"IAC 77", 1.5f, 50, kFit},
      {"IFC 51", 1.5f, 50, kIacShape},
      {"IFC 53", 1.5f, 50, kIacShape},
      {"IFC 77", 1.5f, 50, kIacShape},
      {"SFC 153", 1.1f, 50, nullptr}}},
    {2, "Mitsubishi", 0.5f, 0.5f, 20, {{"CO-9M ", 1.5f, 40, nullptr}}},
    {3,
     "Westinghouse",
     0.5f,
     0.5f,
     22,
     {{"CO-2W ", 1.5f, 20, kFit},
      {"CO-6W ", 1.5f, 20, kFit},
      {"CO-7W ", 1.5f, 20, kFit},
      {"CO-8W ", 1.5f, 20, kFit},
      {"CO-9W ", 1.5f, 20, kFit},
      {"CO-11W", 1.5f, 20, kFit}}},
    {4,
     "English Electr.",
     0.05f,
     0.1f,
     19,
     {{"CDG 11/21", 2, 19, kFit},
      {"CDG 12/22", 2, 19, nullptr},
      {"CDG 13/23", 2, 39, kFit},
      {"CDG 14/24", 2, 39, kFit}}},
};

TEST(CurveCatalogue, ElectromechanicalOrganisation) {
  int curves = 0;
  ASSERT_EQ(Built().electromechanical.size(), kFamilies.size());
  for (std::size_t f = 0; f < kFamilies.size(); ++f) {
    const FamilyShape& want = kFamilies[f];
    const CatalogueFamily& got = Built().electromechanical[f];
    SCOPED_TRACE(want.maker);
    EXPECT_EQ(got.number, want.number);
    EXPECT_EQ(got.maker, want.maker);
    EXPECT_FLOAT_EQ(got.dialStep, want.step);
    EXPECT_FLOAT_EQ(got.lowestDial, want.lowest);
    EXPECT_EQ(got.dialCount, want.dials);
    ASSERT_EQ(got.models.size(), want.models.size());
    for (std::size_t m = 0; m < want.models.size(); ++m) {
      const ModelShape& wm = want.models[m];
      const CatalogueModel& gm = got.models[m];
      SCOPED_TRACE(wm.name);
      EXPECT_EQ(gm.name, wm.name);
      EXPECT_FLOAT_EQ(gm.firstMultiple, wm.firstMultiple);
      EXPECT_EQ(gm.points, wm.points);
      // Counted before the skip below, so models without data are included: 8 * 20 + 1 * 20 + 6 *
      // 22 + 4 * 19 = 388.
      curves += want.dials;
      if (wm.caption == nullptr) {
        EXPECT_FALSE(gm.Available());
        EXPECT_EQ(gm.caption, "");
        continue;
      }
      EXPECT_EQ(gm.caption, wm.caption);
      ASSERT_EQ(gm.curves.size(), static_cast<std::size_t>(want.dials));
      for (int d = 0; d < want.dials; ++d) {
        EXPECT_FLOAT_EQ(gm.dials[static_cast<std::size_t>(d)], static_cast<float>(want.lowest + want.step * d));
        EXPECT_EQ(gm.curves[static_cast<std::size_t>(d)].size(), static_cast<std::size_t>(wm.points));
      }
    }
  }
  EXPECT_EQ(curves, 388);
}

// The published formulas, written out here apart from the data generator.
double IacEquation(double a, double b, double c, double d, double e, double dial, double m) {
  // The multiple is held within 1.03 and 20, so for a 50-point model the time stays the same from
  // multiple 20 on. At dial 1 and multiple 2, IacInverse gets u = 1 / 1.2 = 0.833 and a time of
  // 0.2078 + 0.7192 - 0.2903 + 0.1127 = 0.7494.
  const double u = 1.0 / (std::min(std::max(m, 1.03), 20.0) - c);
  return dial * (a + b * u + d * u * u + e * u * u * u);
}
double IacInverse(double dial, double m) { return IacEquation(0.2078, 0.863, 0.8, -0.418, 0.1947, dial, m); }
double IacVery(double dial, double m) { return IacEquation(0.09, 0.7955, 0.1, -1.2885, 7.9586, dial, m); }
double IacExtremely(double dial, double m) { return IacEquation(0.004, 0.6379, 0.62, 1.7872, 0.2461, dial, m); }
// The coefficients are captured by value, because the returned function outlives this call. The
// constant 0.028 does not scale with the dial, so twice the dial gives slightly less than twice
// the time.
std::function<double(double, double)> EquivalentFit(double a, double b, double n) {
  return [=](double dial, double m) { return a * dial / (std::pow(m, n) - 1) + b * dial + 0.028; };
}
// Multiples above 20 give the time at 20, which matters for the 39-point models that reach
// multiple 40: at dial 1 CdgExtremely gives 80 / 3 = 26.7 at multiple 2 and 80 / 399 = 0.2005 from
// 20 on.
double CdgStandard(double dial, double m) { return 0.14 * dial / (std::pow(std::min(m, 20.0), 0.02) - 1); }
double CdgVery(double dial, double m) { return 13.5 * dial / (std::min(m, 20.0) - 1); }
double CdgExtremely(double dial, double m) { return 80 * dial / (std::pow(std::min(m, 20.0), 2) - 1); }

void ExpectModelFollows(int family, int model, const std::function<double(double, double)>& formula) {
  const CatalogueModel& m =
      Built().electromechanical[static_cast<std::size_t>(family - 1)].models[static_cast<std::size_t>(model - 1)];
  SCOPED_TRACE(m.name);
  // Without this check a model with no curves would pass, since the loops would have nothing to
  // compare. A failure leaves this helper, and the calling test goes on with its next model.
  ASSERT_TRUE(m.Available());
  for (std::size_t d = 0; d < m.curves.size(); ++d)
    for (int k = 1; k <= m.points; ++k) {
      const double want = formula(m.dials[d], MultipleOf(m, k));
      const double got = m.curves[d][static_cast<std::size_t>(k - 1)];
      ASSERT_NEAR(got, want, want * 1e-5) << "dial " << m.dials[d] << " point " << k;
    }
}

// Models 5 to 7 of family 1 must give the same times as models 2 to 4. Model 1 of family 1 and
// model 3 of family 4 are left to the corrected shapes further down.
TEST(CurveCatalogue, PublishedFitsFollowTheirFormulas) {
  ExpectModelFollows(1, 2, IacInverse);
  ExpectModelFollows(1, 3, IacVery);
  ExpectModelFollows(1, 4, IacExtremely);
  ExpectModelFollows(1, 5, IacInverse);
  ExpectModelFollows(1, 6, IacVery);
  ExpectModelFollows(1, 7, IacExtremely);
  ExpectModelFollows(3, 1, EquivalentFit(0.2663, 0.03393, 1.2969));
  ExpectModelFollows(3, 2, EquivalentFit(0.4794, 0.21359, 1.5625));
  ExpectModelFollows(3, 3, EquivalentFit(0.3022, 0.1284, 0.5));
  ExpectModelFollows(3, 4, EquivalentFit(8.9341, 0.17966, 2.0938));
  ExpectModelFollows(3, 5, EquivalentFit(5.4678, 0.10814, 2.0469));
  ExpectModelFollows(3, 6, EquivalentFit(7.7624, 0.02758, 2.0938));
  ExpectModelFollows(4, 1, CdgStandard);
  ExpectModelFollows(4, 4, CdgExtremely);
}

// A shape corrected to reference points at two dials: ln(reference / shape) interpolated
// over ln multiple at each dial (constant outside the points), then over ln dial; the
// reference points exact; the time held where it would rise with the multiple.
struct Reference {
  // The points must be in order of rising multiple, because LogRatio takes the first and last as
  // the ends of the range and walks upward between them.
  double dial;
  std::vector<std::pair<double, double>> points;
};
double LogRatio(const std::function<double(double, double)>& shape, const Reference& r, double m) {
  // The shape is taken at the reference's own dial: for IAC 11 at dial 0.5 and multiple 2 it gives
  // 0.375 against a reference of 0.522, so the ratio is ln(0.522 / 0.375) = 0.33.
  const auto ratio = [&](std::size_t i) { return std::log(r.points[i].second / shape(r.dial, r.points[i].first)); };
  if (m <= r.points.front().first) return ratio(0);
  if (m >= r.points.back().first) return ratio(r.points.size() - 1);
  std::size_t i = 1;
  while (r.points[i].first < m) ++i;
  // Share of the way between the neighbours on the logarithmic scale: multiple 10 between 3 and 50
  // gives (ln 10 - ln 3) / (ln 50 - ln 3) = 1.204 / 2.813 = 0.43.
  const double s =
      (std::log(m) - std::log(r.points[i - 1].first)) / (std::log(r.points[i].first) - std::log(r.points[i - 1].first));
  return ratio(i - 1) + s * (ratio(i) - ratio(i - 1));
}

void ExpectCorrected(int family, int model, const std::function<double(double, double)>& shape, const Reference& low,
                     const Reference& high) {
  const CatalogueModel& m =
      Built().electromechanical[static_cast<std::size_t>(family - 1)].models[static_cast<std::size_t>(model - 1)];
  SCOPED_TRACE(m.name);
  ASSERT_TRUE(m.Available());
  for (std::size_t d = 0; d < m.curves.size(); ++d) {
    const double dial = m.dials[d];
    // This is 0 at the lower reference dial and 1 at the upper; with references at 0.5 and 10,
    // dial 1 gives ln 2 / ln 20 = 0.23.
    const double f = std::log(dial / low.dial) / std::log(high.dial / low.dial);
    std::vector<double> want;
    for (int k = 1; k <= m.points; ++k) {
      const double x = MultipleOf(m, k);
      const double l = LogRatio(shape, low, x);
      // The two corrections are mixed as logarithms, and exp turns the mix into a factor on the
      // shape.
      want.push_back(shape(dial, x) * std::exp(l + f * (LogRatio(shape, high, x) - l)));
    }
    // Runs from the last point but one back to the first, so a raised time carries on to the
    // points before it: 3, 2, 2.5 becomes 3, 2.5, 2.5.
    for (std::size_t k = want.size() - 1; k-- > 0;) want[k] = std::max(want[k], want[k + 1]);
    for (int k = 1; k <= m.points; ++k) {
      const double got = m.curves[d][static_cast<std::size_t>(k - 1)];
      ASSERT_NEAR(got, want[static_cast<std::size_t>(k - 1)], want[static_cast<std::size_t>(k - 1)] * 1e-5)
          << "dial " << dial << " point " << k;
    }
  }
  // The reference points are in exactly.
  for (const Reference* r : {&low, &high}) {
    // The dials are stored as floats, and 0.1 as a float differs from 0.1 as a double, so the dial
    // is looked up within a small distance. If none fits, d equals the size, which the next check
    // catches.
    const auto d = static_cast<std::size_t>(
        std::find_if(m.dials.begin(), m.dials.end(), [&](float v) { return std::fabs(v - r->dial) < 1e-6; }) -
        m.dials.begin());
    ASSERT_LT(d, m.dials.size());
    for (const auto& [multiple, time] : r->points) {
      // Turns a multiple back into its point number: with a first multiple of 2, multiple 3 is
      // point 2 and multiple 40 is point 39.
      int k = 1;
      while (MultipleOf(m, k) < multiple - 1e-9) ++k;
      EXPECT_EQ(m.curves[d][static_cast<std::size_t>(k - 1)], static_cast<float>(time)) << multiple;
    }
  }
}

TEST(CurveCatalogue, CorrectedShapesMeetTheirReferenceTimes) {
  // The references sit at the ends of the dial range, 0.5 and 10 here and 0.1 and 1.0 for the next
  // model, so the other dials are interpolated between them.
  ExpectCorrected(1, 1, IacInverse, {0.5, {{1.5, 0.74}, {2, 0.522}, {3, 0.39}, {50, 0.1165}}},
                  {10, {{1.5, 13.0}, {2, 8.4}, {3, 5.6}, {50, 1.61}}});
  ExpectCorrected(4, 3, CdgVery, {0.1, {{2, 1.4}, {3, 0.55}, {40, 0.115}}}, {1.0, {{2, 17.0}, {3, 6.4}, {40, 1.0}}});
}

TEST(CurveCatalogue, TimesFallWithTheMultipleAndRiseWithTheDial) {
  for (const CatalogueFamily& family : Built().electromechanical)
    for (const CatalogueModel& model : family.models) {
      SCOPED_TRACE(model.name);
      for (std::size_t d = 0; d < model.curves.size(); ++d) {
        const std::vector<float>& curve = model.curves[d];
        for (std::size_t k = 0; k < curve.size(); ++k) {
          EXPECT_GT(curve[k], 0) << "dial " << model.dials[d] << " point " << k + 1;
          if (k > 0) {
            // Equal neighbours are allowed, since times may be held flat over several multiples,
            // while a higher dial must give a strictly longer time at the same multiple.
            EXPECT_LE(curve[k], curve[k - 1]) << "dial " << model.dials[d] << " point " << k + 1;
          }
          if (d > 0) {
            EXPECT_GT(curve[k], model.curves[d - 1][k]) << "dial " << model.dials[d] << " point " << k + 1;
          }
        }
      }
    }
}

TEST(CurveCatalogue, RecloserRowsKeepTheirNamesWithoutData) {
  const RecloserCatalogue& recloser = Built().recloser;
  EXPECT_EQ(recloser.points, 200);
  EXPECT_FLOAT_EQ(recloser.largestMultiple, 200);
  // The names are filled with blanks to six characters and must match including them.
  const std::vector<std::string> names = {
      "101-A ", "102-1 ", "103-17", "104-N ", "105-R ", "106-4 ", "107-L ", "111-8+", "112-15", "113-8 ", "114-5 ",
      "115-P ", "116-D ", "117-B ", "118-M ", "119-14", "120-Y ", "121-G ", "122-H ", "131-9 ", "132-E ", "133-C ",
      "134-Z ", "135-2 ", "136-6 ", "137-V ", "138-W ", "139-16", "140-3 ", "141-11", "142-13", "151-18", "152-7 ",
      "161-T ", "162-KP", "163-F ", "164-J ", "165-KG", "200   ", "201   ", "202   ", "010   ",
  };
  ASSERT_EQ(recloser.rows.size(), names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(recloser.rows[i].name, names[i]);
    EXPECT_FALSE(recloser.rows[i].Available()) << names[i];
  }
}

std::vector<std::string> MaxMinLabels(const std::vector<std::string>& ratings) {
  std::vector<std::string> labels;
  for (const std::string& r : ratings) {
    labels.push_back(r + "Amax");
    labels.push_back(r + "Amin");
  }
  return labels;
}

TEST(CurveCatalogue, FuseFamiliesKeepTheirLabelsAndCodes) {
  struct FamilyWant {
    const char* button;
    const char* prefix;
    int base;
    std::vector<std::string> labels;
  };
  const std::vector<FamilyWant> want = {
      {"A B Chance",
       "A B Chance Fuse ",
       1000,
       {"  1", "  2", "  3", "  6", "  8", " 10", " 12", " 15", " 20", " 25", " 30", " 40", " 50", " 65", " 80", "100",
        "140", "200"}},
      {"SlowFast", "Slow Fast Fuse ", 2000,
       MaxMinLabels({"0,2", "0,3", "0,4", "0,6", "0,7", "1",   "1,3",  "1,4", "1,6", "2,1", "3,1",
                     "3,5", "4,2", "5,2", "6,3", " 7",  "7,8", "10,4", "14",  "21",  "32",  "46"})},
      {"K-fuses", "K Fuse ", 3000,
       MaxMinLabels(
           {"  6", "  8", " 10", " 12", " 15", " 20", " 25", " 30", " 40", " 50", " 65", " 80", "100", "140", "200"})},
      {"Standard", "Standard Fuse ", 4000,
       MaxMinLabels({"  1", "  2", "  3", "  5", "  7", " 10", " 15", " 20", " 25", " 30", " 40", " 50", " 65", " 80",
                     "100", "125", "150", "200"})},
  };
  ASSERT_EQ(Built().fuses.size(), want.size());
  std::size_t total = 0;
  for (std::size_t f = 0; f < want.size(); ++f) {
    const FuseFamily& got = Built().fuses[f];
    SCOPED_TRACE(want[f].button);
    EXPECT_EQ(got.button, want[f].button);
    EXPECT_EQ(got.captionPrefix, want[f].prefix);
    EXPECT_EQ(got.codeBase, want[f].base);
    ASSERT_EQ(got.curves.size(), want[f].labels.size());
    for (std::size_t k = 0; k < got.curves.size(); ++k) {
      EXPECT_EQ(got.curves[k].label, want[f].labels[k]);
      EXPECT_FALSE(got.curves[k].Available());
    }
    total += got.curves.size();
  }
  EXPECT_EQ(total, 18u + 44u + 30u + 36u);
}

TEST(CurveCatalogue, FuseCodesAndCaptions) {
  // A code is the family's base plus the curve's position from 1, and 0 stands for a family or
  // position outside the catalogue. Each rating of family 2 has an Amax and then an Amin label, so
  // position 3 is 0,3Amax and its code 2003.
  EXPECT_EQ(FuseCurveCode(2, 3), 2003);
  EXPECT_EQ(FuseCurveCode(1, 18), 1018);
  EXPECT_EQ(FuseCurveCode(1, 19), 0);
  EXPECT_EQ(FuseCurveCode(5, 1), 0);
  EXPECT_EQ(FuseCurveCaption(2003), "Slow Fast Fuse 0,3Amax");
  EXPECT_EQ(FuseCurveCaption(1001), "A B Chance Fuse   1");
  EXPECT_EQ(FuseCurveCaption(4036), "Standard Fuse 200Amin");
  EXPECT_EQ(FuseCurveCaption(3002), "K Fuse   6Amin");
  // These codes lie just outside the valid ranges: the base itself belongs to no curve, and 1019,
  // 2045 and 4037 are one past the last curve of families with 18, 44 and 36 curves.
  for (int code : {999, 1000, 1019, 2045, 4037, -1}) {
    EXPECT_EQ(FuseCurveByCode(code), nullptr) << code;
    EXPECT_EQ(FuseCurveCaption(code), "") << code;
  }
  ASSERT_NE(FuseCurveByCode(4004), nullptr);
  EXPECT_EQ(FuseCurveByCode(4004)->label, "  2Amin");
  EXPECT_EQ(FuseCatalogueFamily(0), nullptr);
  EXPECT_EQ(FuseCatalogueFamily(4)->button, "Standard");
}

TEST(CurveCatalogue, DamagedLinesAreLeftOutAndNamed) {
  const std::vector<std::string> bad = {
      "family 1 \"Maker dials 0.5 0.5 20",                // unbalanced quote
      "family 0 \"Maker\" dials 0.5 0.5 20",              // family number
      "family 1 \"Maker\" dials 0.5 0.5 100000",          // too many dials
      "model 1 \"Lost\" first 1.5 points 3 unavailable",  // before any family
      "dial 0.5 1 2 3",                                   // before any model
      "row 2 \"late\" unavailable",                       // out of order
      "curve 1 \"x\" unavailable",                        // before any fuse family
      "axis 200",                                         // short
      "something else",
  };
  for (const std::string& line : bad) {
    SCOPED_TRACE(line);
    const std::string text = "# header\r\n" + line + "\r\n";
    const CurveDataFile file{"bad.txt", text};
    const CurveCatalogue catalogue = ReadCurveCatalogue(std::span(&file, 1));
    ASSERT_EQ(catalogue.problems.size(), 1u);
    EXPECT_EQ(catalogue.problems[0].rfind("bad.txt line 2: ", 0), 0u) << catalogue.problems[0];
  }
}

TEST(CurveCatalogue, FuseCurvesMayCarryTheirPoints) {
  // The numbers after points alternate between current and time. The four faulty lines, with an
  // odd count, a negative value, a word and no values, use up no number, so curve 2 can still
  // follow.
  const std::string text =
      "fuses 1 \"Test\" prefix \"Test Fuse \" base 1000\n"
      "curve 1 \"  5\" points 10 300.5 1.5e2 0.02\n"
      "curve 2 \"odd\" points 10 300 20\n"
      "curve 2 \"negative\" points 10 -1\n"
      "curve 2 \"word\" points 10 x\n"
      "curve 2 \"none\" points\n"
      "curve 2 \" 10\" unavailable\n";
  const CurveDataFile file{"own.txt", text};
  const CurveCatalogue catalogue = ReadCurveCatalogue(std::span(&file, 1));
  EXPECT_EQ(catalogue.problems.size(), 4u);
  ASSERT_EQ(catalogue.fuses.size(), 1u);
  const auto& curves = catalogue.fuses[0].curves;
  ASSERT_EQ(curves.size(), 2u);
  EXPECT_EQ(curves[0].currents, (std::vector<std::string>{"10", "1.5e2"})) << "kept as written";
  EXPECT_EQ(curves[0].times, (std::vector<std::string>{"300.5", "0.02"}));
  EXPECT_TRUE(curves[0].Available());
  EXPECT_FALSE(curves[1].Available());
}

TEST(CurveCatalogue, ModelWithMissingDialsHasNoData) {
  // Each model needs two dials, 0.5 and 1. Model 1 gets one, and both lines of model 2 are
  // refused, one for a missing time and one for a negative time.
  const std::string text =
      "family 1 \"Maker\" dials 0.5 0.5 2\n"
      "model 1 \"Short\" first 1.5 points 3 caption \"c\"\n"
      "dial 0.5 3 2 1\n"
      "model 2 \"Wrong\" first 1.5 points 3 caption \"c\"\n"
      "dial 0.5 3 2\n"
      "dial 0.5 3 2 -1\n"
      "model 3 \"Full\" first 1.5 points 2 caption \"c\"\n"
      "dial 0.5 3 2\n"
      "dial 1 6 4\n"
      "dial 1.5 9 6\n";
  const CurveDataFile file{"f.txt", text};
  const CurveCatalogue catalogue = ReadCurveCatalogue(std::span(&file, 1));
  ASSERT_EQ(catalogue.electromechanical.size(), 1u);
  const auto& models = catalogue.electromechanical[0].models;
  ASSERT_EQ(models.size(), 3u);
  EXPECT_FALSE(models[0].Available());
  EXPECT_FALSE(models[1].Available());
  // The surplus dial 1.5 is reported but does not cost the model its data.
  EXPECT_TRUE(models[2].Available());
  EXPECT_EQ(catalogue.problems.size(), 4u);  // two bad dial lines, one dial too many, one incomplete model
}

}  // namespace
}  // namespace netprot
