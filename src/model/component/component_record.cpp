#include "model/component/component_record.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "model/component/component_kinds.h"
#include "model/component/component_picture.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_refresh.h"
#include "model/kinds/annotations.h"
#include "model/kinds/faults.h"
#include "model/kinds/loads.h"
#include "model/kinds/measurement.h"
#include "model/kinds/relays.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/palette/palette.h"
#include "model/relays/relay_names.h"
#include "model/text/number_text.h"
#include "model/text/text_helpers.h"
#include "model/types/component_type.h"
#include "model/types/palette_hint.h"
#include "model/types/type_bits.h"
#include "numeric/rounding.h"
#include "platform/text_file.h"

namespace netprot {

namespace {

namespace v = record_version;

constexpr int kCurvesPerGroup = 6;
// The most parameters the version upgrades add to one record ("Recloser relay" and
// "User defined relay" before 0.9612).
constexpr int kMostUpgradeGrowth = 24;
constexpr int kDistanceStrings = 6;
constexpr int kDamageStrings = 3;
constexpr int kScenarioLines = 3;
// Positions and sizes beyond these come from a damaged record.
constexpr int kCoordinateLimit = 1'000'000;
constexpr int kSizeLimit = 65'535;
constexpr std::string_view kEmptyInfoLine = "...";
constexpr int kPolygonGrownCount = 69;
constexpr int kPolygonZonesCount = 76;
constexpr int kPolygonDirectionCount = 77;
constexpr int kMhoCount = 65;
constexpr int kRelayGroupsCount = 79;
constexpr int kRelayCharacteristicsCount = 89;
constexpr int kRecloserCount = 174;
constexpr int kUserRelayCount = 1620;
constexpr int kLegacyTransformerCount = 60;
constexpr int kLegacyExemptCount = 66;

bool IsPgqOrEm(std::string_view t) { return t == kPgqOvercurrentRelay || t == kElectromechanicalRelay; }
bool HasInfoBlock(std::string_view t) {
  return t == kUserDefinedRelay || t == kRecloserRelay || t == kPgqOvercurrentRelay;
}
bool IsTwoWindingTransformerName(std::string_view t) {
  return t == kTransformatorYY || t == kTransformatorYD || t == kTransformatorDY || t == kTransformatorDD;
}
bool IsLoadName(std::string_view t) { return t == kLoad || t == kLoadTypeText; }

bool RelayBlockPresent(std::string_view t, bool file, int version) {
  if (IsPgqOrEm(t)) return !file || version > v::kRelayGroups;
  if (t == kRecloserRelay || t == kUserDefinedRelay) return !file || version > v::kRelayGroupTexts;
  return false;
}

bool InfoBlockPresent(std::string_view t, bool file, int version) {
  if (!file) return HasInfoBlock(t);
  return (t == kUserDefinedRelay && version > v::kUserRelayInfo) ||
         (t == kRecloserRelay && version > v::kRecloserInfo) || (t == kPgqOvercurrentRelay && version > v::kPgqInfo);
}

bool DamageBlockPresent(std::string_view t, bool file, int version) {
  if (t == kTransformatorYY) return !file || version > v::kYYDamageCurves;
  if (IsTwoWindingTransformerName(t)) return !file || version >= v::kAllDamageCurves;
  return false;
}

std::vector<std::string_view> BlankWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] != ' ' && (i == 0 || text[i - 1] == ' ')) ++count;
  words.reserve(count);
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

struct WordValue {
  int code = 0;  // 0 a number, -1 a text word ('T...'), else not a number
  float value = 0.0f;
};

// Values we write span the whole single-precision range ("3.40282E38", "1.4013E-45"), but
// CheckNumberText refuses exponents from 37 on (code 11). Such a word still reads as its
// value, clamped to the single-precision range however long its exponent ("1E100" is the
// largest value, "1E-100" is 0), so that a saved value does not turn into 0 when the file is
// opened again.
std::optional<float> WideExponentValue(std::string_view word) {
  const std::size_t e = word.find_first_of("eE");
  if (e == std::string_view::npos || e == 0) return std::nullopt;
  std::string_view exponent = word.substr(e + 1);
  if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) exponent.remove_prefix(1);
  const auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
  if (exponent.size() < 2 || exponent.size() > 32 || !std::all_of(exponent.begin(), exponent.end(), digit)) {
    return std::nullopt;
  }
  const NumberCheck mantissa = CheckNumberText(word.substr(0, e));
  if (mantissa.code != 0) return std::nullopt;
  return ConvertNumberText(mantissa.normalised + std::string(word.substr(e)));
}

// A word of BlankWords (not empty, no blank), read as ReadNumberAt reads it: a text word
// from 'T', else a number in either separator; without the copy ReadNumberAt gives back.
WordValue ValueOf(std::string_view word) {
  WordValue result;
  if (word.starts_with('T')) {
    result.code = -1;
    return result;
  }
  result.code = NumberTextCode(word);
  if (result.code == 0) result.value = ConvertNumberText(word);
  // Code 11: a two-digit exponent from 37 on; code 9: a longer exponent ("1E100").
  if (result.code == 11 || result.code == 9) {
    if (const std::optional<float> wide = WideExponentValue(word)) {
      result.code = 0;
      result.value = *wide;
    }
  }
  if (result.code != 0) result.value = 0.0f;
  return result;
}

std::optional<float> NumberOf(const std::vector<std::string_view>& words, std::size_t k) {
  if (k >= words.size()) return std::nullopt;
  const WordValue word = ValueOf(words[k]);
  if (word.code != 0) return std::nullopt;
  return word.value;
}

std::optional<int> WholeWithin(std::optional<float> value, int low, int high) {
  if (!value) return std::nullopt;
  const int n = RoundHalfEven(*value);
  if (n < low || n > high) return std::nullopt;
  return n;
}

