/*
 * Parses the text of the curve data files into one catalogue of electromechanical relay families,
 * recloser rows and fuse families. Each line is cut into words and sent by its first word to a
 * handler, which appends an entry or records a problem and lets reading go on. Model, dial and
 * curve lines belong to the family, model or fuse family opened before them in the same file.
 * Completeness is checked only after the last file. The catalogue in use is read once on first
 * demand, unless a CurveCatalogueReplacement stands in for it.
 */
#include "overcurrent/curve_catalogue.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <type_traits>

namespace netprot {

namespace {

// Bounds on what a data file may declare.
constexpr int kMostFamilies = 16;
// Together with the family line's count this limits how many dial lines a model may have.
constexpr int kMostDials = 100;
constexpr int kMostPoints = 1000;

// A line cut into words; a word in double quotes keeps its blanks.
std::optional<std::vector<std::string>> Words(std::string_view line) {
  // A quote opens a quoted word only at the start of a word; inside an unquoted word it is an
  // ordinary character. A quote that is never closed makes the whole line unusable, and an empty
  // pair of quotes gives an empty word, so the word count still holds.
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
    } else if (line[i] == '"') {
      const std::size_t end = line.find('"', i + 1);
      if (end == std::string_view::npos) return std::nullopt;
      words.emplace_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      const std::size_t end = std::min(line.find_first_of(" \t", i), line.size());
      words.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return words;
}

template <typename Number>
std::optional<Number> NumberOf(std::string_view word) {
  // The whole word must be the number: "12a" is refused, and so is "5.0" where an integer is
  // wanted. from_chars does not depend on the locale, so the decimal sign is always a point.
  Number value{};
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Reads one file into the catalogue; a line it cannot use becomes a problem.
class FileReader {
 public:
  FileReader(CurveCatalogue& catalogue, std::string_view fileName) : catalogue_(catalogue), fileName_(fileName) {}

  void Line(int number, std::string_view line) {
    lineNumber_ = number;
    // Lines are split at the newline alone, so files with Windows line ends leave a carriage
    // return that would otherwise stick to the last word.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') return;
    const std::optional<std::vector<std::string>> words = Words(line);
    if (!words || words->empty()) return Problem("unbalanced quotes");
    const std::vector<std::string>& w = *words;
    const std::string& key = w[0];
    if (key == "family") return Family(w);
    if (key == "model") return Model(w);
    if (key == "dial") return Dial(w);
    if (key == "axis") return Axis(w);
    if (key == "row") return Row(w);
    if (key == "fuses") return Fuses(w);
    if (key == "curve") return Curve(w);
    Problem("unknown line");
  }

 private:
  void Problem(std::string_view what) {
    catalogue_.problems.push_back(std::string(fileName_) + " line " + std::to_string(lineNumber_) + ": " +
                                  std::string(what));
  }

  // "family <n> "<maker>" dials <step> <lowest> <count>"
  void Family(const std::vector<std::string>& w) {
    // Forgetting the current family before the checks means that models after a rejected family
    // line are reported, not added to the previous family.
    family_ = nullptr;
    model_ = nullptr;
    // The size test guards each index. Every handler checks the word count before it touches a
    // word.
    const auto number = w.size() == 7 ? NumberOf<int>(w[1]) : std::nullopt;
    const auto step = w.size() == 7 ? NumberOf<float>(w[4]) : std::nullopt;
    const auto lowest = w.size() == 7 ? NumberOf<float>(w[5]) : std::nullopt;
    const auto count = w.size() == 7 ? NumberOf<int>(w[6]) : std::nullopt;
    if (!number || !step || !lowest || !count || w[3] != "dials" || *number < 1 || *number > kMostFamilies ||
        *step <= 0 || *lowest <= 0 || *count < 1 || *count > kMostDials)
      return Problem("bad family line");
    for (const CatalogueFamily& f : catalogue_.electromechanical)
      if (f.number == *number) return Problem("family declared twice");
    catalogue_.electromechanical.push_back({*number, w[2], *step, *lowest, *count, {}});
    // The pointer stays valid because the numbers are distinct and run from 1 to kMostFamilies, so
    // the list never outgrows the room reserved for it.
    family_ = &catalogue_.electromechanical.back();
  }

  // "model <n> "<name>" first <m0> points <count> (caption "<caption>" | unavailable)"
  void Model(const std::vector<std::string>& w) {
    // This also drops the pointer before the push_back below can move the models in memory.
    model_ = nullptr;
    if (family_ == nullptr) return Problem("model outside a family");
    const bool available = w.size() == 9 && w[7] == "caption";
    const bool unavailable = w.size() == 8 && w[7] == "unavailable";
    // Plain values rather than optionals: GCC 12 misreads optionals kept to the end of a scope.
    const auto read = [](const std::string& text, auto& out) {
      const auto value = NumberOf<std::remove_reference_t<decltype(out)>>(text);
      if (value) out = *value;
      return value.has_value();
    };
    int number = 0;
    float first = 0.0f;
    int points = 0;
    const bool numbers = w.size() > 6 && read(w[1], number) && read(w[4], first) && read(w[6], points);
    if ((!available && !unavailable) || !numbers || w[3] != "first" || w[5] != "points" || first <= 0 || points < 1 ||
        points > kMostPoints)
      return Problem("bad model line");
    // Models are numbered 1, 2, 3 without gaps, so position and number agree. After a rejected
    // model line the later ones of the family are therefore out of order too.
    if (number != static_cast<int>(family_->models.size()) + 1) return Problem("model out of order");
    family_->models.push_back({w[2], first, points, available ? w[8] : std::string(), {}, {}});
    // An unavailable model is listed to keep its number, but dial lines after it are refused.
    if (available) model_ = &family_->models.back();
  }

  // "dial <dial> <time 1> ... <time points>"
  void Dial(const std::vector<std::string>& w) {
    if (model_ == nullptr) return Problem("dial outside a model with data");
    if (static_cast<int>(model_->curves.size()) >= family_->dialCount) return Problem("more dials than declared");
    // Two words come before the times, the key and the dial: a model with 4 points needs 6 words.
    if (static_cast<int>(w.size()) != model_->points + 2) return Problem("wrong number of times");
    const auto dial = NumberOf<float>(w[1]);
    if (!dial) return Problem("bad dial");
    std::vector<float> times;
    for (std::size_t i = 2; i < w.size(); ++i) {
      const auto t = NumberOf<float>(w[i]);
      if (!t || *t < 0) return Problem("bad time");
      times.push_back(*t);
    }
    // Dial and times are added only once the entire line has been read, which keeps the two lists
    // the same length and index for index in step.
    model_->dials.push_back(*dial);
    model_->curves.push_back(std::move(times));
  }

  // "axis <points> <largest multiple>"
  void Axis(const std::vector<std::string>& w) {
    const auto points = w.size() == 3 ? NumberOf<int>(w[1]) : std::nullopt;
    const auto largest = w.size() == 3 ? NumberOf<float>(w[2]) : std::nullopt;
    if (!points || !largest || *points < 2 || *points > kMostPoints || *largest <= 1) return Problem("bad axis line");
    catalogue_.recloser.points = *points;
    catalogue_.recloser.largestMultiple = *largest;
  }

  // "row <n> "<name>" unavailable" or "row <n> "<name>" times <t 1> ... <t points>"
  void Row(const std::vector<std::string>& w) {
    const auto number = w.size() >= 4 ? NumberOf<int>(w[1]) : std::nullopt;
    const bool unavailable = w.size() == 4 && w[3] == "unavailable";
    const bool times = w.size() >= 4 && w[3] == "times";
    if (!number || !(unavailable || times)) return Problem("bad row line");
    if (*number != static_cast<int>(catalogue_.recloser.rows.size()) + 1) return Problem("row out of order");
    std::vector<float> values;
    if (times) {
      if (static_cast<int>(w.size()) != catalogue_.recloser.points + 4) return Problem("wrong number of times");
      for (std::size_t i = 4; i < w.size(); ++i) {
        const auto t = NumberOf<float>(w[i]);
        if (!t || *t < 0) return Problem("bad time");
        values.push_back(*t);
      }
    }
    // An unavailable row is stored with no times, so that the rows after it keep their numbers.
    catalogue_.recloser.rows.push_back({w[2], std::move(values)});
  }

  // "fuses <n> "<button>" prefix "<caption prefix>" base <code base>"
  void Fuses(const std::vector<std::string>& w) {
    fuses_ = nullptr;
    const auto number = w.size() == 7 ? NumberOf<int>(w[1]) : std::nullopt;
    const auto base = w.size() == 7 ? NumberOf<int>(w[6]) : std::nullopt;
    if (!number || !base || w[3] != "prefix" || w[5] != "base" || *number > kMostFamilies)
      return Problem("bad fuses line");
    if (*number != static_cast<int>(catalogue_.fuses.size()) + 1) return Problem("fuse family out of order");
    catalogue_.fuses.push_back({w[2], w[4], *base, {}});
    fuses_ = &catalogue_.fuses.back();
  }

  // "curve <k> "<label>" (unavailable | points <current> <time> ...)", currents in amperes
  // and times in seconds, kept as written.
  void Curve(const std::vector<std::string>& w) {
    if (fuses_ == nullptr) return Problem("curve outside a fuse family");
    const auto number = w.size() >= 4 ? NumberOf<int>(w[1]) : std::nullopt;
    const bool unavailable = w.size() == 4 && w[3] == "unavailable";
    // Four words precede the pairs, so the total must be even, which also keeps w[i + 1] below
    // within the line. Two points make 8 words.
    const bool points = w.size() >= 6 && w.size() % 2 == 0 && w[3] == "points" && w.size() <= 4 + 2 * kMostPoints;
    if (!number || (!unavailable && !points)) return Problem("bad curve line");
    if (*number != static_cast<int>(fuses_->curves.size()) + 1) return Problem("curve out of order");
    FuseCurve curve{w[2], {}, {}};
    // For an unavailable curve the loop does not run, and an empty curve holds its number. The
    // parsed values serve only as a check; the words themselves are stored. One bad point discards
    // the whole curve.
    for (std::size_t i = 4; i < w.size(); i += 2) {
      const auto current = NumberOf<float>(w[i]);
      const auto time = NumberOf<float>(w[i + 1]);
      if (!current || !time || *current <= 0 || *time <= 0) return Problem("bad curve point");
      curve.currents.push_back(w[i]);
      curve.times.push_back(w[i + 1]);
    }
    fuses_->curves.push_back(std::move(curve));
  }

  CurveCatalogue& catalogue_;
  std::string_view fileName_;
  int lineNumber_ = 0;
  // These three point into the catalogue's lists and are null while no matching line is open. A
  // non-null model_ implies a non-null family_, which Dial relies on.
  CatalogueFamily* family_ = nullptr;
  CatalogueModel* model_ = nullptr;
  FuseFamily* fuses_ = nullptr;
};

// A model with data needs a curve for every dial.
void CheckComplete(CurveCatalogue& catalogue) {
  for (CatalogueFamily& family : catalogue.electromechanical)
    for (CatalogueModel& model : family.models)
      if (model.Available() && static_cast<int>(model.curves.size()) != family.dialCount) {
        catalogue.problems.push_back("family " + std::to_string(family.number) + " model " + model.name +
                                     ": fewer dials than declared");
        // The model itself stays in the list so that the positions of its neighbours do not shift.
        model.curves.clear();
        model.dials.clear();
      }
  // Sorting moves the families, so it has to wait until no reader holds a pointer into the list.
  std::sort(catalogue.electromechanical.begin(), catalogue.electromechanical.end(),
            [](const CatalogueFamily& a, const CatalogueFamily& b) { return a.number < b.number; });
}

}  // namespace

CurveCatalogue ReadCurveCatalogue(std::span<const CurveDataFile> files) {
  CurveCatalogue catalogue;
  // Families hold pointers into the list while it is read: keep it from moving.
  catalogue.electromechanical.reserve(kMostFamilies);
  catalogue.fuses.reserve(kMostFamilies);
  for (const CurveDataFile& file : files) {
    // A fresh reader for each file means that no family stays open across files and that line
    // numbers start again at 1.
    FileReader reader(catalogue, file.name);
    std::string_view text = file.text;
    for (int number = 1; !text.empty(); ++number) {
      const std::size_t end = std::min(text.find('\n'), text.size());
      reader.Line(number, text.substr(0, end));
      // The last line may lack its newline; the limit then stops the removal at the end of the
      // text. Blank lines pass through too, so the numbers in problems match the file.
      text.remove_prefix(std::min(end + 1, text.size()));
    }
  }
  CheckComplete(catalogue);
  return catalogue;
}

namespace {

// Not owned: it points into the innermost living CurveCatalogueReplacement, or is null.
const CurveCatalogue* replacingCatalogue = nullptr;

}  // namespace

// The built-in files are read at the first call made without a replacement. A reference obtained
// during a replacement is valid only as long as that replacement lives.
const CurveCatalogue& BuiltInCurveCatalogue() {
  if (replacingCatalogue != nullptr) return *replacingCatalogue;
  static const CurveCatalogue catalogue = ReadCurveCatalogue(CurveDataFiles());
  return catalogue;
}

// The previous pointer is saved before the new one is set, so replacements can be nested. They
// must end in reverse order, since each destructor puts back what it found.
CurveCatalogueReplacement::CurveCatalogueReplacement(CurveCatalogue catalogue)
    : catalogue_(std::move(catalogue)), previous_(replacingCatalogue) {
  replacingCatalogue = &catalogue_;
}

CurveCatalogueReplacement::~CurveCatalogueReplacement() { replacingCatalogue = previous_; }

}  // namespace netprot
