#include "model/diagram/diagram_file.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "model/component/component.h"
#include "model/component/component_kinds.h"
#include "model/component/component_record.h"
#include "model/diagram/diagram.h"
#include "model/diagram/group_conditions_file.h"
#include "model/diagram/load_scenarios.h"
#include "model/diagram/undo_record.h"
#include "model/diagram/user_equations.h"
#include "model/kinds/lines.h"
#include "model/kinds/relays.h"
#include "model/kinds/transformers.h"
#include "model/text/identifier_text.h"
#include "model/text/number_text.h"
#include "model/text/text_helpers.h"
#include "model/types/model_type_procedures.h"
#include "model/types/palette_hint.h"
#include "numeric/rounding.h"
#include "platform/cp1252.h"
#include "platform/regular_file.h"
#include "platform/text_file.h"

namespace netprot {

namespace {

namespace m = diagram_marker;

constexpr std::string_view kVersionWord = "version ";
constexpr int kVersionScale = 10000;
constexpr int kScenarioCount = 4;
constexpr float kSixtyHertz = 60.0f;
constexpr std::size_t kMostNotesShown = 10;
// The gap between the diagram and the components read without a place.
constexpr int kClearBelow = 48;
// Transformer fixes of files older than these versions.
constexpr int kTransformerImpedanceOrder = 9692;
constexpr int kTransformerZeroSequence = 9696;
constexpr TransformerExtPar kTransformerDamageParams[] = {
    TransformerExtPar::Curve1InUse, TransformerExtPar::Curve2InUse, TransformerExtPar::Curve3InUse};

std::string Marker(char marker, std::string_view rest = {}) {
  std::string line(1, marker);
  line += rest;
  return line;
}

// A value written as one line: its line breaks become blanks.
std::string OneLine(std::string_view text) {
  std::string line(text);
  std::replace(line.begin(), line.end(), '\r', ' ');
  std::replace(line.begin(), line.end(), '\n', ' ');
  return line;
}

// A graphics or equation line keeps its bare LFs (memo line breaks); a CR would end it.
std::string MemoLine(std::string_view text) {
  std::string line;
  for (char ch : text)
    if (ch != '\r') line += ch;
  return line;
}

std::string WithMergeSuffix(std::string text, int merge) {
  if (merge > 0 && IsIdentifier(text)) text = Joined({text, " ", std::to_string(merge)});
  return text;
}

void AddToCurrent(CurrentList& current, std::string item) {
  if (current.lists != nullptr && current.index < current.lists->size())
    (*current.lists)[current.index].push_back(std::move(item));
}

void OpenList(std::vector<TextList>& lists, CurrentList& current) {
  lists.emplace_back();
  current = {&lists, lists.size() - 1};
}

bool ReadBytes(const std::filesystem::path& path, std::string& bytes, std::string& problem) {
  RegularFileRead read = ReadRegularFile(path, kLargestDiagramFile);
  if (read.failure == FileReadFailure::TooLarge) read.problem = "it is too large to be a diagram file";
  problem = std::move(read.problem);
  bytes = std::move(read.bytes);
  return read.ok();
}

// --- reading: walking the file ---------------------------------------------------------------

bool TakesValueLine(char marker) {
  return marker == m::kTitle || marker == m::kFrequency || marker == m::kLoadMultiplier || marker == m::kScenarioName ||
         marker == m::kVersion || marker == m::kRelayCurrent;
}

bool IsListMarker(char marker) {
  return marker == m::kNote || marker == m::kRelayList || marker == m::kMhoView || marker == m::kPolygonView ||
         marker == m::kGroupCondition || marker == m::kGraphics || marker == m::kEquation;
}

// The active scenario's line: its letter 'A', 'B' or 'C'; anything else is none.
char ScenarioOfLine(std::string_view line) {
  return line.size() == 1 && ScenarioSet(line.front()) != 0 ? line.front() : kNoScenario;
}

int VersionOfLine(std::string_view line) {
  // The number after the first blank that stands at position 2 or later, before the end.
  const std::size_t blank = line.size() > 1 ? line.find(' ', 1) : std::string_view::npos;
  if (blank == std::string_view::npos || blank + 1 >= line.size()) return 0;
  const ParsedLine parsed = ParseNumbersLine(line.substr(blank), 1, false);
  return RoundHalfEven(static_cast<double>(parsed.value[0]) * kVersionScale);
}

// Walks the file's lines once: each record is parsed and handed to `onRecord` (with its
// number), each marker line to `onMarker` (with its value line, empty when it has none).
// Nothing is kept, so a file is walked in the memory of its bytes. The walk stops early
// when `onRecord` answers false. Gives the count of lines skipped after damaged records.
template <typename OnRecord, typename OnMarker>
int WalkFile(const Palette& palette, std::string_view bytes, OnRecord&& onRecord, OnMarker&& onMarker) {
  RecordSource source = RecordSource::FileBytes(bytes);
  int version = 0;
  int number = 0;
  int skipped = 0;
  while (!source.AtEnd()) {
    const std::string line = source.Next();
    const char marker = line.empty() ? ' ' : line.front();
    if (marker == m::kRecord) {
      const ParsedRecord record = ParseComponentRecord(palette, source, version);
      if (!onRecord(record, ++number)) break;
      if (record.complete && record.terminated) continue;
      // What is left of a damaged record is never read as markers: skip to the next
      // record or to the title line that follows the last one.
      while (!source.AtEnd() && !source.Peek().starts_with(m::kRecord) && source.Peek() != kTrailerStart) {
        source.Next();
        ++skipped;
      }
    } else if (TakesValueLine(marker)) {
      const std::string value = source.Next();
      if (marker == m::kVersion) version = VersionOfLine(value);
      onMarker(line, value);
    } else if (IsListMarker(marker)) {
      onMarker(line, std::string());
    }
    // Any other line (record ends, unknown markers) is skipped.
  }
  return skipped;
}

// --- reading: applying the items -------------------------------------------------------------

// The IDs as the components hold them: no component's ID changes while a file is read but
// one KeepIdUnique gives, which it takes in once given.
std::unordered_set<std::string_view> IdsOfDiagram(const TCompSet& diagram) {
  std::unordered_set<std::string_view> ids;
  for (const auto* list : {&diagram.Lists().components, &diagram.Lists().hidden})
    for (CompHandle c : *list)
      if (c != nullptr) ids.insert(c->GetID());
  if (diagram.DummyComp() != nullptr) ids.insert(diagram.DummyComp()->GetID());
  return ids;
}

// The merge counter the file's IDs get: the diagram's, raised until no ID of the file
// collides with one the diagram has.
int ChooseMergeCounter(const TCompSet& diagram, std::string_view bytes) {
  int merge = std::max(diagram.Counters().merge, 0);
  const std::unordered_set<std::string_view> existing = IdsOfDiagram(diagram);
  if (existing.empty()) return merge;
  std::vector<std::string> ids;
  WalkFile(
      diagram.GetPalette(), bytes,
      [&ids](const ParsedRecord& record, int) {
        if (record.unknownType) return true;
        std::string id = RecordId(record.text);
        if (!id.empty()) ids.push_back(std::move(id));
        return true;
      },
      [](const std::string&, const std::string&) {});
  const auto collides = [&](int counter) {
    const std::string suffix = counter > 0 ? Joined({" ", std::to_string(counter)}) : std::string();
    return std::any_of(ids.begin(), ids.end(), [&](const std::string& id) { return existing.contains(id + suffix); });
  };
  // Every ID of the diagram collides at two counters at most, so this ends.
  while (collides(merge)) ++merge;
  return merge;
}

// Fixes of the component just read that concern the whole diagram or older files.
void FixUpComponent(TCompSet& diagram, TComp& c, int version, int recordCount) {
  DiagramFileLists& files = diagram.FileLists();
  if (IsTransmissionLine(c)) {
    // One line at most shows its damage curve.
    if (files.damageCurveLine == nullptr) {
      if (c.GetPar(LinePar::DamageInUse) != 0.0f) files.damageCurveLine = &c;
    } else {
      c.PutPar(LinePar::DamageInUse, 0.0f);
    }
  }
  // The three-winding transformer has neither the old layouts nor damage curves.
  if (!IsTransformer(c) || IsThreeWindingTransformer(c)) return;
  if (version < kTransformerImpedanceOrder) {
    // Older files hold R and Io1 the other way round.
    const float r = c.GetPar(TwoWindingPar::R);
    c.PutPar(TwoWindingPar::R, c.GetPar(TwoWindingPar::Io1));
    c.PutPar(TwoWindingPar::Io1, r);
  }
  const std::string& name = c.GetModName();
  if (version < kTransformerZeroSequence &&
      (name == kTransformatorYY || name == kTransformatorYD || name == kTransformatorDY)) {
    // Older files kept one zero-sequence factor where X0 now stands; X0 and R0 are made from
    // it (or equal X and R without it), and the later parameters move up by one.
    const float a = c.GetPar(TransformatorYYPar::X0);
    const float u = c.GetPar(TwoWindingPar::R);
    const float w = c.GetPar(TwoWindingPar::X);
    const float new6 = a > 0 ? a * w : w;
    const float new7 = a > 0 ? a * u : u;
    for (int i = recordCount; i >= 7; --i) c.PutPar(i + 1, c.GetPar(i));
    c.PutPar(TransformatorYYPar::X0, new6);
    c.PutPar(TransformatorYYPar::R0, new7);
  }
  if (files.damageCurveTransformer == nullptr) {
    for (TransformerExtPar i : kTransformerDamageParams)
      if (c.GetPar(i) != 0.0f) {
        files.damageCurveTransformer = &c;
        break;
      }
  } else {
    c.PutPar(kTransformerDamageParams[0], 0.0f);
  }
}

class ItemReader {
 public:
  ItemReader(TCompSet& diagram, int merge)
      : diagram_(diagram),
        merge_(merge),
        conditions_(merge),
        largest_(LargestRecordCount(diagram.GetPalette())),
        ids_(IdsOfDiagram(diagram)) {}

