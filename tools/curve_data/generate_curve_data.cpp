// Writes the curve data files of data/curves: the electromechanical relay curves generated
// from published formulas, and the organisation (names, rows, codes) of the recloser curves
// and fuse catalogues, which have no public data and therefore no points.
//
// Usage: generate_curve_data <folder>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// The shortest text that reads back as the same single-precision value.
std::string Text(double value) {
  std::array<char, 32> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), static_cast<float>(value));
  if (error != std::errc{}) return "0";
  return std::string(buffer.data(), end);
}

using Shape = std::function<double(double dial, double multiple)>;

struct ReferencePoint {
  double multiple;
  double time;
};
struct ReferenceDial {
  double dial;
  std::vector<ReferencePoint> points;  // rising multiples
};

// A shape corrected to reference times at two dials: at each reference dial the ratio
// reference / shape is interpolated in ln ratio over ln multiple between the reference
// points (constant outside them); between the dials ln ratio is interpolated over ln dial.
// The reference times are put in exactly, and where the correction would let the time rise
// with the multiple the time is held at its later value.
struct CorrectedShape {
  Shape shape;
  ReferenceDial low;
  ReferenceDial high;

  double LogRatio(const ReferenceDial& reference, double multiple) const {
    std::vector<std::pair<double, double>> logs;
    for (const ReferencePoint& p : reference.points)
      logs.emplace_back(std::log(p.multiple), std::log(p.time / shape(reference.dial, p.multiple)));
    const double x = std::log(multiple);
    if (x <= logs.front().first) return logs.front().second;
    if (x >= logs.back().first) return logs.back().second;
    for (std::size_t i = 1; i < logs.size(); ++i)
      if (x <= logs[i].first)
        return logs[i - 1].second +
               (logs[i].second - logs[i - 1].second) * (x - logs[i - 1].first) / (logs[i].first - logs[i - 1].first);
    return logs.back().second;
  }

  std::vector<double> Curve(double dial, const std::vector<double>& multiples) const {
    const double f = (std::log(dial) - std::log(low.dial)) / (std::log(high.dial) - std::log(low.dial));
    std::vector<double> times;
    for (double m : multiples) {
      const double lowRatio = LogRatio(low, m);
      times.push_back(shape(dial, m) * std::exp(lowRatio + (LogRatio(high, m) - lowRatio) * f));
      for (const ReferenceDial* reference : {&low, &high})
        if (std::fabs(dial - reference->dial) < 1e-9)
          for (const ReferencePoint& p : reference->points)
            if (std::fabs(m - p.multiple) < 1e-9) times.back() = p.time;
    }
    for (std::size_t i = times.size() - 1; i-- > 0;) times[i] = std::max(times[i], times[i + 1]);
    return times;
  }
};

// The maker's published IAC equation T = M (A + B/(m - C) + D/(m - C)^2 + E/(m - C)^3),
// M the dial, m held to 1.03..20.
Shape Iac(double a, double b, double c, double d, double e) {
  return [=](double dial, double multiple) {
    const double u = 1.0 / (std::clamp(multiple, 1.03, 20.0) - c);
    return dial * (a + b * u + d * u * u + e * u * u * u);
  };
}
const Shape kIacInverse = Iac(0.2078, 0.863, 0.8, -0.418, 0.1947);
const Shape kIacVeryInverse = Iac(0.09, 0.7955, 0.1, -1.2885, 7.9586);
const Shape kIacExtremelyInverse = Iac(0.004, 0.6379, 0.62, 1.7872, 0.2461);

// The published equivalent fits T = A D / (M^N - C) + B D + K, D the dial.
Shape EquivalentFit(double a, double b, double n) {
  return [=](double dial, double multiple) { return a * dial / (std::pow(multiple, n) - 1.0) + b * dial + 0.028; };
}

// IEC 60255 inverse-time curves, TMS the dial, the time held constant above 20 times.
Shape Iec(double k, double alpha) {
  return [=](double dial, double multiple) { return dial * k / (std::pow(std::min(multiple, 20.0), alpha) - 1.0); };
}

struct Model {
  std::string name;
  double firstMultiple;
  int points;
  std::string caption;                                                           // empty: unavailable
  std::function<std::vector<double>(double, const std::vector<double>&)> curve;  // empty: unavailable
};

struct Family {
  int number;
  std::string maker;
  std::string file;
  double step;
  double lowest;
  int dials;
  std::vector<std::string> header;
  std::vector<Model> models;
};

std::function<std::vector<double>(double, const std::vector<double>&)> FromShape(Shape shape) {
  return [shape](double dial, const std::vector<double>& multiples) {
    std::vector<double> times;
    for (double m : multiples) times.push_back(shape(dial, m));
    return times;
  };
}