// The parameter count of a count line: its first word rounded, 0 when not a number.
int CountOfLine(std::string_view line) {
  const std::vector<std::string_view> words = BlankWords(line);
  return words.empty() ? 0 : RoundHalfEven(ValueOf(words[0]).value);
}

std::string IntText(int n) { return std::to_string(n); }

// The twelve descriptions of a set in the order of the label line, each after a ';'.
std::string DescriptionFields(const TComp& c, int set) {
  std::string text;
  for (DescrSlot slot : kLabelLineSlots) {
    text += ';';
    text += c.GetDescr(set, slot);
  }
  return text;
}

void PutDescriptionFields(TComp& c, int set, std::string_view line) {
  const std::vector<std::string_view> fields = DelimitedFields(line, ';');
  for (std::size_t f = 0; f < kLabelLineSlots.size(); ++f)
    c.PutDescr(set, kLabelLineSlots[f], FieldOf(fields, static_cast<int>(f) + 2));
}

std::string TextParamWord(std::string_view text) {
  std::string word = "T";
  for (char ch : text) word += ch == ' ' ? kTextBlank : ch;
  return word;
}

std::string TextOfWord(std::string_view word) {
  std::string text(word.substr(1));
  std::replace(text.begin(), text.end(), kTextBlank, ' ');
  return text;
}

void EnsureGroupArrays(TComp& c) {
  const ParameterGroupList* list = c.GetpList();
  if (list == nullptr || static_cast<int>(list->groups.size()) != kParameterGroupCount)
    c.CreateGroupArrays(c.GetNpar());
}

// --- writing --------------------------------------------------------------------------------

void WriteParamGroups(const TComp& c, RecordSink& sink) {
  const std::string& t = c.GetName();
  const int n = c.GetNpar();
  const int m = t == kUserDefinedRelay ? n - kUserRelayCurveParams : n;
  for (int g = 1; g <= kParameterGroupCount; ++g) {
    std::string line;
    for (int i = 1; i <= m; ++i) line += FloatToFileText(c.GetParOfParGroup(i, g)) + "  ";
    sink.WriteLongLine(line);
  }
  for (int g = 1; g <= kParameterGroupCount; ++g) sink.WriteLine(Joined({"0", DescriptionFields(c, g)}));
  if (t == kUserDefinedRelay)
    for (int g = 1; g <= kParameterGroupCount; ++g)
      for (int j = 1; j <= kCurvesPerGroup; ++j) sink.WriteLongLine(Joined({"0", c.GetUserCurveText(g, j)}));
  if (HasInfoBlock(t)) {
    if (const std::vector<std::string>* info = c.pAdInfo())
      for (const std::string& line : *info) sink.WriteLine(line.empty() || line == " " ? kEmptyInfoLine : line);
    sink.WriteLine(kEndOfInfo);
  }
}

void WriteTypeBlock(const TComp& c, RecordSink& sink) {
  const std::string& t = c.GetName();
  if (IsSettingRelayName(t)) {
    WriteParamGroups(c, sink);
  } else if (IsDistanceRelay(t)) {
    for (int k = 1; k <= kDistanceStrings; ++k) {
      std::string line = c.GetStringPar(k);
      if (line.empty())
        for (int i = 0; i < c.GetNpar(); ++i) line += "0;";
      sink.WriteLongLine(line);
    }
  } else if (IsTwoWindingTransformerName(t)) {
    for (int k = 1; k <= kDamageStrings; ++k) {
      const std::string line = c.GetStringPar(k);
      sink.WriteLongLine(line.empty() ? "0" : line);
    }
  } else if (IsLoadName(t)) {
    for (int set = 1; set <= kScenarioLines; ++set) sink.WriteLine(c.GetDescrP1(set));
  }
}

// --- reading: the record's lines --------------------------------------------------------------

// Where the lines of a record cut short end: at a line ";" followed by a type key (the next
// record) and, in files, at a line "!" with "#" two lines on (the title and frequency after
// the last record). A piece ";" of a continued line (older files) and a type block line "!"
// are read as text: the lines after them are their record's.
bool FollowsRecord(const RecordSource& source, const Palette& palette) {
  const std::string_view line = source.Peek();
  if (line == kRecordStart) return palette.FindType(CurrentTypeKey(source.Peek(1))) != nullptr;
  return source.IsFile() && line == kTrailerStart && source.Peek(2) == kTrailerSecond;
}

class RecordLineReader {
 public:
  RecordLineReader(RecordSource& source, const Palette& palette)
      : source_(source), followsRecord_([&palette](const RecordSource& s) { return FollowsRecord(s, palette); }) {}

  // Where a fixed line is due, any line beginning with ';' ends the record; where a line
  // of free text is due, a line ";" alone does.
  bool FixedEnded() const { return source_.AtEnd() || source_.Peek().starts_with(';') || followsRecord_(source_); }
  bool BlockEnded() const { return source_.AtEnd() || source_.Peek() == kRecordStart || followsRecord_(source_); }
  // A line that must hold a value: there, not the start of the next record, not empty.
  // A long line cut short keeps what it holds, and the record ends there.
  bool Fixed(std::string& line, bool longLine = false) {
    if (FixedEnded()) return false;
    line = Read(longLine);
    return !line.empty() && !(longLine && source_.LongLineCut());
  }
  // Lines of the type block: free text, ended early only by the next record's start.
  bool Block(std::string& line) {
    if (BlockEnded()) return false;
    line = source_.Next();
    return true;
  }
  bool Block(std::vector<std::string>& lines, int count, bool longLine) {
    for (int i = 0; i < count; ++i) {
      if (BlockEnded()) return false;
      lines.push_back(Read(longLine));
      if (longLine && source_.LongLineCut()) return false;
    }
    return true;
  }