  void ApplyMarker(const std::string& line, const std::string& value) {
    DiagramFileLists& files = diagram_.FileLists();
    DiagramSettings& settings = diagram_.Settings();
    switch (line.front()) {
      case m::kTitle:
        files.title = value;
        break;
      case m::kFrequency: {
        const ParsedLine parsed = ParseNumbersLine(value, 1, false);
        diagram_.Calculation().frequency = parsed.value[0] == kSixtyHertz ? 60.0f : 50.0f;
        break;
      }
      case m::kLoadMultiplier: {
        const ParsedLine parsed = ParseNumbersLine(value, 1, false);
        if (parsed.errorSum == 0) settings.loadMultiplier = parsed.value[0];
        break;
      }
      case m::kScenarioName:
        if (scenarios_ < kScenarioCount)
          settings.scenarioCaptions[static_cast<std::size_t>(scenarios_)] = value;
        else if (scenarios_ == kScenarioCount)
          settings.loadScenario = ScenarioOfLine(value);
        ++scenarios_;
        break;
      case m::kVersion:
        settings.fileVersion = VersionOfLine(value);
        break;
      case m::kRelayCurrent:
        diagram_.Calculation().negSeqRelayFactor = value == "0" ? 1 : 0;
        break;
      case m::kNote:
        files.noteLines.push_back(line.substr(1));
        break;
      case m::kRelayList:
        if (line == "}}")
          OpenList(files.savedRelayLists, relayList_);
        else
          AddToCurrent(relayList_, WithMergeSuffix(line.substr(1), merge_));
        break;
      case m::kMhoView:
        ReadMarkedListLine(line, files.mhoViews, viewList_, merge_);
        break;
      case m::kPolygonView:
        ReadMarkedListLine(line, files.polygonViews, viewList_, merge_);
        break;
      case m::kGroupCondition:
        conditions_.ReadLine(diagram_, line);
        break;
      // A lone '^' is an element's empty value line; keeping it keeps the pairs in step.
      case m::kGraphics:
        graphics.push_back(line.substr(1));
        break;
      case m::kEquation:
        files.rawEquationLines.push_back(line);
        break;
      default:
        break;
    }
  }

