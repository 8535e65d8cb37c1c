/*
 * Turns the remembered settings into 25 text lines and back, where a line's position alone tells
 * which setting it is. At start the caller's state, normally from `DesignedSettings`, is overlaid
 * by `ReadSettingsFile`, which checks and cuts the bytes and hands the lines to
 * `ReadSettingsLines`. On writing, `SettingsLines` lists the same fields and `WriteSettingsFile`
 * commits them after a check for line breaks. Reader and writer must therefore change together, or
 * the settings after the changed line land in the wrong fields.
 */
#include "app/settings_file.h"

#include <utility>

#include "model/text/number_text.h"
#include "platform/cp1252.h"
#include "platform/regular_file.h"

namespace netprot {

namespace {

constexpr char kMagnitudeAngleMark[] = "\xD8";  // the complex button's caption when it is down

int FolderIndexOfWindowLine(int line) { return line - 16; }  // lines 16-20

}  // namespace

// Of the window folders the relay chart's alone gets the home folder. The other four, like the two
// report folders, stay empty.
SettingsState DesignedSettings(const std::string& homeFolder) {
  SettingsState state;
  state.dialogFolders.fill(homeFolder);
  state.saveImpedancesFolder = homeFolder;
  state.windowFolders[0] = homeFolder;
  return state;
}

bool WindowTakesHeldFolder(std::size_t index, std::string_view line) {
  constexpr std::size_t kRelayChartFolder = 0;
  return index == kRelayChartFolder || !line.empty();
}

std::filesystem::path SettingsFilePath(const std::filesystem::path& programFolder, const std::string& nameStem) {
  return programFolder / (nameStem + ".ini");
}

// The state should hold usable values beforehand, because a skipped or absent line mostly leaves
// its field as it was.
void ReadSettingsLines(const std::vector<std::string>& lines, SettingsState& state) {
  const int count = static_cast<int>(lines.size());
  // Takes the 1-based line number. Past the end it returns a static empty string, so the reference
  // stays valid after the call.
  auto line = [&](int number) -> const std::string& {
    static const std::string kEmpty;
    return number <= count ? lines[static_cast<std::size_t>(number - 1)] : kEmpty;
  };

  // Lines 1 to 6 are read without looking for the end of the file.
  for (int i = 0; i < 5; ++i) state.dialogFolders[static_cast<std::size_t>(i)] = line(i + 1);
  state.reportFolder = line(6);

  for (int n = 7; n <= 25; ++n) {
    if (n > count) {
      // Past the end: the phasor and distance windows keep their own folders.
      if (n >= 17 && n <= 20) state.windowFolders[static_cast<std::size_t>(FolderIndexOfWindowLine(n))].clear();
      continue;
    }
    const std::string& text = line(n);
    switch (n) {
      case 7:
        // Text that does not begin with "!n" or "!N" turns the flag off, an empty line included.
        state.hideAboutAtStart = text.size() >= 2 && text[0] == '!' && (text[1] == 'n' || text[1] == 'N');
        break;
      case 8:
        // One digit is looked at: "#3" gives 3 and "#12" gives 1, while "#0" and "#7" leave the
        // index alone.
        if (text.size() >= 2 && text[0] == '#') {
          if (text[1] < '0' || text[1] > '9') break;  // not a number: the line is skipped
          const int index = text[1] - '0';
          if (index >= 1 && index <= 4) state.exportFilterIndex = index;
        }
        break;
      case 9:
        // A line of one character or none does not replace the caption; the same holds for the two
        // hints.
        if (text.size() > 1) state.voltCaption = text;
        break;
      case 10:
        if (text.size() > 1) state.voltHint = text;
        break;
      case 11:
        // One character is enough here, unlike the lines around it, because the caption of the
        // pressed button is a single byte. The flag is set but not cleared, so another caption
        // leaves it as the caller had it.
        if (!text.empty()) {
          state.complexCaption = text;
          if (text == kMagnitudeAngleMark) state.complexDown = true;
        }
        break;
      case 12:
        if (text.size() > 1) state.complexHint = text;
        break;
      case 13:
        // Values other than exactly "3" fall back to 1, so the factor cannot become anything else.
        state.sequenceFactor = text == "3" ? 3 : 1;
        break;
      case 14:
        state.parameterReportFolder = text;
        break;
      case 15:
        state.saveImpedancesFolder = text;
        break;
      case 16:
      case 17:
      case 18:
      case 19:
      case 20:
        state.windowFolders[static_cast<std::size_t>(FolderIndexOfWindowLine(n))] = text;
        break;
      case 21:
        // An empty line that is present switches this off although the default is on; the default
        // survives only when the line is missing.
        state.unselectAutomatically = text == "1";
        break;
      case 22:
        if (text == "1")
          state.filterMask |= kFilterCurrentTransformers;
        else
          state.filterMask &= ~kFilterCurrentTransformers;
        break;
      case 23:
        state.semicolonCurveFiles = text == "1";
        break;
      case 24: {
        // Applied after line 22, so its current-transformer bit wins.
        if (CheckIntegerText(text) != 0) break;  // not a decimal integer: skipped
        const IntWord mask = WordToInt(text, 1);
        // A negative number is refused because its cast to unsigned would set high bits and tick
        // boxes at random. Bits above the twelve boxes are dropped, so "4096" leaves no box
        // ticked.
        if (mask.code == 0 && !text.starts_with('-'))
          state.filterMask = static_cast<unsigned>(mask.value) & kFilterAllBoxes;
        break;
      }
      case 25:
        state.resultBoxesHidden = text == "1";
        break;
    }
  }
}

// The order of the pushes is the file format: the n-th line pushed is the one `ReadSettingsLines`
// takes as line n.
std::vector<std::string> SettingsLines(const SettingsState& state) {
  std::vector<std::string> lines;
  lines.reserve(25);
  for (const std::string& folder : state.dialogFolders) lines.push_back(folder);
  lines.push_back(state.reportFolder);
  lines.push_back(state.hideAboutAtStart ? "!n" : "!y");
  lines.push_back(std::string(1, '#').append(std::to_string(state.exportFilterIndex)));
  lines.push_back(state.voltCaption);
  lines.push_back(state.voltHint);
  // `complexDown` has no line of its own; reading finds it again from this caption.
  lines.push_back(state.complexCaption);
  lines.push_back(state.complexHint);
  lines.push_back(state.sequenceFactor == 3 ? "3" : "1");
  lines.push_back(state.parameterReportFolder);
  lines.push_back(state.saveImpedancesFolder);
  for (const std::string& folder : state.windowFolders) lines.push_back(folder);
  lines.push_back(state.unselectAutomatically ? "1" : "0");
  lines.push_back((state.filterMask & kFilterCurrentTransformers) ? "1" : "0");
  lines.push_back(state.semicolonCurveFiles ? "1" : "0");
  lines.push_back(std::to_string(state.filterMask & kFilterAllBoxes));
  lines.push_back(state.resultBoxesHidden ? "1" : "0");
  return lines;
}

namespace {

// The file's bytes, or why they were not read.
struct SettingsBytes {
  std::string bytes;
  // Empty means the bytes were read; the caller decides by this text, so every failure must fill
  // it.
  std::string problem;
};

SettingsBytes ReadSettingsBytes(const std::filesystem::path& path) {
  RegularFileRead file = ReadRegularFile(path, kLargestSettingsFile);
  SettingsBytes read;
  switch (file.failure) {
    case FileReadFailure::None:
      read.bytes = std::move(file.bytes);
      break;
    case FileReadFailure::Folder:
    case FileReadFailure::NotRegular:
      read.problem = "it is not a file";
      break;
    case FileReadFailure::TooLarge:
      read.problem = "it is larger than " + std::to_string(kLargestSettingsFile / 1024) + " KB";
      break;
    case FileReadFailure::Other:
      read.problem = std::move(file.problem);
      break;
  }
  return read;
}

}  // namespace

SettingsFileRead ReadSettingsFile(const std::filesystem::path& path, SettingsState& state) {
  SettingsFileRead result;
  std::error_code ec;
  // A missing file is no failure: the status stays `Missing`, without a message. Other errors of
  // the status call go on to the read, which puts them into words.
  if (std::filesystem::status(path, ec).type() == std::filesystem::file_type::not_found) return result;
  const SettingsBytes read = ReadSettingsBytes(path);
  if (!read.problem.empty()) {
    result.status = SettingsFileStatus::NotRead;
    std::string& m = result.message;
    m = "The settings file \"";
    m += Utf8ToCp1252(path.string());
    m += "\" was not read (";
    m += read.problem;
    m += "): the program starts with its designed settings and leaves the file as it is.";
    return result;
  }
  std::vector<std::string> lines = SplitTextLines(read.bytes);
  // Overlong lines are cut, not dropped, so the numbering of the lines after them holds.
  for (std::string& line : lines)
    if (line.size() > kLongestSettingsLine) line.resize(kLongestSettingsLine);
  // Reached after the whole file was read, which is why a failed read leaves no half-applied
  // state.
  ReadSettingsLines(lines, state);
  result.status = SettingsFileStatus::Read;
  return result;
}

FileWriteResult WriteSettingsFile(const std::filesystem::path& path, const SettingsState& state) {
  const std::vector<std::string> lines = SettingsLines(state);
  // Each setting is known by its line number: a break inside one would move all after it.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].find_first_of("\r\n") != std::string::npos)
      return {false, "The settings file was not written: its line " + std::to_string(i + 1) +
                         " would hold a line break and shift every line after it."};
  // Filled after all lines have passed the check, so a refused state does not touch the file.
  TextFileWriter writer;
  for (const std::string& line : lines) writer.AddLine(line);
  return writer.Commit(path);
}

std::filesystem::path FolderOfSettingsLine(std::string_view line) { return std::filesystem::path(Cp1252ToUtf8(line)); }

std::string SettingsLineOfFolder(const std::filesystem::path& folder) { return Utf8ToCp1252(folder.string()); }

std::string SettingsLineOfFolder(const std::filesystem::path& folder, std::string_view previous) {
  std::string line = SettingsLineOfFolder(folder);
  // Some file systems allow line breaks in folder names. `WriteSettingsFile` would refuse the
  // whole state over one such name, so the old folder is given up to save the other settings.
  if (line.find_first_of("\r\n") != std::string::npos) return std::string(previous);
  return line;
}

}  // namespace netprot