 private:
  RecordSource& source_;
  RecordSource::RecordEndTest followsRecord_;

  std::string Read(bool longLine) { return longLine ? source_.NextLong(followsRecord_) : source_.Next(); }
};

bool ParseTypeBlock(RecordLineReader& reader, ComponentRecordText& r, std::string_view t) {
  const bool file = r.fromFile;
  if (RelayBlockPresent(t, file, r.version)) {
    if (!reader.Block(r.groupValues, kParameterGroupCount, true)) return false;
    const bool texts = !(file && r.version < v::kRelayGroupTexts && IsPgqOrEm(t));
    if (texts && !reader.Block(r.groupDescriptions, kParameterGroupCount, false)) return false;
    if (t == kUserDefinedRelay && !reader.Block(r.userCurves, kParameterGroupCount * kCurvesPerGroup, true))
      return false;
    if (InfoBlockPresent(t, file, r.version)) {
      r.hasInfo = true;
      for (;;) {
        std::string line;
        if (!reader.Block(line)) return false;
        if (line == kEndOfInfo) break;
        r.infoLines.push_back(std::move(line));
      }
    }
  } else if (IsDistanceRelay(t)) {
    if ((!file || r.version > v::kDistanceStrings) && !reader.Block(r.strings, kDistanceStrings, true)) return false;
  } else if (DamageBlockPresent(t, file, r.version)) {
    if (!reader.Block(r.strings, kDamageStrings, true)) return false;
  } else if (IsLoadName(t) && (!file || r.version > v::kLoadScenarios)) {
    if (!reader.Block(r.strings, kScenarioLines, false)) return false;
  }
  return true;
}

// --- reading: the component ------------------------------------------------------------------

struct BaseLine {
  float voltage = -1.0f;
  float power = -1.0f;
  int adpar = 0;
  bool inUse = true;
};

BaseLine ReadBaseLine(std::string_view line) {
  BaseLine base;
  const std::vector<std::string_view> words = BlankWords(line);
  const std::optional<float> voltage = NumberOf(words, 0);
  const std::optional<float> power = NumberOf(words, 1);
  if (voltage && power) {
    base.voltage = *voltage > 0 ? *voltage : -1.0f;
    base.power = *power > 0 ? *power : -1.0f;
  }
  if (NumberOf(words, 2)) {
    const IntWord adpar = WordToInt(line, 3);
    base.adpar = adpar.code == 0 ? adpar.value : 0;
  }
  const std::optional<float> state = NumberOf(words, 3);
  base.inUse = !state || *state == 0.0f;
  return base;
}

// The parameter line of an older file grows to today's layout.
struct Upgraded {
  std::string params;
  int count = 0;
  bool characteristics = false;  // the relay characteristics were inserted (also into groups)
};

Upgraded UpgradeParams(std::string params, int count, std::string_view t, int version) {
  Upgraded u{std::move(params), count, false};
  std::string& line = u.params;
  int& g = u.count;
  if (version < v::kRelayGroups) {
    if (IsPgqOrEm(t) && g < kRelayGroupsCount) {
      InsertZeroWords(4, 31, line, ' ');
      g += 12;
    } else if ((t == kRecloserRelay && g < kRecloserCount) || (t == kUserDefinedRelay && g < kUserRelayCount)) {
      InsertZeroWords(8, 73, line, ' ');
      g += 24;
    }
  }
  if (version < v::kRelayCharacteristics && IsPgqOrEm(t) && g < kRelayCharacteristicsCount) {
    InsertZeroWords(1, 13, line, ' ');
    g += 3;
    InsertZeroWords(2, 19, line, ' ');
    g += 6;
    u.characteristics = true;
  }
  if (version < v::kPolygonZone && t == kPolygonalDistanceRelay && g < kPolygonGrownCount) {
    InsertZeroWords(0, 5, line, ' ');
    g += 1;
  }
  if (version < v::kPolygonZones && t == kPolygonalDistanceRelay && g < kPolygonZonesCount) {
    for (int k : {6, 15, 16, 21, 30, 31, 36}) InsertZeroWords(0, k, line, ' ');
    g += 7;
  }
  if (version < v::kPolygonDirection && t == kPolygonalDistanceRelay && g < kPolygonDirectionCount) {
    InsertZeroWords(0, 6, line, ' ');
    g += 1;
  }
  if (version < v::kMhoZones && t == kMhoDistanceRelay && g < kMhoCount) {
    for (int k : {20, 16, 12, 8}) InsertZeroWords(0, k, line, ' ');
    g += 4;
  }
  return u;
}

// The distance relays' stored groups follow the same growth, with ';' between values.
void UpgradeDistanceString(std::string& line, std::string_view t, int version, int countAsRead) {
  const bool polygon = t == kPolygonalDistanceRelay;
  if (version < v::kPolygonZone && polygon) InsertZeroWords(0, 5, line, ';');
  if (version < v::kMhoZones && t == kMhoDistanceRelay && countAsRead < kMhoCount)
    for (int k : {20, 16, 12, 8}) InsertZeroWords(0, k, line, ';');
  if (version < v::kPolygonZones && polygon && countAsRead < kPolygonZonesCount)
    for (int k : {6, 15, 16, 21, 30, 31, 36}) InsertZeroWords(0, k, line, ';');
  if (version < v::kPolygonDirection && polygon) InsertZeroWords(0, 6, line, ';');
}