std::function<std::vector<double>(double, const std::vector<double>&)> FromCorrection(CorrectedShape corrected) {
  return [corrected](double dial, const std::vector<double>& multiples) { return corrected.Curve(dial, multiples); };
}

constexpr std::string_view kFit = "approximate (published fit)";
constexpr std::string_view kIacShape = "approximate (IAC shape)";

std::vector<std::string> Common(std::string_view maker, std::string_view multiples, std::string_view dials) {
  return {
      std::string("Electromechanical relay curves of the maker \"") + std::string(maker) + "\".",
      "Times in seconds at the current multiples " + std::string(multiples) +
          " of the setting, one line per time dial " + std::string(dials) + ".",
      "Written by tools/curve_data (cmake --build <build folder> --target curve_data); do not edit by hand.",
      "A model marked unavailable has no public data: it keeps its name, number and size so that",
      "stored settings keep their meaning, and gives no operating time.",
      "",
  };
}

std::vector<Family> Families() {
  std::vector<Family> families;

  Family ge{1, "General Electr.", "electromechanical_general_electric.txt", 0.5, 0.5, 20, {}, {}};
  ge.header = Common(ge.maker, "1.5, 2, 3, ..., 50", "0.5 ... 10");
  for (const char* line : {
           "Basis: the maker's published IAC time-overcurrent equation",
           "  T = M (A + B/(m - C) + D/(m - C)^2 + E/(m - C)^3),  M = time dial, m = multiple held to 1.03 ... 20,",
           "with its published constants (GE Multilin relay instruction manuals, IAC curves):",
           "  Inverse            A 0.2078  B 0.863   C 0.8   D -0.418   E 0.1947",
           "  Very Inverse       A 0.09    B 0.7955  C 0.1   D -1.2885  E 7.9586",
           "  Extremely Inverse  A 0.004   B 0.6379  C 0.62  D 1.7872   E 0.2461",
           "IAC 51, IAC 53, IAC 77: Inverse, Very Inverse, Extremely Inverse.",
           "IFC 51, IFC 53, IFC 77: the same three shapes (the maker numbers these families alike).",
           "IAC 11: the Inverse shape corrected to reference times at dials 0.5 and 10",
           "  dial 0.5: 0.74 s at 1.5, 0.522 at 2, 0.39 at 3, 0.1165 at 50",
           "  dial 10:  13.0 s at 1.5, 8.4 at 2, 5.6 at 3, 1.61 at 50",
           "  at each reference dial the ratio reference / shape is interpolated in ln ratio over",
           "  ln multiple between the reference points (constant outside them), ln ratio is",
           "  interpolated over ln dial between the two dials, and the reference times are exact.",
           "SFC 153: no public data.",
       })
    ge.header.emplace_back(line);
  const CorrectedShape iac11{kIacInverse,
                             {0.5, {{1.5, 0.74}, {2, 0.522}, {3, 0.39}, {50, 0.1165}}},
                             {10, {{1.5, 13.0}, {2, 8.4}, {3, 5.6}, {50, 1.61}}}};
  ge.models = {
      {"IAC 11", 1.5, 50, std::string(kFit), FromCorrection(iac11)},
      {"IAC 51", 1.5, 50, std::string(kFit), FromShape(kIacInverse)},
      {"IAC 53", 1.5, 50, std::string(kFit), FromShape(kIacVeryInverse)},
      {"IAC 77", 1.5, 50, std::string(kFit), FromShape(kIacExtremelyInverse)},
      {"IFC 51", 1.5, 50, std::string(kIacShape), FromShape(kIacInverse)},
      {"IFC 53", 1.5, 50, std::string(kIacShape), FromShape(kIacVeryInverse)},
      {"IFC 77", 1.5, 50, std::string(kIacShape), FromShape(kIacExtremelyInverse)},
      {"SFC 153", 1.1, 50, "", nullptr},
  };
  families.push_back(ge);

  Family mitsubishi{2, "Mitsubishi", "electromechanical_mitsubishi.txt", 0.5, 0.5, 20, {}, {}};
  mitsubishi.header = Common(mitsubishi.maker, "1.5, 2, 3, ..., 40", "0.5 ... 10");
  mitsubishi.header.emplace_back("CO-9M: no public data.");
  mitsubishi.models = {{"CO-9M ", 1.5, 40, "", nullptr}};
  families.push_back(mitsubishi);

  Family westinghouse{3, "Westinghouse", "electromechanical_westinghouse.txt", 0.5, 0.5, 22, {}, {}};
  westinghouse.header = Common(westinghouse.maker, "1.5, 2, 3, ..., 20", "0.5 ... 11");
  for (const char* line : {
           "Basis: the published equivalent fits of these curves",
           "  T = A D / (M^N - C) + B D + K,  D = time dial, M = multiple, C = 1, K = 0.028",
           "(Basler Electric BE1 relay instruction manuals, time characteristic curve constants):",
           "  CO-2W  short inverse (S1)       A 0.2663  B 0.03393  N 1.2969",
           "  CO-6W  definite (D)             A 0.4794  B 0.21359  N 1.5625",
           "  CO-7W  moderately inverse (M)   A 0.3022  B 0.1284   N 0.5",
           "  CO-8W  inverse (I1)             A 8.9341  B 0.17966  N 2.0938",
           "  CO-9W  very inverse (V1)        A 5.4678  B 0.10814  N 2.0469",
           "  CO-11W extremely inverse (E1)   A 7.7624  B 0.02758  N 2.0938",
       })
    westinghouse.header.emplace_back(line);
  westinghouse.models = {
      {"CO-2W ", 1.5, 20, std::string(kFit), FromShape(EquivalentFit(0.2663, 0.03393, 1.2969))},
      {"CO-6W ", 1.5, 20, std::string(kFit), FromShape(EquivalentFit(0.4794, 0.21359, 1.5625))},
      {"CO-7W ", 1.5, 20, std::string(kFit), FromShape(EquivalentFit(0.3022, 0.1284, 0.5))},
      {"CO-8W ", 1.5, 20, std::string(kFit), FromShape(EquivalentFit(8.9341, 0.17966, 2.0938))},
      {"CO-9W ", 1.5, 20, std::string(kFit), FromShape(EquivalentFit(5.4678, 0.10814, 2.0469))},
      {"CO-11W", 1.5, 20, std::string(kFit), FromShape(EquivalentFit(7.7624, 0.02758, 2.0938))},
  };
  families.push_back(westinghouse);

  Family english{4, "English Electr.", "electromechanical_english_electric.txt", 0.05, 0.1, 19, {}, {}};
  english.header = Common(english.maker, "2, 3, ..., 20 (19 points) or 2, 3, ..., 40 (39 points)", "0.1 ... 1.0");
  for (const char* line : {
           "Basis: the IEC 60255 (BS 142) inverse-time curves these relays follow, TMS = time dial,",
           "the time held constant above 20 times the setting:",
           "  CDG 11/21  standard inverse    T = 0.14 TMS / (M^0.02 - 1)",
           "  CDG 13/23  very inverse        T = 13.5 TMS / (M - 1)",
           "  CDG 14/24  extremely inverse   T = 80 TMS / (M^2 - 1)",
           "CDG 13/23 is corrected to reference times at dials 0.1 and 1.0",
           "  dial 0.1: 1.4 s at 2, 0.55 at 3, 0.115 at 40",
           "  dial 1.0: 17.0 s at 2, 6.4 at 3, 1.0 at 40",
           "  as IAC 11 of maker 1 is; where the correction would let the time rise towards 40 times",
           "  the time is held at its later value (a definite minimum time).",
           "CDG 12/22: no public data.",
       })
    english.header.emplace_back(line);
  const Shape veryInverse = Iec(13.5, 1);
  const CorrectedShape cdg13{
      veryInverse, {0.1, {{2, 1.4}, {3, 0.55}, {40, 0.115}}}, {1.0, {{2, 17.0}, {3, 6.4}, {40, 1.0}}}};
  english.models = {
      {"CDG 11/21", 2.0, 19, std::string(kFit), FromShape(Iec(0.14, 0.02))},
      {"CDG 12/22", 2.0, 19, "", nullptr},
      {"CDG 13/23", 2.0, 39, std::string(kFit), FromCorrection(cdg13)},
      {"CDG 14/24", 2.0, 39, std::string(kFit), FromShape(Iec(80, 2))},
  };
  families.push_back(english);
  return families;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

void WriteHeader(std::ofstream& out, const std::vector<std::string>& header) {
  for (const std::string& line : header) out << (line.empty() ? "#" : "# " + line) << '\n';
}

bool WriteFamily(const std::string& folder, const Family& family) {
  std::ofstream out(folder + "/" + family.file, std::ios::binary);
  if (!out) return false;
  WriteHeader(out, family.header);
  out << "family " << family.number << ' ' << Quoted(family.maker) << " dials " << Text(family.step) << ' '
      << Text(family.lowest) << ' ' << family.dials << '\n';
  int number = 0;
  for (const Model& model : family.models) {
    out << "model " << ++number << ' ' << Quoted(model.name) << " first " << Text(model.firstMultiple) << " points "
        << model.points;
    if (!model.curve) {
      out << " unavailable\n";
      continue;
    }
    out << " caption " << Quoted(model.caption) << '\n';
    std::vector<double> multiples{model.firstMultiple};
    for (int k = 2; k <= model.points; ++k) multiples.push_back(std::floor(model.firstMultiple) + k - 1);
    for (int i = 0; i < family.dials; ++i) {
      const double dial = family.lowest + family.step * i;
      out << "dial " << Text(dial);
      for (double t : model.curve(dial, multiples)) out << ' ' << Text(t);
      out << '\n';
    }
  }
  return static_cast<bool>(out);
}

bool WriteRecloser(const std::string& folder) {
  std::ofstream out(folder + "/recloser.txt", std::ios::binary);
  if (!out) return false;
  WriteHeader(
      out, {
               "Recloser curves: 42 rows of times in seconds on one shared axis of 200 current",
               "multiples m(i) = 200^((i-1)/199), i = 1 ... 200, rounded to three decimals.",
               "Written by tools/curve_data (cmake --build <build folder> --target curve_data); do not edit by hand.",
               "No row has public data: each is kept by name and number so that stored settings keep",
               "their meaning, and gives no operating time.",
           });
  out << "axis 200 200\n";
  const std::array<std::string_view, 42> rows = {
      "101-A ", "102-1 ", "103-17", "104-N ", "105-R ", "106-4 ", "107-L ", "111-8+", "112-15", "113-8 ", "114-5 ",
      "115-P ", "116-D ", "117-B ", "118-M ", "119-14", "120-Y ", "121-G ", "122-H ", "131-9 ", "132-E ", "133-C ",
      "134-Z ", "135-2 ", "136-6 ", "137-V ", "138-W ", "139-16", "140-3 ", "141-11", "142-13", "151-18", "152-7 ",
      "161-T ", "162-KP", "163-F ", "164-J ", "165-KG", "200   ", "201   ", "202   ", "010   ",
  };
  int number = 0;
  for (std::string_view row : rows) out << "row " << ++number << ' ' << Quoted(row) << " unavailable\n";
  return static_cast<bool>(out);
}

// A rating as the catalogues label it: decimal comma, no padding.
std::string CommaRating(double rating) {
  std::string text = Text(rating);
  std::replace(text.begin(), text.end(), '.', ',');
  return text;
}
std::string Padded(double rating) {
  std::string text = Text(rating);
  return std::string(text.size() < 3 ? 3 - text.size() : 0, ' ') + text;
}

struct FuseFamily {
  std::string button;
  std::string prefix;
  int base;
  std::vector<std::string> labels;
};

std::vector<std::string> MaxMin(const std::vector<double>& ratings, std::string (*label)(double)) {
  std::vector<std::string> labels;
  for (double r : ratings) {
    labels.push_back(label(r) + "Amax");
    labels.push_back(label(r) + "Amin");
  }
  return labels;
}

bool WriteFuses(const std::string& folder) {
  std::ofstream out(folder + "/fuses.txt", std::ios::binary);
  if (!out) return false;
  WriteHeader(
      out, {
               "Fuse time-current catalogues: four families, each an ordered list of curves whose",
               "code is the family's code base plus the curve's 1-based position.",
               "Written by tools/curve_data (cmake --build <build folder> --target curve_data); do not edit by hand.",
               "No curve has public data: each is kept by label and code so that stored tables keep",
               "their meaning.",
           });
  std::vector<std::string> chance;
  for (double r : {1, 2, 3, 6, 8, 10, 12, 15, 20, 25, 30, 40, 50, 65, 80, 100, 140, 200}) chance.push_back(Padded(r));
  const std::vector<FuseFamily> families = {
      {"A B Chance", "A B Chance Fuse ", 1000, chance},
      {"SlowFast", "Slow Fast Fuse ", 2000,
       MaxMin({0.2, 0.3, 0.4, 0.6, 0.7, 1, 1.3, 1.4, 1.6, 2.1, 3.1, 3.5, 4.2, 5.2, 6.3, 7, 7.8, 10.4, 14, 21, 32, 46},
              CommaRating)},
      {"K-fuses", "K Fuse ", 3000, MaxMin({6, 8, 10, 12, 15, 20, 25, 30, 40, 50, 65, 80, 100, 140, 200}, Padded)},
      {"Standard", "Standard Fuse ", 4000,
       MaxMin({1, 2, 3, 5, 7, 10, 15, 20, 25, 30, 40, 50, 65, 80, 100, 125, 150, 200}, Padded)},
  };
  int number = 0;
  for (const FuseFamily& family : families) {
    out << "fuses " << ++number << ' ' << Quoted(family.button) << " prefix " << Quoted(family.prefix) << " base "
        << family.base << '\n';
    int k = 0;
    for (const std::string& label : family.labels) out << "curve " << ++k << ' ' << Quoted(label) << " unavailable\n";
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: generate_curve_data <folder>\n";
    return 2;
  }
  const std::string folder = argv[1];
  bool ok = WriteRecloser(folder) && WriteFuses(folder);
  for (const Family& family : Families()) ok = WriteFamily(folder, family) && ok;
  if (!ok) {
    std::cerr << "could not write the curve data files in " << folder << '\n';
    return 1;
  }
  return 0;
}
