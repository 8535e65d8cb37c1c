#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/diagram/diagram_state.h"

namespace netprot {

class Palette;
class TCompSet;

// The diagram file (".sld"): Windows-1252 lines ending in CR LF. A header of marker lines,
// the component records, then the blocks other subsystems keep in it. A marker is the
// first byte of a line; its value is either the next line or the rest of its own line.
namespace diagram_marker {
inline constexpr char kVersion = '?';          // next line: "version " + version text
inline constexpr char kLoadMultiplier = ')';   // next line
inline constexpr char kScenarioName = '\xA3';  // next line, four times: the scenarios' names;
                                               // a fifth: the active scenario's letter, if any
inline constexpr char kRecord = ';';           // a component record follows
inline constexpr char kTitle = '!';            // next line
inline constexpr char kFrequency = '#';        // next line, "%5.1f"
inline constexpr char kRelayCurrent = '\xA7';  // next line: "0" relays use 3*I2, "1" I2
inline constexpr char kNote = '%';             // rest of the line
inline constexpr char kRelayList = '}';        // "}}" opens a list, "}" + item
inline constexpr char kMhoView = '\xA4';       // doubled opens a list, else + item
inline constexpr char kPolygonView = '\x80';   // as the mho views
inline constexpr char kGroupCondition = ']';   // the whole line
inline constexpr char kGraphics = '^';         // rest of the line
inline constexpr char kEquation = '\xBD';      // doubled opens an equation, else + line
}  // namespace diagram_marker

// The version the files we write carry. Read back as 9960, the version from which every
// two-winding transformer's damage-curve lines are in its record.
inline constexpr std::string_view kDiagramFileVersion = "0.996";
// Larger files are refused rather than read into memory.
inline constexpr std::uintmax_t kLargestDiagramFile = 64u << 20;

// The owners of what the file carries for other subsystems.
class DiagramFileOwners {
 public:
  virtual ~DiagramFileOwners() = default;

  // Relay settings: the relays' groups applied after a read (the condition section itself
  // is the relays', model/diagram/group_conditions_file.h).
  virtual void ApplyAllRelayGroups(TCompSet& diagram) = 0;
  // Graphical elements: their lines to write (without the '^') and the lines of a file.
  virtual void GraphicsToDiagramFile(const TCompSet& diagram, TextList& lines) = 0;
  virtual void GraphicsFromDiagramFile(TCompSet& diagram, const TextList& lines) = 0;
  // Overcurrent protection: the user-equation lists the file ends with (the equations
  // its relays use).
  virtual void CollectEquations(const TCompSet& diagram, std::vector<TextList>& lists) = 0;
  // The diagram's object for a user equation read from a file (its lines of tag and value
  // pairs).
  virtual std::unique_ptr<TPQEquation> BuildEquation(const TextList& lines) const = 0;
};

// The owners of the sections no subsystem takes: the lines stay in the diagram
// (`DiagramFileLists`) so that what a file holds is written back unchanged. It applies no
// relay groups, writes every equation the diagram has taken in and knows an equation only
// by its name and text. An owner of some sections derives from it and keeps the others.
class KeepingFileOwners : public DiagramFileOwners {
 public:
  void ApplyAllRelayGroups(TCompSet& diagram) override;
  void GraphicsToDiagramFile(const TCompSet& diagram, TextList& lines) override;
  void GraphicsFromDiagramFile(TCompSet& diagram, const TextList& lines) override;
  void CollectEquations(const TCompSet& diagram, std::vector<TextList>& lists) override;
  std::unique_ptr<TPQEquation> BuildEquation(const TextList& lines) const override;
};

// Empties what the diagram keeps for owners that do not exist yet (the clear command).
void ForgetKeptFileSections(TCompSet& diagram);

// The reader and the writer show nothing themselves: they return what the user is to be
// told, and the command that called them shows it.
struct DiagramWriteResult {
  bool ok = false;
  // For the user when the write failed ("The diagram was not saved. " and why); the old
  // file is then as it was.
  std::string message;
};

// The bytes of the diagram file.
std::string DiagramFileBytes(TCompSet& diagram, DiagramFileOwners* owners = nullptr);
// `WriteDiagramFile`: writes through a temporary file renamed over the target.
DiagramWriteResult WriteDiagramFile(const std::filesystem::path& path, TCompSet& diagram,
                                    DiagramFileOwners* owners = nullptr);

// A diagram file's bytes, taken whole before anything in the diagram changes, so that the
// open command can still give up without loss when the file cannot be read.
struct DiagramFileLoad {
  bool ok = false;
  std::string bytes;
  std::string message;  // for the user when not ok: "Cannot read "<file>": " and why
};
DiagramFileLoad LoadDiagramFile(const std::filesystem::path& path);

// A file's records make a component in its place when it is read. A file without any
// holds no diagram (an empty file, a text file, a file of another program, a file whose
// every record is damaged, out of bounds or cut before its geometry). Walks the file only
// up to the first such record.
bool HasRestorableComponent(const Palette& palette, std::string_view bytes);

struct DiagramReadResult {
  bool opened = false;
  int componentsRead = 0;
  int componentsSkipped = 0;  // records that gave no component
  int linesSkipped = 0;       // lines of damaged records that belong to no record
  int idsRenewed = 0;         // components whose ID another had: each got a new one
  // One message for the user about what could not be read; empty when there is nothing
  // to say.
  std::string message;
};

// `ReadDiagramFile`: reads the file into the diagram, merging when it is not empty (IDs
// get " " + the merge counter, raised until none collides with an ID of the diagram).
// What could not be read is skipped and counted in the result's message, and so is each
// component given a new ID because another had its ID. A file that cannot be loaded
// changes nothing.
DiagramReadResult ReadDiagramFile(const std::filesystem::path& path, TCompSet& diagram,
                                  DiagramFileOwners* owners = nullptr);
// The same from a file already loaded.
DiagramReadResult ReadDiagramBytes(std::string_view bytes, TCompSet& diagram, DiagramFileOwners* owners = nullptr);

// The lines of a diagram file: split at CR LF and at a lone LF, except that in a file with
// CR LF line ends a lone LF inside a '^' line stays in it (memo texts of graphical elements).
std::vector<std::string> SplitDiagramFileLines(std::string_view bytes);

// Where the next item of a marked list goes: none, or list `index` of `lists`.
struct CurrentList {
  std::vector<TextList>* lists = nullptr;
  std::size_t index = 0;
};

// `ReadMarkedListLine`: a line of a saved view list (marker 0xA4 or 0x80). The marker alone
// adds an empty item, the marker doubled opens a list, else the rest is an item (with the
// merge suffix when it is a component ID and the counter is above 0).
void ReadMarkedListLine(std::string_view line, std::vector<TextList>& lists, CurrentList& current, int mergeCounter);

}  // namespace netprot
