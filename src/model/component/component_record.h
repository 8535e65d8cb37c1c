#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/component/comp_handle.h"
#include "model/component/component.h"
#include "model/diagram/diagram_state.h"
#include "platform/geometry.h"

namespace netprot {

class Palette;
class TCompSet;
class TextFileWriter;

// A component record: the block of lines that keeps one placed component in the diagram
// file, the local clipboard and the undo steps. It starts with a line ";" and ends with a
// line "2"; in files, lines that can grow long are cut at 70 characters, each cut piece
// but the last followed by '\'.
inline constexpr std::string_view kRecordStart = ";";
inline constexpr std::string_view kRecordEnd = "2";
inline constexpr std::string_view kEndOfInfo = "end of info";
// A diagram file's trailer follows its last record: "!" and the title, "#" and the frequency.
inline constexpr std::string_view kTrailerStart = "!";
inline constexpr std::string_view kTrailerSecond = "#";
inline constexpr std::size_t kLongLinePiece = 70;
inline constexpr char kLineContinues = '\\';
// Text parameters are written with their blanks as this byte.
inline constexpr char kTextBlank = '\xA4';

// File versions (the file's "version" number times 10000) at which the record grew.
namespace record_version {
inline constexpr int kLegacyTransformer = 6520;
inline constexpr int kElectromechanicalModes = 8831;
inline constexpr int kRelayGroups = 9612;
inline constexpr int kRelayGroupTexts = 9614;
inline constexpr int kDistanceStrings = 9616;
inline constexpr int kFeederImpedances = 9671;
inline constexpr int kYYDamageCurves = 9700;
inline constexpr int kRelayCharacteristics = 9711;
inline constexpr int kUserRelayInfo = 9740;
inline constexpr int kRecloserInfo = 9742;
inline constexpr int kLoadScenarios = 9843;
inline constexpr int kPolygonZone = 9851;
inline constexpr int kMhoZones = 9868;
inline constexpr int kPolygonZones = 9869;
inline constexpr int kPolygonDirection = 9871;
inline constexpr int kPgqInfo = 9904;
// From this version on all four two-winding transformers carry their damage-curve lines.
inline constexpr int kAllDamageCurves = 9960;
}  // namespace record_version

// Where records are written: a file's lines (long lines cut and continued) or the items of
// a list (every line whole).
class RecordSink {
 public:
  explicit RecordSink(TextFileWriter& file) : file_(&file) {}
  explicit RecordSink(TextList& list) : list_(&list) {}
  bool IsFile() const { return file_ != nullptr; }
  void WriteLine(std::string_view line);
  void WriteLongLine(std::string_view text);

 private:
  TextFileWriter* file_ = nullptr;
  TextList* list_ = nullptr;
};

// The lines a long text is written as: pieces of 70 characters, each but the last followed
// by '\' (a piece that ends the text gets none). A last piece that would be read as more
// than text (one ending in '\', which continues, or ";" alone, which starts a record) is
// continued in its turn by an empty line, so that every text reads back as it was.
std::vector<std::string> CutLongLine(std::string_view text);

// One line of a diagram file's bytes from `start` and where the next one starts. Lines end
// at CR LF and at a lone LF, except that in a file with CR LF line ends a lone LF inside a
// '^' or '\xBD' line (a graphical element's or a user equation's memo text) stays in it.
struct FileLine {
  std::string_view text;
  std::size_t next = 0;
};
FileLine DiagramFileLineAt(std::string_view bytes, std::size_t start, bool crlf);

// Where records are read from: a file (a line ending in '\' continues on the next one),
// given as its lines or as its bytes, or a list. Past the end it gives empty lines.
class RecordSource {
 public:
  static RecordSource File(std::span<const std::string> lines, std::size_t start = 0) {
    return RecordSource(lines, start, true);
  }
  static RecordSource List(std::span<const std::string> lines, std::size_t start = 0) {
    return RecordSource(lines, start, false);
  }
  // The bytes stay the caller's and must outlive the source.
  static RecordSource FileBytes(std::string_view bytes);
  bool IsFile() const { return file_; }
  bool AtEnd() const { return next_ >= (fromBytes_ ? bytes_.size() : lines_.size()); }
  // The next line, or the one `ahead` lines after it; empty past the end.
  std::string_view Peek(std::size_t ahead = 0) const;
  // One line as it stands.
  std::string Next();
  // Whether the lines from the next one on follow the record being read: the next
  // record or the file's trailer.
  using RecordEndTest = std::function<bool(const RecordSource&)>;
  // One logical line: in files, while the line just read ends in '\', that '\' is dropped
  // and the next line appended. A continued line stays within its record: it stops where
  // `recordEnds` says the record ended (`LongLineCut`).
  std::string NextLong(const RecordEndTest& recordEnds = {});
  // The last logical line was cut short: it was still continued where the record or the
  // lines ended.
  bool LongLineCut() const { return longLineCut_; }
  // The index of the next line, or its byte offset in a source of bytes.
  std::size_t Position() const { return next_; }

