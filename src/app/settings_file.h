#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"

namespace netprot {

// The twelve boxes of the parameter-window filter, as bits of the saved mask.
enum FilterBox : unsigned {
  kFilter3wTransformers = 1u << 0,
  kFilterDistanceRelays = 1u << 1,
  kFilterPgqRelays = 1u << 2,
  kFilterElectromechRelays = 1u << 3,
  kFilterRecloserRelays = 1u << 4,
  kFilterUserDefinedRelays = 1u << 5,
  kFilterCurrentTransformers = 1u << 6,
  kFilterTransmissionLines = 1u << 7,
  kFilterTransformers2w = 1u << 8,
  kFilterGeneratorsMotors = 1u << 9,
  kFilterCapacitors = 1u << 10,
  kFilterFeedersLoads = 1u << 11,
};
inline constexpr unsigned kFilterAllBoxes = 0xFFF;
inline constexpr unsigned kFilterDesignedMask = 4031;  // all but the current transformers

// Everything the settings file remembers, one field per line. The window that owns a
// value fills it before writing and applies it after reading; the defaults are the
// designed values the window starts with.
struct SettingsState {
  // Lines 1-5: the dialog folders of save and open diagram, export, delete file and
  // "Save Currents with Time" (indexed by the k...FolderLine constants below).
  std::array<std::string, 5> dialogFolders;
  std::string reportFolder;           // 6, handed to the report window when it is made
  bool hideAboutAtStart = false;      // 7
  int exportFilterIndex = 2;          // 8, "Colored bitmap"
  std::string voltCaption;            // 9
  std::string voltHint;               // 10
  std::string complexCaption;         // 11
  bool complexDown = false;           // 11: the line is the single character 0xD8
  std::string complexHint;            // 12
  int sequenceFactor = 1;             // 13, 1 or 3
  std::string parameterReportFolder;  // 14
  std::string saveImpedancesFolder;   // 15
  // Lines 16-20: picture and export folders of the relay chart, the current and voltage
  // phasor windows and the mho and polygon relay windows, kept until they are made.
  std::array<std::string, 5> windowFolders;
  bool unselectAutomatically = true;          // 21
  bool semicolonCurveFiles = true;            // 23
  unsigned filterMask = kFilterDesignedMask;  // 22 and 24
  bool resultBoxesHidden = false;             // 25
};

// Whether a window made after the file was read takes its folder of lines 16-20 (`index`
// 0..4 of `SettingsState::windowFolders`): the relay chart takes its line even when it is
// empty, the phasor and distance windows only a line that names a folder. (Lines 6 and 14
// go to the report windows even when empty.)
bool WindowTakesHeldFolder(std::size_t index, std::string_view line);

// Where the diagram dialogs' folders stand in `SettingsState::dialogFolders`.
inline constexpr std::size_t kSaveFolderLine = 0;
inline constexpr std::size_t kOpenFolderLine = 1;
inline constexpr std::size_t kExportFolderLine = 2;
inline constexpr std::size_t kDeleteFolderLine = 3;
inline constexpr std::size_t kSaveCurrentsFolderLine = 4;

// The designed state, its folders the user's home folder (a fixed "c:\temp" exists on few
// systems).
SettingsState DesignedSettings(const std::string& homeFolder);

// The settings file beside the executable: the executable's folder + name stem + ".ini".
std::filesystem::path SettingsFilePath(const std::filesystem::path& programFolder, const std::string& nameStem);

// Applies the lines of a settings file to the state, line by line. Lines 1-6 are taken
// even when missing (an empty folder); lines 7-25 only when present. A line that does not
// convert (8, 24) is skipped and reading goes on.
void ReadSettingsLines(const std::vector<std::string>& lines, SettingsState& state);
// The 25 lines of the state, in file order.
std::vector<std::string> SettingsLines(const SettingsState& state);

// A settings file is a few hundred bytes: a larger one is refused unread. Lines are cut
// at the length of the longest folder name the system allows.
inline constexpr std::uintmax_t kLargestSettingsFile = 64 * 1024;
inline constexpr std::size_t kLongestSettingsLine = 4096;

enum class SettingsFileStatus { Missing, Read, NotRead };

struct SettingsFileRead {
  SettingsFileStatus status = SettingsFileStatus::Missing;
  // For the user when the file is there but was not read; empty otherwise.
  std::string message;
  // A file that is there but was not read is left as it is at exit: it may hold settings
  // the user wants back (a passing read failure), or not be a settings file at all.
  bool MayBeReplaced() const { return status != SettingsFileStatus::NotRead; }
};

// Reads the file when it exists. A file that cannot be read or is too large changes
// nothing in the state (the designed settings stay) and is reported.
SettingsFileRead ReadSettingsFile(const std::filesystem::path& path, SettingsState& state);
// Refuses, leaving the file as it was, a state with a line break in any of its lines.
FileWriteResult WriteSettingsFile(const std::filesystem::path& path, const SettingsState& state);

// A folder as the settings file keeps it (Windows-1252) and as the file system names it.
std::filesystem::path FolderOfSettingsLine(std::string_view line);
std::string SettingsLineOfFolder(const std::filesystem::path& folder);
// The line of a folder to write in place of `previous`: a folder whose name holds a line
// break would shift every later line of the file, so `previous` is kept instead.
std::string SettingsLineOfFolder(const std::filesystem::path& folder, std::string_view previous);

}  // namespace netprot
