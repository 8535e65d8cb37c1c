#pragma once

#include <span>
#include <string>
#include <vector>

#include "overcurrent/curve_data_files.h"

namespace netprot {

// The built-in curve tables: electromechanical relay curves, recloser curves and fuse
// catalogues, as the data files of data/curves describe them. A curve without public data
// keeps its name, number and code but has no points; choosing it gives no operating time.

// The message for a curve that has no data.
inline constexpr std::string_view kNoPublicCurveData =
    "No public data for this curve; enter it as a user table from the maker's sheet.";

// One electromechanical relay model: a curve of times per dial position. Point 1 lies at the
// first multiple m0, point k >= 2 at floor(m0) + k - 1. A time of 0 marks a point where the
// curve does not exist yet.
struct CatalogueModel {
  std::string name;
  float firstMultiple = 0;
  int points = 0;
  std::string caption;                     // how the curve was obtained; empty without data
  std::vector<float> dials;                // the dial of each curve
  std::vector<std::vector<float>> curves;  // one per dial, `points` times each; none without data
  bool Available() const { return !curves.empty(); }
};

struct CatalogueFamily {
  int number = 0;
  std::string maker;
  float dialStep = 0;
  float lowestDial = 0;
  int dialCount = 0;
  std::vector<CatalogueModel> models;  // by "Curve" number
};

struct RecloserRow {
  std::string name;
  std::vector<float> times;  // one per axis multiple; none without data (a row line "unavailable")
  bool Available() const { return !times.empty(); }
};

struct RecloserCatalogue {
  int points = 0;                 // multiples on the shared axis
  float largestMultiple = 0;      // the last multiple of the axis
  std::vector<RecloserRow> rows;  // by "Curve" number
};

struct FuseCurve {
  std::string label;
  std::vector<std::string> currents;  // decimal texts in amperes; none without data
  std::vector<std::string> times;     // decimal texts in seconds, parallel to the currents
  bool Available() const { return !currents.empty(); }
};

struct FuseFamily {
  std::string button;
  std::string captionPrefix;
  int codeBase = 0;
  std::vector<FuseCurve> curves;  // curve k has the code codeBase + k
};

struct CurveCatalogue {
  std::vector<CatalogueFamily> electromechanical;  // makers 1..4
  RecloserCatalogue recloser;
  std::vector<FuseFamily> fuses;
  std::vector<std::string> problems;  // what the reader could not use, by file and line
};

// Reads the catalogue from curve data files; what it cannot use is left out and listed in
// `problems`.
CurveCatalogue ReadCurveCatalogue(std::span<const CurveDataFile> files);

// The catalogue built into the program, read at first use.
const CurveCatalogue& BuiltInCurveCatalogue();

// Puts another catalogue in the built-in one's place while it lives (tests read curves the
// program does not ship).
class CurveCatalogueReplacement {
 public:
  explicit CurveCatalogueReplacement(CurveCatalogue catalogue);
  ~CurveCatalogueReplacement();
  CurveCatalogueReplacement(const CurveCatalogueReplacement&) = delete;
  CurveCatalogueReplacement& operator=(const CurveCatalogueReplacement&) = delete;

 private:
  CurveCatalogue catalogue_;
  const CurveCatalogue* previous_;
};

}  // namespace netprot