  // A record that ended early still makes its component; its messages say what it lacked.
  void ApplyRecord(const ParsedRecord& record, int number) {
    if (record.unknownType) {
      ++skipped;
      return;
    }
    RestoreOptions options;
    options.componentNumber = number;
    options.largestCount = largest_;
    RestoreResult result = RestoreComp(diagram_, record.text, options);
    for (std::string& note : result.messages) notes.push_back(std::move(note));
    if (result.component == nullptr) {
      ++skipped;
      return;
    }
    read.push_back(result.component);
    if (result.unplaced) unplaced.push_back(result.component);
    KeepIdUnique(*result.component);
    FixUpComponent(diagram_, *result.component, record.text.version, result.recordCount);
  }

  std::vector<CompHandle> read;
  std::vector<CompHandle> unplaced;  // of records that ended before their geometry
  int skipped = 0;
  int idsRenewed = 0;
  std::vector<std::string> notes;
  TextList graphics;  // of this file, for their owner

 private:
  TCompSet& diagram_;
  int merge_ = 0;
  GroupConditionReader conditions_;
  int largest_ = 0;
  int scenarios_ = 0;
  CurrentList relayList_;
  CurrentList viewList_;
  std::unordered_set<std::string_view> ids_;  // of the diagram and of the components read so far

