#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "app/settings_file.h"
#include "temp_folder.h"

namespace netprot {
namespace {

std::vector<std::string> Lines(std::initializer_list<const char*> texts) { return {texts.begin(), texts.end()}; }

SettingsState Designed() {
  SettingsState s = DesignedSettings("/tmp");
  s.voltCaption =
      "\xD6"
      "3 V";
  s.voltHint = "sqrt(3) times phase neutral voltage";
  s.complexCaption = "\xD8 / i";
  s.complexHint = "magnitude and angle";
  return s;
}

TEST(SettingsFile, WrittenStateReadsBackTheSame) {
  SettingsState s = Designed();
  s.dialogFolders = {"/a", "/b", "/c", "/d", "/e"};
  s.reportFolder = "/rep";
  s.hideAboutAtStart = true;
  s.exportFilterIndex = 3;
  s.complexCaption = "\xD8";
  s.complexDown = true;
  s.sequenceFactor = 3;
  s.parameterReportFolder = "/par";
  s.saveImpedancesFolder = "/imp";
  s.windowFolders = {"/w1", "/w2", "/w3", "/w4", "/w5"};
  s.unselectAutomatically = false;
  s.semicolonCurveFiles = false;
  s.filterMask = kFilterCurrentTransformers | kFilterCapacitors;
  s.resultBoxesHidden = true;

  const std::vector<std::string> lines = SettingsLines(s);
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[6], "!n");
  EXPECT_EQ(lines[7], "#3");
  EXPECT_EQ(lines[21], "1");
  EXPECT_EQ(lines[23], "1088");

  SettingsState back = Designed();
  ReadSettingsLines(lines, back);
  EXPECT_EQ(SettingsLines(back), lines);
  EXPECT_TRUE(back.complexDown);