// A line shorter than the count leaves the parameters it lacks at their defaults.
// Gives the texts of the text parameters read, each followed by ';'.
std::string ReadParameters(TComp& c, const ComponentRecordText& r, const Upgraded& u) {
  const Telcomp& type = *c.GetipMod();
  const int n = type.GetNpar();
  const int g = u.count;
  std::string texts;
  if (n <= 0 || g <= 0) return texts;
  const std::vector<std::string_view> words = BlankWords(u.params);
  const int w = static_cast<int>(words.size());
  const std::string& t = c.GetModName();
  bool legacy = false;
  if (g == kLegacyTransformerCount && w != n && n != kLegacyExemptCount) {
    legacy = r.fromFile && r.version < v::kLegacyTransformer && IsTransformer(c) &&
             c.TypeText() != kThreeWindingTransformer && n - 2 == w;
    // Any other record of this shape is not understood: the component keeps its defaults.
    if (!legacy) return texts;
  }
  const bool emModes = r.fromFile && r.version < v::kElectromechanicalModes && t == kElectromechanicalRelay;
  float asRead[4] = {0, 0, 0, 0};
  for (int i = 1; i <= g && i <= w; ++i) {
    const std::string_view word = words[static_cast<std::size_t>(i - 1)];
    const WordValue read = ValueOf(word);
    if (read.code == -1) {
      texts += TextOfWord(word);
      texts += ';';
      c.PutParFromRecord(i, TextParamSentinel);
      continue;
    }
    float value = read.value;
    if (read.code == 0 && emModes && i >= 4 && i <= 6) {
      const float mode = asRead[i - 3];
      if (mode == 3.0f)
        value = 5.0f;
      else if (mode == 4.0f)
        value = value == 1.0f ? 1.0f : value == 2.0f ? 3.0f : 4.0f;
    }
    if (i <= 3) asRead[i] = read.value;
    // A number, even one equal to the text mark, is a number here.
    c.PutPar(i, value);
  }
  if (legacy) c.PutPar(n - 1, 0.0f);
  return texts;
}

void ReadTypeBlock(TComp& c, const ComponentRecordText& r, const Upgraded& u, int countAsRead) {
  const std::string& t = c.GetModName();
  if (!r.groupValues.empty()) {
    const int m = t == kUserDefinedRelay ? u.count - kUserRelayCurveParams : u.count;
    EnsureGroupArrays(c);
    // A block cut short leaves the groups it lacks at their defaults.
    const int groups = std::min(kParameterGroupCount, static_cast<int>(r.groupValues.size()));
    for (int g = 1; g <= groups; ++g) {
      std::string line = r.groupValues[static_cast<std::size_t>(g - 1)];
      if (r.fromFile && u.characteristics) {
        InsertZeroWords(1, 13, line, ' ');
        InsertZeroWords(2, 19, line, ' ');
      }
      const std::vector<std::string_view> words = BlankWords(line);
      const int values = std::min(m, static_cast<int>(words.size()));
      for (int i = 1; i <= values; ++i) c.PutParOfParGroup(i, g, ValueOf(words[static_cast<std::size_t>(i - 1)]).value);
    }
  }
  for (std::size_t g = 0; g < r.groupDescriptions.size(); ++g)
    PutDescriptionFields(c, static_cast<int>(g) + 1, r.groupDescriptions[g]);
  for (std::size_t k = 0; k < r.userCurves.size(); ++k) {
    // The writer puts a "0" before every curve text.
    std::string_view text = r.userCurves[k];
    if (text.starts_with('0')) text.remove_prefix(1);
    c.PutUserCurveText(static_cast<int>(k) / kCurvesPerGroup + 1, static_cast<int>(k) % kCurvesPerGroup + 1, text);
  }
  if (r.hasInfo) {
    c.CreateAdinfo();
    for (std::size_t k = 0; k < r.infoLines.size(); ++k)
      c.ReplaceInfoLine(static_cast<int>(k), r.infoLines[k] == kEmptyInfoLine ? std::string_view() : r.infoLines[k]);
    if (t == kPgqOvercurrentRelay) c.FindEquations();
  }
  if (r.strings.empty()) return;
  const auto stringsUpTo = [&r](int count) { return std::min(count, static_cast<int>(r.strings.size())); };
  if (IsDistanceRelay(t)) {
    for (int k = 1; k <= stringsUpTo(kDistanceStrings); ++k) {
      std::string line = r.strings[static_cast<std::size_t>(k - 1)];
      if (r.fromFile) UpgradeDistanceString(line, t, r.version, countAsRead);
      c.PutStringPar(k, line);
    }
  } else if (IsTwoWindingTransformerName(t)) {
    for (int k = 1; k <= stringsUpTo(kDamageStrings); ++k)
      c.PutStringPar(k, r.strings[static_cast<std::size_t>(k - 1)]);
  } else if (IsLoadName(t)) {
    for (int set = 1; set <= stringsUpTo(kScenarioLines); ++set)
      c.PutDescrP1(set, r.strings[static_cast<std::size_t>(set - 1)]);
  }
}

// Relays of files older than their parameter groups.
void UpgradeOldRelay(TComp& c, const ComponentRecordText& r, int count) {
  const std::string& t = c.GetModName();
  const int version = r.version;
  if (((t == kPgqOvercurrentRelay || t == kElectromechanicalRelay || t == kRecloserRelay) &&
       version <= v::kRelayGroups) ||
      (t == kUserDefinedRelay && version <= v::kRelayGroupTexts)) {
    const int m = t == kUserDefinedRelay ? count - kUserRelayCurveParams : count;
    EnsureGroupArrays(c);
    for (int i = 1; i <= m; ++i) c.PutParOfParGroup(i, 1, c.GetPar(i));
    const int last = t == kRecloserRelay || t == kUserDefinedRelay ? static_cast<int>(DescrSlot::D4_3)
                                                                   : static_cast<int>(DescrSlot::Q3);
    for (int s = 0; s <= last; ++s) c.PutDescr(1, static_cast<DescrSlot>(s), c.GetDescr(0, static_cast<DescrSlot>(s)));
    if (t == kUserDefinedRelay) BuildUserCurveTexts(c, 1);
  }
  if (IsDistanceRelay(t) && version <= v::kDistanceStrings) {
    std::string values;
    for (int i = 1; i <= count; ++i) values += FormatGeneral(c.GetPar(i), 0, 15) + ";";
    c.PutStringPar(1, values);
  }
}