  // Relay lists and distance views find components by ID: a component whose ID is taken
  // already gets a new one (the lists keep meaning the first).
  void KeepIdUnique(TComp& c) {
    if (ids_.insert(c.GetID()).second) return;
    std::string id;
    do {
      ++diagram_.Counters().created;
      id = diagram_.CreateID();
    } while (ids_.contains(id));
    c.PutID(std::move(id));
    ids_.insert(c.GetID());
    ++idsRenewed;
  }
};

// Components made from records that ended before their geometry go below everything else
// of the diagram, side by side: pins join where they meet, so a component placed among the
// others could join a network it was never part of.
void PlaceBelowDiagram(TCompSet& diagram, const std::vector<CompHandle>& unplaced) {
  if (unplaced.empty()) return;
  std::optional<int> left;
  std::optional<int> bottom;
  for (CompHandle c : diagram.Lists().components) {
    if (std::find(unplaced.begin(), unplaced.end(), c) != unplaced.end()) continue;
    left = std::min(left.value_or(c->Left()), c->Left());
    bottom = std::max(bottom.value_or(c->Top() + c->Height()), c->Top() + c->Height());
  }
  int x = left.value_or(0);
  const int top = bottom ? *bottom + kClearBelow : 0;
  for (CompHandle c : unplaced) {
    const Point at = c->SnappedPosition(x, top);
    c->SetCoord(at.x, at.y);
    x = at.x + c->Width() + kClearBelow;
  }
}

std::string Plural(int n, std::string_view one, std::string_view many) {
  return Joined({std::to_string(n), " ", n == 1 ? one : many});
}

std::string ReadReport(const DiagramReadResult& result, const std::vector<std::string>& notes) {
  std::vector<std::string> parts;
  if (result.componentsSkipped > 0)
    parts.push_back(Plural(result.componentsSkipped, "component could not be read and was skipped.",
                           "components could not be read and were skipped."));
  if (result.linesSkipped > 0)
    parts.push_back(Plural(result.linesSkipped, "damaged line was skipped.", "damaged lines were skipped."));
  if (result.idsRenewed > 0)
    parts.push_back(Plural(result.idsRenewed, "component had the ID of another and was given a new one.",
                           "components had the IDs of others and were given new ones."));
  for (std::size_t i = 0; i < notes.size() && i < kMostNotesShown; ++i) parts.push_back(notes[i]);
  if (notes.size() > kMostNotesShown)
    parts.push_back(
        Joined({"(", Plural(static_cast<int>(notes.size() - kMostNotesShown), "more message)", "more messages)")}));
  std::string text;
  for (const std::string& part : parts) {
    if (!text.empty()) text += '\n';
    text += part;
  }
  return text;
}

DiagramFileOwners& OwnersOr(DiagramFileOwners* owners) {
  static KeepingFileOwners keeping;
  return owners != nullptr ? *owners : keeping;
}

}  // namespace

// --- the owners' defaults ----------------------------------------------------------------------------

void KeepingFileOwners::ApplyAllRelayGroups(TCompSet& /*diagram*/) {}

void KeepingFileOwners::GraphicsToDiagramFile(const TCompSet& diagram, TextList& lines) {
  lines = diagram.FileLists().graphicsLines;
}

void KeepingFileOwners::GraphicsFromDiagramFile(TCompSet& diagram, const TextList& lines) {
  TextList& kept = diagram.FileLists().graphicsLines;
  kept.insert(kept.end(), lines.begin(), lines.end());
}

std::unique_ptr<TPQEquation> KeepingFileOwners::BuildEquation(const TextList& lines) const {
  return BuildPlainEquation(lines);
}

void KeepingFileOwners::CollectEquations(const TCompSet& diagram, std::vector<TextList>& lists) {
  const std::vector<TextList>& known = diagram.FileLists().newEquationLists;
  lists.insert(lists.end(), known.begin(), known.end());
}

void ForgetKeptFileSections(TCompSet& diagram) {
  DiagramFileLists& files = diagram.FileLists();
  files.graphicsLines.clear();
  files.noteLines.clear();
}

// --- writing -------------------------------------------------------------------------------------

namespace {

void WriteDiagram(TextFileWriter& file, TCompSet& diagram, DiagramFileOwners& owners) {
  const DiagramSettings& settings = diagram.Settings();
  DiagramFileLists& files = diagram.FileLists();
  RecordSink sink(file);

  file.AddLine(Marker(m::kVersion));
  file.AddLine(std::string(kVersionWord) + std::string(kDiagramFileVersion));
  file.AddLine(Marker(m::kLoadMultiplier));
  file.AddLine(FloatToEngText(settings.loadMultiplier));
  for (const std::string& name : settings.scenarioCaptions) {
    file.AddLine(Marker(m::kScenarioName));
    file.AddLine(OneLine(name));
  }
  // The active scenario as a fifth name line, which readers that know four names pass over;
  // none is written as files without the line have it.
  if (ScenarioSet(settings.loadScenario) != 0) {
    file.AddLine(Marker(m::kScenarioName));
    file.AddLine(std::string(1, settings.loadScenario));
  }
  for (CompHandle c : diagram.Lists().components) WriteComp(*c, sink);
  files.writtenEquationLists.clear();
  owners.CollectEquations(diagram, files.writtenEquationLists);

  file.AddLine(Marker(m::kTitle));
  file.AddLine(OneLine(files.title));
  file.AddLine(Marker(m::kFrequency));
  file.AddLine(FormatFixed(diagram.Calculation().frequency, 5, 1));
  file.AddLine(Marker(m::kRelayCurrent));
  file.AddLine(diagram.Calculation().negSeqRelayFactor == 1 ? "0" : "1");
  for (const std::string& note : files.noteLines) file.AddLine(Marker(m::kNote, OneLine(note)));
  for (const TextList& list : files.savedRelayLists) {
    file.AddLine("}}");
    for (const std::string& item : list) file.AddLine(Marker(m::kRelayList, OneLine(item)));
  }
  for (const auto& [lists, marker] :
       {std::pair{&files.mhoViews, m::kMhoView}, std::pair{&files.polygonViews, m::kPolygonView}})
    for (const TextList& list : *lists) {
      file.AddLine(std::string(2, marker));
      for (const std::string& item : list) file.AddLine(Marker(marker, OneLine(item)));
    }
  for (const std::string& line : GroupConditionLines(diagram)) file.AddLine(OneLine(line));
  TextList lines;
  owners.GraphicsToDiagramFile(diagram, lines);
  for (const std::string& line : lines) file.AddLine(Marker(m::kGraphics, MemoLine(line)));
  for (const TextList& list : files.writtenEquationLists) {
    file.AddLine(std::string(2, m::kEquation));
    for (const std::string& item : list) file.AddLine(Marker(m::kEquation, MemoLine(item)));
  }
}

}  // namespace

std::string DiagramFileBytes(TCompSet& diagram, DiagramFileOwners* owners) {
  TextFileWriter file;
  WriteDiagram(file, diagram, OwnersOr(owners));
  return file.Bytes();
}

DiagramWriteResult WriteDiagramFile(const std::filesystem::path& path, TCompSet& diagram, DiagramFileOwners* owners) {
  TextFileWriter file;
  WriteDiagram(file, diagram, OwnersOr(owners));
  const FileWriteResult written = file.Commit(path);
  DiagramWriteResult result{written.ok, {}};
  if (!result.ok) result.message = Joined({"The diagram was not saved. ", written.error});
  return result;
}

// --- reading -------------------------------------------------------------------------------------

std::vector<std::string> SplitDiagramFileLines(std::string_view bytes) {
  const bool crlf = bytes.find("\r\n") != std::string_view::npos;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < bytes.size();) {
    const FileLine line = DiagramFileLineAt(bytes, at, crlf);
    lines.emplace_back(line.text);
    at = line.next;
  }
  return lines;
}