  // Through the file: CR LF line ends, byte for byte the same on a second round.
  const testing::TempFolder folder("netprot_settings");
  const auto path = folder.path() / "netprot.ini";
  ASSERT_TRUE(WriteSettingsFile(path, s).ok);
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(bytes.find("!n\r\n#3\r\n"), std::string::npos);
  SettingsState fromFile = Designed();
  ReadSettingsFile(path, fromFile);
  EXPECT_EQ(SettingsLines(fromFile), lines);
}

TEST(SettingsFile, MissingFileChangesNothing) {
  SettingsState s = Designed();
  const SettingsFileRead read = ReadSettingsFile("/nonexistent/netprot.ini", s);
  EXPECT_EQ(read.status, SettingsFileStatus::Missing);
  EXPECT_TRUE(read.message.empty());
  EXPECT_TRUE(read.MayBeReplaced()) << "the settings are written at exit";
  EXPECT_EQ(SettingsLines(s), SettingsLines(Designed()));
  EXPECT_FALSE(s.hideAboutAtStart);  // the About panel shows
}

// A settings file is a few hundred bytes. One that is too large, or that is there but
// cannot be read, is reported; the designed settings stay, and the file is to be left as
// it is at exit rather than replaced by them.
TEST(SettingsFile, AFileThatCannotBeReadOrIsTooLargeIsReportedAndKept) {
  testing::TempFolder folder("netprot_settings");
  const std::filesystem::path ini = folder.path() / "netprot.ini";
  std::vector<std::string> lines = SettingsLines(Designed());
  lines[6] = "!n";
  std::string valid;
  for (const std::string& line : lines) valid += line + "\r\n";

  struct Case {
    const char* name;
    std::function<void()> make;
    const char* problem;  // empty: the file is read
  };
  const Case cases[] = {
      {"too large", [&] { std::ofstream(ini, std::ios::binary) << valid << std::string(kLargestSettingsFile, ' '); },
       "(it is larger than 64 KB)"},
      {"a folder", [&] { std::filesystem::create_directory(ini); }, "(it is not a file)"},
      {"at the limit",
       [&] { std::ofstream(ini, std::ios::binary) << valid << std::string(kLargestSettingsFile - valid.size(), ' '); },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(ini);
    c.make();
    SettingsState s = Designed();
    const SettingsFileRead read = ReadSettingsFile(ini, s);
    if (*c.problem == '\0') {
      EXPECT_EQ(read.status, SettingsFileStatus::Read);
      EXPECT_TRUE(read.message.empty());
      EXPECT_TRUE(s.hideAboutAtStart);
      continue;
    }
    EXPECT_EQ(read.status, SettingsFileStatus::NotRead);
    EXPECT_FALSE(read.MayBeReplaced());
    EXPECT_EQ(read.message, "The settings file \"" + ini.string() + "\" was not read " + c.problem +
                                ": the program starts with its designed settings and leaves the file as it is.");
    EXPECT_EQ(SettingsLines(s), SettingsLines(Designed()));
  }
}

TEST(SettingsFile, LongLinesAreCut) {
  testing::TempFolder folder("netprot_settings");
  const std::filesystem::path ini = folder.path() / "netprot.ini";
  std::ofstream(ini, std::ios::binary) << std::string(kLongestSettingsLine + 100, 'a') << "\r\n/open\r\n";
  SettingsState s = Designed();
  EXPECT_EQ(ReadSettingsFile(ini, s).status, SettingsFileStatus::Read);
  EXPECT_EQ(s.dialogFolders[0], std::string(kLongestSettingsLine, 'a'));
  EXPECT_EQ(s.dialogFolders[1], "/open");
}

// The file keeps Windows-1252; the file system names folders in UTF-8.
TEST(SettingsFile, FoldersKeepTheirNamesThroughTheFile) {
  const std::filesystem::path folder =
      "/home/Ren\xC3\xA9"
      "e/\xE2\x82\xAC";  // "/home/Renée/€"
  const std::string line = SettingsLineOfFolder(folder);
  EXPECT_EQ(line,
            "/home/Ren\xE9"
            "e/\x80");
  EXPECT_EQ(FolderOfSettingsLine(line), folder);
}

// A folder whose name holds a line break would shift every later line: the line it was to
// replace stays.
TEST(SettingsFile, AFolderWithALineBreakKeepsThePreviousLine) {
  EXPECT_EQ(SettingsLineOfFolder("/data/new", "/data/old"), "/data/new");
  for (const char* folder : {"/data/two\nlines", "/data/two\rlines", "/data/two\r\nlines"}) {
    SCOPED_TRACE(folder);
    EXPECT_EQ(SettingsLineOfFolder(folder, "/data/old"), "/data/old");
  }
}

// The writer itself refuses a line break in any of its lines, whoever filled the state:
// the file on disk stays as it was and the reason names the line.
TEST(SettingsFile, TheWriterRefusesALineBreak) {
  testing::TempFolder folder("netprot_settings");
  const std::filesystem::path ini = folder.path() / "netprot.ini";
  ASSERT_TRUE(WriteSettingsFile(ini, Designed()).ok);
  const auto before = ReadTextLines(ini);
  struct Case {
    std::function<void(SettingsState&)> change;
    int line;
  };
  const Case cases[] = {
      {[](SettingsState& s) { s.dialogFolders[kOpenFolderLine] = "/data/two\nlines"; }, 2},
      {[](SettingsState& s) { s.reportFolder = "/data/two\rlines"; }, 6},
      {[](SettingsState& s) { s.windowFolders[4] = "/data/two\r\nlines"; }, 20},
      {[](SettingsState& s) { s.voltHint = "two\nlines"; }, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SettingsState s = Designed();
    c.change(s);
    const FileWriteResult written = WriteSettingsFile(ini, s);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.error, "The settings file was not written: its line " + std::to_string(c.line) +
                                 " would hold a line break and shift every line after it.");
    EXPECT_EQ(ReadTextLines(ini), before);
  }
}

TEST(SettingsFile, LineRules) {
  struct Case {
    const char* name;
    int line;
    const char* text;
    std::function<bool(const SettingsState&)> check;
  };
  const Case cases[] = {
      {"about hidden by !N", 7, "!N", [](auto& s) { return s.hideAboutAtStart; }},
      {"about shown by !x", 7, "!x", [](auto& s) { return !s.hideAboutAtStart; }},
      {"about shown without !", 7, "n", [](auto& s) { return !s.hideAboutAtStart; }},
      {"filter 4 taken", 8, "#4", [](auto& s) { return s.exportFilterIndex == 4; }},
      {"filter 5 (atp) keeps designed 2", 8, "#5", [](auto& s) { return s.exportFilterIndex == 2; }},
      {"filter non-digit skipped", 8, "#x", [](auto& s) { return s.exportFilterIndex == 2; }},
      {"one-character volt caption ignored", 9, "V",
       [](auto& s) {
         return s.voltCaption ==
                "\xD6"
                "3 V";
       }},
      {"designed complex caption does not press", 11, "\xD8 / i", [](auto& s) { return !s.complexDown; }},
      {"complex mark presses", 11, "\xD8", [](auto& s) { return s.complexDown && s.complexCaption == "\xD8"; }},
      {"factor 3", 13, "3", [](auto& s) { return s.sequenceFactor == 3; }},
      {"factor '3 ' is 1", 13, "3 ", [](auto& s) { return s.sequenceFactor == 1; }},
      {"bad mask skipped", 24, "12x", [](auto& s) { return s.filterMask == kFilterDesignedMask; }},
      {"negative mask skipped", 24, "-1", [](auto& s) { return s.filterMask == kFilterDesignedMask; }},
      {"mask taken", 24, "7", [](auto& s) { return s.filterMask == 7u; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = SettingsLines(Designed());
    lines[static_cast<std::size_t>(c.line - 1)] = c.text;
    SettingsState s = Designed();
    ReadSettingsLines(lines, s);
    EXPECT_TRUE(c.check(s));
  }
}

TEST(SettingsFile, LaterLinesWinAndBadLinesDoNotStopReading) {
  std::vector<std::string> lines = SettingsLines(Designed());
  lines[7] = "#z";  // bad line 8
  lines[21] = "1";  // line 22 checks the current-transformer box ...
  lines[23] = "1";  // ... line 24 unchecks it again
  lines[24] = "1";  // and the lines after a bad one still count
  SettingsState s = Designed();
  ReadSettingsLines(lines, s);
  EXPECT_EQ(s.filterMask, 1u);
  EXPECT_TRUE(s.resultBoxesHidden);
}

TEST(SettingsFile, ShortFiles) {
  // Fewer than six lines: the missing dialog folders and the report folder become empty.
  SettingsState s = Designed();
  ReadSettingsLines(Lines({"/save", "/open"}), s);
  EXPECT_EQ(s.dialogFolders[1], "/open");
  EXPECT_EQ(s.dialogFolders[2], "");
  EXPECT_EQ(s.windowFolders[0], "/tmp");  // line 16 past the end keeps its folder
  EXPECT_TRUE(s.unselectAutomatically);

  // Exactly twenty lines: 21 to 25 keep their designed values.
  std::vector<std::string> twenty = SettingsLines(Designed());
  twenty[20] = "0";
  twenty[24] = "1";
  twenty.resize(20);
  SettingsState t = Designed();
  t.windowFolders[1] = "/kept?";
  ReadSettingsLines(twenty, t);
  EXPECT_TRUE(t.unselectAutomatically);
  EXPECT_FALSE(t.resultBoxesHidden);
  EXPECT_EQ(t.filterMask, kFilterDesignedMask);

  // Sixteen lines: the folders of lines 17-20 are emptied.
  std::vector<std::string> sixteen = SettingsLines(Designed());
  sixteen.resize(16);
  SettingsState u = Designed();
  u.windowFolders = {"/1", "/2", "/3", "/4", "/5"};
  ReadSettingsLines(sixteen, u);
  EXPECT_EQ(u.windowFolders[0], "/tmp");
  EXPECT_EQ(u.windowFolders[1], "");
  EXPECT_EQ(u.windowFolders[4], "");
}

// The folders of windows made later (lines 6, 14, 16-20) are taken even when empty; when
// the windows are made, the report windows (6, 14) and the relay chart (16) take an empty
// folder as well, the phasor and distance windows (17-20) only a folder that is named.
TEST(SettingsFile, EmptyFolderLinesOfWindowsMadeLater) {
  std::vector<std::string> lines = SettingsLines(Designed());
  for (std::size_t n : {6, 14, 16, 17, 18, 19, 20}) lines[n - 1].clear();
  SettingsState s = Designed();
  s.reportFolder = "/report";
  s.parameterReportFolder = "/parameters";
  s.windowFolders = {"/1", "/2", "/3", "/4", "/5"};
  ReadSettingsLines(lines, s);
  EXPECT_EQ(s.reportFolder, "");
  EXPECT_EQ(s.parameterReportFolder, "");
  for (const std::string& folder : s.windowFolders) EXPECT_EQ(folder, "");
  EXPECT_EQ(SettingsLines(s), lines) << "and written back empty";

  EXPECT_TRUE(WindowTakesHeldFolder(0, "")) << "the relay chart";
  for (std::size_t i = 1; i < 5; ++i) {
    EXPECT_FALSE(WindowTakesHeldFolder(i, "")) << i;
    EXPECT_TRUE(WindowTakesHeldFolder(i, "/named")) << i;
  }
  EXPECT_TRUE(WindowTakesHeldFolder(0, "/named"));
}

}  // namespace
}  // namespace netprot