// A text component's RePro takes its three lines from the text edit line; while it runs for
// a component read, the line holds that component's own lines and is given back after.
void RunRePro(TCompSet& diagram, TComp& c) {
  if (c.GetModName() != kText) {
    c.GetRePro()(c);
    return;
  }
  TextEditLine& edit = diagram.ModelProcedures().TextEdit();
  const std::string edited = edit.Text();
  edit.SetText(c.GetDescr(0, DescrSlot::P1) + ';' + c.GetDescr(0, DescrSlot::G1) + ';' + c.GetDescr(0, DescrSlot::Q1));
  c.GetRePro()(c);
  edit.SetText(edited);
}

}  // namespace

// --- lines ---------------------------------------------------------------------------------------

std::vector<std::string> CutLongLine(std::string_view text) {
  std::vector<std::string> pieces;
  std::size_t at = 0;
  do {
    pieces.emplace_back(text.substr(at, kLongLinePiece));
    at += kLongLinePiece;
    if (at < text.size()) pieces.back() += kLineContinues;
  } while (at < text.size());
  // The last piece holds no '\' of the cut: one it ends in is the text's own.
  std::string& last = pieces.back();
  if (last.ends_with(kLineContinues) || last == kRecordStart) {
    last += kLineContinues;
    pieces.emplace_back();
  }
  return pieces;
}

void RecordSink::WriteLine(std::string_view line) {
  if (file_ != nullptr)
    file_->AddLine(line);
  else
    list_->emplace_back(line);
}

void RecordSink::WriteLongLine(std::string_view text) {
  if (file_ == nullptr) {
    list_->emplace_back(text);
    return;
  }
  for (const std::string& piece : CutLongLine(text)) file_->AddLine(piece);
}

namespace {

// A graphical element's line ('^') and a user equation's line ('\xBD') carry memo texts
// whose line breaks are lone LFs.
bool KeepsLineFeeds(char marker) { return marker == '^' || marker == '\xBD'; }

}  // namespace

FileLine DiagramFileLineAt(std::string_view bytes, std::size_t start, bool crlf) {
  std::size_t from = start;
  for (;;) {
    const std::size_t lf = bytes.find('\n', from);
    if (lf == std::string_view::npos) {
      std::string_view last = bytes.substr(start);
      if (!last.empty() && last.back() == '\r') last.remove_suffix(1);
      return {last, bytes.size()};
    }
    if (lf > start && bytes[lf - 1] == '\r') return {bytes.substr(start, lf - 1 - start), lf + 1};
    if (!(crlf && KeepsLineFeeds(bytes[start]))) return {bytes.substr(start, lf - start), lf + 1};
    from = lf + 1;
  }
}

RecordSource RecordSource::FileBytes(std::string_view bytes) {
  return RecordSource(bytes, bytes.find("\r\n") != std::string_view::npos);
}

FileLine RecordSource::LineAtNext() const {
  if (lineAtNextFrom_ != next_) {
    lineAtNext_ = DiagramFileLineAt(bytes_, next_, crlf_);
    lineAtNextFrom_ = next_;
  }
  return lineAtNext_;
}

std::string_view RecordSource::Peek(std::size_t ahead) const {
  if (!fromBytes_) return next_ + ahead < lines_.size() ? std::string_view(lines_[next_ + ahead]) : std::string_view();
  if (AtEnd()) return {};
  FileLine line = LineAtNext();
  for (; ahead > 0; --ahead) {
    if (line.next >= bytes_.size()) return {};
    line = DiagramFileLineAt(bytes_, line.next, crlf_);
  }
  return line.text;
}

std::string RecordSource::Next() {
  if (AtEnd()) return {};
  if (!fromBytes_) return lines_[next_++];
  const FileLine line = LineAtNext();
  next_ = line.next;
  return std::string(line.text);
}

std::string RecordSource::NextLong(const RecordEndTest& recordEnds) {
  longLineCut_ = false;
  std::string line = Next();
  if (!file_) return line;
  // Only the line just read can continue: an empty last piece ends a text that ends in '\'.
  bool continued = line.ends_with(kLineContinues);
  while (continued) {
    line.pop_back();
    if (AtEnd() || (recordEnds && recordEnds(*this))) {
      longLineCut_ = true;
      break;
    }
    const std::string piece = Next();
    line += piece;
    continued = piece.ends_with(kLineContinues);
  }
  return line;
}

// --- writing ---------------------------------------------------------------------------------------