void ReadMarkedListLine(std::string_view line, std::vector<TextList>& lists, CurrentList& current, int mergeCounter) {
  if (line.empty()) return;
  if (line.size() >= 2 && line[1] == line[0]) {
    OpenList(lists, current);
    return;
  }
  AddToCurrent(current, WithMergeSuffix(std::string(line.substr(1)), mergeCounter));
}

DiagramReadResult ReadDiagramBytes(std::string_view bytes, TCompSet& diagram, DiagramFileOwners* ownersGiven) {
  DiagramFileOwners& owners = OwnersOr(ownersGiven);
  DiagramReadResult result;
  result.opened = true;

  // The first component a diagram makes becomes its hidden dummy: never one read.
  if (diagram.DummyComp() == nullptr) diagram.CreateDummyComp();
  DiagramFileLists& files = diagram.FileLists();
  files.rawEquationLines.clear();
  diagram.Settings().fileVersion = 0;
  diagram.Settings().loadMultiplier = 1.0f;
  // A file without the active scenario (an older one) is used with the loads' own values.
  diagram.Settings().loadScenario = kNoScenario;
  diagram.Calculation().negSeqRelayFactor = 1;
  diagram.Lists().currentTransformers.clear();

  // The IDs are read first, so that a merge knows its suffix before the first component.
  const int merge = ChooseMergeCounter(diagram, bytes);
  diagram.Counters().merge = merge;
  ItemReader reader(diagram, merge);
  const int linesSkipped = WalkFile(
      diagram.GetPalette(), bytes,
      [&reader](const ParsedRecord& record, int number) {
        reader.ApplyRecord(record, number);
        return true;
      },
      [&reader](const std::string& line, const std::string& value) { reader.ApplyMarker(line, value); });

  PlaceBelowDiagram(diagram, reader.unplaced);
  owners.GraphicsFromDiagramFile(diagram, reader.graphics);
  if (!diagram.Lists().currentTransformers.empty()) {
    diagram.LinkSpecialCurrentTrafos();
    diagram.Lists().currentTransformers.clear();
  }
  diagram.WriteAllGroupIndices(reader.read);
  AddEquations(diagram, [&owners](const TextList& lines) { return owners.BuildEquation(lines); });
  // The relays read name their equations by name and text: the file's own equations are
  // in the list only now, so they are looked up again.
  for (CompHandle c : reader.read)
    if (c->GetName() == kPgqOvercurrentRelay && c->pAdInfo() != nullptr) c->FindEquations();

  if (!reader.read.empty()) {
    // The paste step takes the working list: the components read, for that moment.
    std::vector<CompHandle> selection = std::exchange(diagram.Lists().selection, reader.read);
    SaveForUndo(diagram, UndoKind::Paste);
    diagram.Lists().selection = std::move(selection);
  }
  owners.ApplyAllRelayGroups(diagram);
  // The loads the file is merged into show its scenario and factor too.
  RefreshLoadTexts(diagram);
  for (CompHandle c : diagram.Lists().components) c->SetVisible(true);

  result.componentsRead = static_cast<int>(reader.read.size());
  result.componentsSkipped = reader.skipped;
  result.linesSkipped = linesSkipped;
  result.idsRenewed = reader.idsRenewed;
  result.message = ReadReport(result, reader.notes);
  return result;
}

