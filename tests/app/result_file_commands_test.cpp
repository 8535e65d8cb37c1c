/*
 * Tests the commands that write result files, using a real temporary folder and dialogs that
 * record what they are asked. The fixture builds the commands with a fixed request and callbacks
 * that append to its vectors, which the tests can then compare. The first test takes one file
 * through cancel, success and failed write in that order, because the last stage needs the text
 * written by the second.
 */
#include "app/result_file_commands.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fakes.h"
#include "model/diagram/diagram.h"
#include "temp_folder.h"

namespace netprot {
namespace {

// Binary mode keeps CR LF pairs intact on every platform, so line ends can be checked.
std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ResultFileCommandsTest : public ::testing::Test {
 protected:
  // The callbacks capture `this`, so the returned commands must not outlive the fixture. `chosen`
  // is copied and returned at every ask.
  ResultFileCommands Commands(std::optional<std::filesystem::path> chosen = std::nullopt) {
    return ResultFileCommands(
        diagram, dialogs,
        [] {
          ResultFileRequest r;
          r.title = "T";
          return r;
        },
        [this, chosen](ResultFileKind kind, const std::filesystem::path& folder) {
          askedKinds.push_back(kind);
          askedFolders.push_back(folder);
          return chosen;
        },
        [this](std::string_view text) { notices.emplace_back(text); });
  }

  TCompSet diagram;
  testing::RecordingDialogs dialogs;
  testing::TempFolder folder{"result_files"};
  std::vector<ResultFileKind> askedKinds;
  std::vector<std::filesystem::path> askedFolders;
  std::vector<std::string> notices;
};

TEST_F(ResultFileCommandsTest, CancelWritesNothingAndAFailedWriteKeepsTheOldFile) {
  const std::filesystem::path file = folder.path() / "curr.txt";
  ResultFileCommands commands = Commands(file);
  dialogs.answers = {DialogAnswer::Cancel};
  EXPECT_FALSE(commands.SaveWithTime(ResultFileKind::Currents));
  EXPECT_EQ(dialogs.asked, std::vector<std::string>{kResultFileQuestion});
  EXPECT_EQ(dialogs.askedButtons.front(), DialogButtons::YesNoCancel);
  EXPECT_FALSE(std::filesystem::exists(file));

  EXPECT_TRUE(commands.SaveWithTime(ResultFileKind::Impedances));
  // The request's title is "T", so the first three bytes are that title and its line end.
  EXPECT_EQ(FileText(file).substr(0, 3), "T\r\n") << "lines end in CR LF";
  EXPECT_EQ(commands.Folder(ResultFileKind::Impedances), folder.path()) << "the next dialog starts there";

  // A read-only file is not replaced: the error is shown and the old text stays.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  const std::string old = FileText(file);
  EXPECT_FALSE(commands.Write(ResultFileKind::Currents, file));
  // An ASSERT, since front() below is undefined on an empty vector.
  ASSERT_EQ(dialogs.informed.size(), 1u);
  EXPECT_NE(dialogs.informed.front().find("curr.txt"), std::string::npos);
  EXPECT_EQ(FileText(file), old);
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

TEST_F(ResultFileCommandsTest, TheQuickButtonWritesIntoTheUsersFolderAndShowsWhere) {
  const char* home = std::getenv("HOME");
  // Copied because setenv may invalidate the pointer from getenv.
  const std::string savedHome = home != nullptr ? home : "";
  setenv("HOME", folder.path().c_str(), 1);
  ResultFileCommands commands = Commands();
  const bool written = commands.WriteQuickCurrents();
  // Put back before the ASSERT, which leaves the test on failure and would keep the changed HOME
  // for the whole process.
  setenv("HOME", savedHome.c_str(), 1);
  ASSERT_TRUE(written) << (dialogs.informed.empty() ? "" : dialogs.informed.front());
  const std::filesystem::path file = folder.path() / "netprot" / "curr.txt";
  EXPECT_TRUE(std::filesystem::is_regular_file(file)) << "the folder is made when missing";
  EXPECT_EQ(notices, std::vector<std::string>{"Written: " + file.string()});
}

}  // namespace
}  // namespace netprot