void WriteComp(const TComp& c, RecordSink& sink) {
  sink.WriteLine(kRecordStart);
  const Telcomp* type = c.GetipMod();
  sink.WriteLine(type != nullptr ? type->Name() : std::string());

  std::string geometry = IntText(c.Left()) + ' ' + IntText(c.Top()) + ' ' + IntText(c.Width()) + ' ' +
                         IntText(c.Height()) + ' ' + IntText(c.ColorIndex());
  if (const PlacedImage* box = c.GetpImage())
    geometry += Joined({"  ", IntText(box->left - c.Left()), "  ", IntText(box->top - c.Top())});
  sink.WriteLine(geometry);

  const int n = c.GetNpar();
  sink.WriteLine(IntText(n));
  if (n > 0) {
    std::string params;
    for (int i = 1; i <= n; ++i) {
      params += c.IsTextPar(i) ? TextParamWord(c.GetTextPar(i)) : FloatToFileText(c.GetPar(i));
      params += "  ";
    }
    sink.WriteLongLine(params);
  }

  const ComponentLabel label = c.GetLabel();
  sink.WriteLine((label.Caption().empty() ? std::string(".") : label.Caption()) + DescriptionFields(c, 0));
  sink.WriteLine(IntText(label.left) + ' ' + IntText(label.top));
  sink.WriteLine(c.TypeText() + ';' + c.GetID());
  if (const std::vector<std::string>* lines = c.pDescr())
    for (const std::string& line : *lines) sink.WriteLine("&" + line);
  const TComp::PerUnitBases bases = c.GetVPref();
  sink.WriteLine(FloatToFileText(bases.voltage) + "  " + FloatToFileText(bases.power) + "  " + IntText(c.GetAdpar()) +
                 (c.IsInUse() ? "  0" : "  1"));
  WriteTypeBlock(c, sink);
  sink.WriteLine(kRecordEnd);
}

// --- reading ---------------------------------------------------------------------------------------

std::string CurrentTypeKey(std::string_view key) {
  if (key == "Short_a_img_m") return "Short_d_img_m";
  if (key == "mutual8_a_img_m") return "mutual8_r_img_m";
  if (key == "Switchv_a_img_m") return "Switch_d_img_m";
  if (key == "Switchh_a_img_m") return "Switch_l_img_m";
  return std::string(key);
}

ParsedRecord ParseComponentRecord(const Palette& palette, RecordSource& source, int version) {
  ParsedRecord parsed;
  ComponentRecordText& r = parsed.text;
  r.fromFile = source.IsFile();
  r.version = version;
  RecordLineReader reader(source, palette);

  // Where the record ends early, the rest of its lines are not read: they may be the
  // next record's.
  const auto endsEarly = [&parsed](bool RecordGaps::*gap) -> ParsedRecord& {
    parsed.text.gaps.*gap = true;
    return parsed;
  };
  if (!reader.Fixed(r.typeKey)) return endsEarly(&RecordGaps::data);
  r.typeKey = CurrentTypeKey(r.typeKey);
  // The shape of the rest depends on the type: a record of an unknown type is not read on.
  const Telcomp* type = palette.FindType(r.typeKey);
  if (type == nullptr) {
    parsed.unknownType = true;
    return parsed;
  }
  // A record that ends at its type key still names its component.
  if (reader.FixedEnded()) {
    r.gaps.position = true;
    return endsEarly(&RecordGaps::data);
  }
  if (!reader.Fixed(r.geometry) || !reader.Fixed(r.count)) return endsEarly(&RecordGaps::data);
  if (CountOfLine(r.count) > 0 && !reader.Fixed(r.params, true)) return endsEarly(&RecordGaps::data);
  // An empty label line is allowed: the component then gets its default label.
  if (reader.FixedEnded()) return endsEarly(&RecordGaps::data);
  r.label = source.Next();
  if (!reader.Fixed(r.labelPosition)) {
    r.labelPosition = "0 0";
    return endsEarly(&RecordGaps::labelPosition);
  }
  // The type line begins with ';' when its type text is empty; only the next record's
  // start ends the record here, and an empty line is noted and read past.
  if (reader.BlockEnded()) return endsEarly(&RecordGaps::type);
  r.typeLine = source.Next();
  r.gaps.type = r.typeLine.empty();
  while (!source.AtEnd() && source.Peek().starts_with('&')) {
    const std::string line = source.Next();
    r.descriptionLines.push_back(line.size() == 1 ? std::string(" ") : line.substr(1));
  }
  // An empty base line reads as no bases, `Adpar` 0, in use.
  if (reader.FixedEnded()) return endsEarly(&RecordGaps::data);
  r.baseLine = source.Next();
  if (!ParseTypeBlock(reader, r, type->GetComNam())) return endsEarly(&RecordGaps::data);

  parsed.complete = true;
  if (source.AtEnd()) {
    parsed.terminated = true;
  } else if (source.Peek() == kRecordEnd) {
    source.Next();
    parsed.terminated = true;
  }
  return parsed;
}

std::string RecordId(const ComponentRecordText& record) { return GetDelimitedField(record.typeLine, 2, ';'); }

int LargestRecordCount(const Palette& palette) {
  int largest = 0;
  for (Palette::ChainStep step = palette.NextElCo(nullptr); step.type != nullptr; step = palette.NextElCo(step.type))
    largest = std::max(largest, step.type->GetNpar());
  return largest + kMostUpgradeGrowth;
}

namespace {

// The dummy component is the diagram's own; a record never makes one.
bool RecordMakes(const Telcomp* type) { return type != nullptr && type->GetComNam() != kDummy; }

CompHandle RestoreOfType(TCompSet& diagram, Telcomp& type, const CompPlacement& placement,
                         std::span<const std::string> descriptionLines) {
  const CompHandle c = diagram.NewComp(type, placement);
  c->ShowLabel(LabelShownByOptions(diagram, *c));
  // Description lines a record holds are kept even when the type made no list for them.
  if (c->pDescr() != nullptr || !descriptionLines.empty()) {
    c->CreateDescr();
    c->ClearDescr();
    for (const std::string& line : descriptionLines) c->AddDescrLine(line);
  }
  return c;
}

}  // namespace

CompHandle restore(TCompSet& diagram, std::string_view typeKey, const CompPlacement& placement,
                   std::span<const std::string> descriptionLines) {
  Telcomp* type = diagram.GetPalette().FindType(CurrentTypeKey(typeKey));
  if (!RecordMakes(type)) return nullptr;
  return RestoreOfType(diagram, *type, placement, descriptionLines);
}