bool HasRestorableComponent(const Palette& palette, std::string_view bytes) {
  const int largest = LargestRecordCount(palette);
  bool found = false;
  WalkFile(
      palette, bytes,
      [&](const ParsedRecord& record, int) {
        // A record cut before its geometry names a type and no more: alone, it is no diagram.
        found = !record.unknownType && !record.text.gaps.position &&
                CheckRestorable(palette, record.text, largest) == RestoreFailure::None;
        return !found;
      },
      [](const std::string&, const std::string&) {});
  return found;
}

DiagramFileLoad LoadDiagramFile(const std::filesystem::path& path) {
  DiagramFileLoad load;
  std::string problem;
  load.ok = ReadBytes(path, load.bytes, problem);
  if (!load.ok) {
    load.bytes.clear();
    load.message = Joined({"Cannot read \"", Utf8ToCp1252(path.string()), "\": ", problem});
  }
  return load;
}

DiagramReadResult ReadDiagramFile(const std::filesystem::path& path, TCompSet& diagram, DiagramFileOwners* owners) {
  const DiagramFileLoad load = LoadDiagramFile(path);
  if (!load.ok) {
    DiagramReadResult result;
    result.message = load.message;
    return result;
  }
  return ReadDiagramBytes(load.bytes, diagram, owners);
}

}  // namespace netprot