 private:
  RecordSource(std::span<const std::string> lines, std::size_t start, bool file)
      : lines_(lines), next_(start), file_(file) {}
  RecordSource(std::string_view bytes, bool crlf) : bytes_(bytes), fromBytes_(true), crlf_(crlf), file_(true) {}
  // The line of the bytes at the next position, found once however often it is looked at.
  FileLine LineAtNext() const;
  std::span<const std::string> lines_;
  std::string_view bytes_;
  bool fromBytes_ = false;
  bool crlf_ = false;
  std::size_t next_ = 0;
  mutable FileLine lineAtNext_;
  mutable std::size_t lineAtNextFrom_ = std::string_view::npos;
  bool file_ = false;
  bool longLineCut_ = false;
};

// Writes the component's record (`TComp.WriteComp`).
void WriteComp(const TComp& component, RecordSink& sink);

// What a record lacked: it ended early (the next record started, the lines ended, or a
// line that must hold a value was empty), and its component takes defaults in their place.
struct RecordGaps {
  bool data = false;           // a line before the label position, the base line or the type block
  bool position = false;       // the geometry line and every line after it: only the type is known
  bool labelPosition = false;  // the label position and every line after it
  bool type = false;           // the type line (an empty one, or it and every line after it)
};

// The lines of one record as read, long lines joined; what the type block holds depends on
// the type and on the version of the file it came from.
struct ComponentRecordText {
  bool fromFile = false;
  int version = 0;  // of the file it came from
  std::string typeKey;
  std::string geometry;
  std::string count;
  std::string params;
  std::string label;
  std::string labelPosition;
  std::string typeLine;
  std::vector<std::string> descriptionLines;  // without their '&'
  std::string baseLine;
  // The type block.
  std::vector<std::string> groupValues;        // six, or none
  std::vector<std::string> groupDescriptions;  // six, or none
  std::vector<std::string> userCurves;         // 36, or none
  bool hasInfo = false;
  std::vector<std::string> infoLines;
  std::vector<std::string> strings;  // distance relays six, transformers three, loads three
  RecordGaps gaps;
};

struct ParsedRecord {
  ComponentRecordText text;
  // Every line of the record was there. A record ends early at the end of the lines, at
  // the line that starts the next record or the file's trailer and at an empty line where
  // a value must be; its component is still made from what was read (`RestoreComp`) when
  // its type is known.
  bool complete = false;
  // The record's end line followed (or the lines ended).
  bool terminated = false;
  // The type key is none of the palette's: the record was not read past it.
  bool unknownType = false;
};

// Reads the lines of one record whose ";" line was consumed. A record that ends early
// leaves the source at the line that starts the next record, its gaps noted.
ParsedRecord ParseComponentRecord(const Palette& palette, RecordSource& source, int version);

// The ID of a record (field 2 of its type line).
std::string RecordId(const ComponentRecordText& record);

enum class RestoreFailure { None, UnknownType, BadGeometry, BadCount };

struct RestoreOptions {
  bool keepIds = false;     // list reads: the stored ID and label stay
  Point pasteOffset;        // list reads: added to the stored positions
  int componentNumber = 0;  // named in messages
  int largestCount = -1;    // bound of a record's parameter count; below 0: from the palette
};

struct RestoreResult {
  CompHandle component = nullptr;
  RestoreFailure failure = RestoreFailure::None;
  int recordCount = 0;                // the parameter count the record gave
  bool unplaced = false;              // the record ended before its geometry line
  std::vector<std::string> messages;  // for the user; reading went on
};

// The largest parameter count a record may carry: the palette's largest count and what
// the version upgrades can add to it.
int LargestRecordCount(const Palette& palette);

// Whether the record makes a component: its parameter count and its geometry are within
// bounds and its type is one a record may make. `RestoreComp` gives a component exactly then.
RestoreFailure CheckRestorable(const Palette& palette, const ComponentRecordText& record, int largestCount);

// Makes the component of a record (steps after reading its lines). A record that ended
// early makes its component with the defaults of what it lacked (label position "0 0",
// the type's text, no per-unit bases, `Adpar` 0, in use; a record that ended before its
// geometry, the type's size at the paste position, to be placed by the caller), and its
// messages say what each component lacked; only a record whose count or geometry is
// unusable or whose type is unknown makes none.
RestoreResult RestoreComp(TCompSet& diagram, const ComponentRecordText& record, const RestoreOptions& options);

// `TCompSet.ReadAndRestoreComp`: reads the record whose ";" line the caller consumed and
// makes its component. A list read never gives IDs the merge suffix.
RestoreResult ReadAndRestoreComp(TCompSet& diagram, RecordSource& source, const RestoreOptions& options);

// `TCompSet.restore`: the component of a (current) type key, or none for an unknown key.
// It shows its label and takes the description lines.
CompHandle restore(TCompSet& diagram, std::string_view typeKey, const CompPlacement& placement,
                   std::span<const std::string> descriptionLines);

// Type keys of older files, mapped to the keys of today.
std::string CurrentTypeKey(std::string_view typeKey);

// Inserts zero words before word k of the line: n > 0 inserts n times "0  0  0  ", n = 0
// inserts "0" and the separator. Nothing for k <= 1 or a line of fewer than k words.
void InsertZeroWords(int n, int k, std::string& line, char separator);

// Curve texts of group g of a "User defined relay" built from its parameters: curve j
// from parameter 175 + 240 (j - 1) on, up to 240 values, ending before the first value
// not above 0.
void BuildUserCurveTexts(TComp& relay, int group);

// A special current transformer's label line with " " + the merge counter before every
// '$' of its member list (field 7).
std::string SuffixCTReferences(std::string_view labelLine, int mergeCounter);

// --- the parameter clipboard text (one component) -----------------------------------------
struct ParamLine {
  std::string values;  // parameters 1 .. n - 2, each followed by two blanks
  std::string texts;   // text parameter 0
};
ParamLine ParamToLine(const TComp& component);
// Type name, CR, values, CR, text parameter 0.
std::string ParamEtcToLine(const TComp& component);

struct ParamParts {
  std::string typeName;
  std::string values;
  std::string texts;
};
ParamParts ParamPartsFromLine(std::string_view text);
// Pastes the values and texts into a component of the same type name; false when nothing
// was pasted (another type, or no values).
bool ParamEtcFromLine(TComp& component, const ParamParts& parts);

}  // namespace netprot