namespace {

struct RecordPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Geometry: four numbers within the diagram's bounds, or no component.
std::optional<RecordPlace> PlaceOfRecord(const std::vector<std::string_view>& geometry) {
  const std::optional<int> left = WholeWithin(NumberOf(geometry, 0), -kCoordinateLimit, kCoordinateLimit);
  const std::optional<int> top = WholeWithin(NumberOf(geometry, 1), -kCoordinateLimit, kCoordinateLimit);
  const std::optional<int> width = WholeWithin(NumberOf(geometry, 2), -kSizeLimit, kSizeLimit);
  const std::optional<int> height = WholeWithin(NumberOf(geometry, 3), -kSizeLimit, kSizeLimit);
  if (!left || !top || !width || !height) return std::nullopt;
  return RecordPlace{*left, *top, *width, *height};
}

// What a record makes, read once for the check and for the component: its count, the
// words of its geometry line, its place (none when cut before its geometry) and its type.
struct RecordCheck {
  RestoreFailure failure = RestoreFailure::None;
  int count = 0;
  std::vector<std::string_view> geometry;
  std::optional<RecordPlace> place;
  Telcomp* type = nullptr;
};

RecordCheck CheckRecord(const Palette& palette, const ComponentRecordText& r, int largestCount) {
  RecordCheck check;
  check.count = CountOfLine(r.count);
  if (check.count < 0 || check.count > largestCount) {
    check.failure = RestoreFailure::BadCount;
    return check;
  }
  check.geometry = BlankWords(r.geometry);
  if (!r.gaps.position) {
    check.place = PlaceOfRecord(check.geometry);
    if (!check.place) {
      check.failure = RestoreFailure::BadGeometry;
      return check;
    }
  }
  check.type = palette.FindType(CurrentTypeKey(r.typeKey));
  if (!RecordMakes(check.type)) check.failure = RestoreFailure::UnknownType;
  return check;
}

}  // namespace

RestoreFailure CheckRestorable(const Palette& palette, const ComponentRecordText& r, int largestCount) {
  return CheckRecord(palette, r, largestCount).failure;
}

RestoreResult RestoreComp(TCompSet& diagram, const ComponentRecordText& r, const RestoreOptions& options) {
  RestoreResult result;
  const bool file = r.fromFile;
  const std::string number = IntText(options.componentNumber);

  const int largest = options.largestCount >= 0 ? options.largestCount : LargestRecordCount(diagram.GetPalette());
  const RecordCheck check = CheckRecord(diagram.GetPalette(), r, largest);
  const int countAsRead = check.count;
  result.recordCount = countAsRead;
  const RestoreFailure failure = check.failure;
  if (failure == RestoreFailure::BadCount) {
    result.failure = failure;
    return result;
  }
  if (r.gaps.data) result.messages.push_back("data missing in component number  " + number);
  if (r.label.empty()) result.messages.push_back("no label or data missing in component number  " + number);
  if (r.gaps.labelPosition) result.messages.push_back("label position missing in component number  " + number);
  if (r.gaps.type) result.messages.push_back("type missing in component number  " + number);
  if (failure != RestoreFailure::None) {
    result.failure = failure;
    return result;
  }
  const BaseLine base = ReadBaseLine(r.baseLine);
  const std::vector<std::string_view>& geometry = check.geometry;
  // Without its geometry the component takes its type's size; the caller places it.
  const RecordPlace place = check.place.value_or(RecordPlace{0, 0, check.type->Width(), check.type->Height()});
  result.unplaced = r.gaps.position;
  const Point paste = file ? Point{} : options.pasteOffset;
  const std::optional<float> colour = NumberOf(geometry, 4);
  const std::optional<int> boxX = WholeWithin(NumberOf(geometry, 5), -kCoordinateLimit, kCoordinateLimit);
  const std::optional<int> boxY = WholeWithin(NumberOf(geometry, 6), -kCoordinateLimit, kCoordinateLimit);
  const bool boxPlaced = boxX && boxY;

  const std::vector<std::string_view> position = BlankWords(r.labelPosition);
  const std::optional<int> labelX = WholeWithin(NumberOf(position, 0), -kCoordinateLimit, kCoordinateLimit);
  const std::optional<int> labelY = WholeWithin(NumberOf(position, 1), -kCoordinateLimit, kCoordinateLimit);

  std::string label = r.label;
  if (!file && !options.keepIds) {
    const std::size_t semicolon = label.find(';');
    label = semicolon == std::string::npos ? std::string() : label.substr(semicolon);
  }
  const int merge = diagram.Counters().merge;
  if (file && merge > 0 && label.size() > 20 && r.typeKey.starts_with("CTspec_"))
    label = SuffixCTReferences(label, merge);

  CompPlacement placement;
  placement.isNew = !file && !options.keepIds;
  placement.left = place.left + paste.x;
  placement.top = place.top + paste.y;
  placement.width = place.width;
  placement.height = place.height;
  if (labelX && labelY) {
    placement.labelX = *labelX + paste.x;
    placement.labelY = *labelY + paste.y;
  }
  placement.colourIndex = colour ? RoundHalfEven(*colour) : 1;
  placement.additionalInt = base.adpar;
  placement.labelLine = label;
  placement.typeLine = r.typeLine;

  diagram.Counters().minParams = countAsRead;
  // IDs kept from a list (cut and paste) stay as they are: the merge suffix is for files.
  if (!file) diagram.Counters().merge = 0;
  const CompHandle c = RestoreOfType(diagram, *check.type, placement, r.descriptionLines);
  diagram.Counters().minParams = 0;
  diagram.Counters().merge = merge;
  result.component = c;

  const std::string& t = c->GetModName();
  if (t == kSummingCurrentTransformer) diagram.Lists().currentTransformers.push_back(c);

  const Upgraded upgraded =
      file ? UpgradeParams(r.params, countAsRead, t, r.version) : Upgraded{r.params, countAsRead, false};
  const std::string texts = ReadParameters(*c, r, upgraded);
  if (file && r.version < v::kFeederImpedances && t == kFeeder) {
    c->PutPar(FeederPar::R2, c->GetPar(FeederPar::R1));
    c->PutPar(FeederPar::X2, c->GetPar(FeederPar::X1));
  }
  c->PutStringPar(0, texts);
  RunRePro(diagram, *c);

  if (base.voltage > 0 && base.power > 0) c->PutVPref(base.voltage, base.power);
  if (!base.inUse)
    c->ChangeInUseState();
  else if (HasTypeBit(c->GetipMod()->Tag(), TypeBit::InUseMenu))
    diagram.Pictures().ShowInUseState(*c);

  ReadTypeBlock(*c, r, upgraded, countAsRead);
  if (file) UpgradeOldRelay(*c, r, upgraded.count);

  if (PlacedImage* box = c->GetpImage(); box != nullptr && boxPlaced) {
    box->left = c->Left() + *boxX;
    box->top = c->Top() + *boxY;
  }
  // A type without a label still keeps the descriptions of its label line.
  if (c->pLabel_s() == nullptr && !label.empty()) PutDescriptionFields(*c, 0, label);
  // Earlier files keep a distance relay's box texts of their last calculation in its P
  // descriptions: results, which a diagram read shows none of; its other texts stay.
  if (IsDistanceRelay(t)) c->PutDescrP(kDescrAll, {});
  return result;
}

RestoreResult ReadAndRestoreComp(TCompSet& diagram, RecordSource& source, const RestoreOptions& options) {
  const ParsedRecord parsed = ParseComponentRecord(diagram.GetPalette(), source, diagram.Settings().fileVersion);
  if (parsed.unknownType) {
    RestoreResult result;
    result.failure = RestoreFailure::UnknownType;
    return result;
  }
  return RestoreComp(diagram, parsed.text, options);
}

// --- helpers -----------------------------------------------------------------------------------------

void InsertZeroWords(int n, int k, std::string& line, char separator) {
  if (k <= 1 || n < 0 || line.empty()) return;
  int word = line[0] != separator ? 1 : 0;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] == separator || line[i - 1] != separator) continue;
    if (++word != k) continue;
    std::string zeros;
    if (n > 0) {
      for (int j = 0; j < n; ++j) zeros += "0  0  0  ";
    } else {
      zeros = "0";
      zeros += separator;
    }
    line.insert(i, zeros);
    return;
  }
}

void BuildUserCurveTexts(TComp& relay, int group) {
  for (int j = 1; j <= kCurvesPerGroup; ++j) {
    const int start = kUserCurveFirstSlot + (j - 1) * kUserCurveSlots;
    std::string text;
    for (int i = start; i < start + kUserCurveSlots; ++i) {
      const float value = relay.GetPar(i);
      if (!(value > 0.0f)) break;
      text += FloatToFileText(value) + " ";
    }
    relay.PutUserCurveText(group, j, text);
  }
}

std::string SuffixCTReferences(std::string_view labelLine, int mergeCounter) {
  std::size_t start = 0;
  for (int i = 0; i < 6; ++i) {
    const std::size_t at = labelLine.find(';', start);
    if (at == std::string_view::npos) return std::string(labelLine);
    start = at + 1;
  }
  std::size_t end = labelLine.find(';', start);
  if (end == std::string_view::npos) end = labelLine.size();
  const std::string suffix = Joined({" ", IntText(mergeCounter)});
  std::string line(labelLine.substr(0, start));
  for (std::size_t i = start; i < end; ++i) {
    if (labelLine[i] == '$') line += suffix;
    line += labelLine[i];
  }
  line += labelLine.substr(end);
  return line;
}

// --- the parameter clipboard text ----------------------------------------------------------------------

ParamLine ParamToLine(const TComp& c) {
  ParamLine line;
  for (int i = 1; i <= c.GetNpar() - 2; ++i) {
    line.values += c.IsTextPar(i) ? std::string("1.015625") : FloatToEngText(c.GetPar(i));
    line.values += "  ";
  }
  line.texts = c.GetStringPar(0);
  return line;
}

std::string ParamEtcToLine(const TComp& c) {
  const ParamLine line = ParamToLine(c);
  return c.GetName() + '\r' + line.values + '\r' + line.texts;
}

ParamParts ParamPartsFromLine(std::string_view text) {
  ParamParts parts;
  const std::size_t first = text.find('\r');
  parts.typeName = std::string(text.substr(0, first));
  if (first == std::string_view::npos) return parts;
  const std::size_t second = text.find('\r', first + 1);
  parts.values = std::string(
      text.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1));
  if (second == std::string_view::npos) return parts;
  for (char ch : text.substr(second + 1))
    if (ch != '\r') parts.texts += ch;
  return parts;
}

bool ParamEtcFromLine(TComp& c, const ParamParts& parts) {
  if (parts.typeName != c.GetName() || parts.values.empty()) return false;
  const std::vector<std::string_view> words = BlankWords(parts.values);
  const int n = std::min(c.GetNpar(), static_cast<int>(words.size()));
  for (int i = 1; i <= n; ++i) {
    const WordValue read = ValueOf(words[static_cast<std::size_t>(i - 1)]);
    if (read.code != 0) continue;
    if (read.value == TextParamSentinel)
      c.PutParFromRecord(i, TextParamSentinel);
    else
      c.PutPar(i, read.value);
  }
  c.PutStringPar(0, parts.texts);
  c.GetipSet()->SetModified(true);
  return true;
}

}  // namespace netprot
