#include "app/file_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "edit_announcements.h"
#include "model/diagram/diagram_file.h"
#include "model/diagram/load_scenarios.h"
#include "model/diagram/undo_op.h"
#include "model/kinds/measurement.h"
#include "model/relays/ct_data_record.h"
#include "model/results/calculation_codes.h"
#include "program_diagram_fixture.h"
#include "settings/equation_library.h"
#include "settings/settings_layout.h"
#include "temp_folder.h"

namespace netprot {
namespace {

namespace fs = std::filesystem;
using Ev = FileEvent;

class FileCommandsTest : public testing::ProgramDiagramTest {
 protected:
  FileCommandsTest() {
    files.SetFileChooser([this](const FileDialogRequest& request) {
      asks.push_back(request.save);
      requests.push_back(request);
      return chosen;
    });
    subscription = files.events.Subscribe([this](FileEvent event) { events.push_back(event); });
  }

  // The present diagram written to a file of the folder by the save command.
  fs::path SaveAs(const std::string& name) {
    chosen = folder.path() / name;
    EXPECT_TRUE(files.Save());
    return *chosen;
  }
  std::set<std::string> Ids() const {
    std::set<std::string> ids;
    for (CompHandle c : diagram.Lists().components) ids.insert(c->GetID());
    return ids;
  }
  void Forget() {
    events.clear();
    asks.clear();
    requests.clear();
    dialogs.asked.clear();
    dialogs.askedButtons.clear();
    dialogs.informed.clear();
  }

  testing::TempFolder folder{"netprot_file_commands"};
  FileCommands files{diagram, editor, dialogs};
  std::optional<fs::path> chosen;
  std::vector<bool> asks;  // the chooser's calls: true for a save
  std::vector<FileDialogRequest> requests;
  std::vector<FileEvent> events;
  Subscription subscription;
};

TEST_F(FileCommandsTest, SaveWritesTheDiagramAndClearsTheModifiedFlag) {
  PlaceSmallNetwork(320);
  diagram.FileLists().title = "North grid";
  ASSERT_TRUE(diagram.Modified());
  const fs::path file = SaveAs("north.sld");
  EXPECT_EQ(asks, std::vector<bool>{true});
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), DiagramFileBytes(diagram));
  EXPECT_FALSE(diagram.Modified());
  EXPECT_EQ(diagram.Calculation().commandCode, CommandCodes::SaveDiagram);
  EXPECT_EQ(files.DiagramPath(), file);
  EXPECT_EQ(files.SaveFolder(), folder.path());
  EXPECT_TRUE(files.OpenFolder().empty()) << "a save moves only its own dialog";
  EXPECT_EQ(events, std::vector<FileEvent>{Ev::Saved});
  EXPECT_TRUE(dialogs.informed.empty());

  // Cancelled, or failed: nothing changes but the writer's message.
  diagram.SetModified(true);
  Forget();
  chosen.reset();
  EXPECT_FALSE(files.Save());
  chosen = folder.path() / "missing" / "lost.sld";
  EXPECT_FALSE(files.Save());
  // A pipe stays a pipe: a file in its place would break what reads from it.
  const fs::path pipe = folder.path() / "pipe.sld";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  chosen = pipe;
  EXPECT_FALSE(files.Save());
  EXPECT_TRUE(fs::is_fifo(pipe));
  ASSERT_EQ(dialogs.informed.size(), 2u);
  EXPECT_TRUE(dialogs.informed[0].starts_with("The diagram was not saved. Cannot write")) << dialogs.informed[0];
  EXPECT_EQ(dialogs.informed[1],
            "The diagram was not saved. Cannot write \"" + pipe.string() + "\": it is not a regular file");
  EXPECT_TRUE(diagram.Modified());
  EXPECT_EQ(files.DiagramPath(), file);
  EXPECT_TRUE(events.empty());
}

// The file is chosen and taken whole before anything is cleared: a cancelled dialog or a
// file that cannot be read leaves the diagram as it was, without the clearing question.
TEST_F(FileCommandsTest, OpenThatCannotReadChangesNothing) {
  PlaceSmallNetwork(320);
  const std::string before = DiagramFileBytes(diagram);
  struct Case {
    const char* what;
    std::optional<fs::path> file;
    const char* problem;  // empty: nothing is said
  };
  // A pipe without a writer would block the program for good; a device may never end.
  const fs::path pipe = folder.path() / "pipe.sld";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const Case cases[] = {
      {"dialog cancelled", std::nullopt, ""},
      {"file missing", folder.path() / "missing.sld", "No such file or directory"},
      {"a folder", folder.path(), "it is a folder"},
      {"a pipe", pipe, "it is not a regular file"},
      {"a device", fs::path("/dev/null"), "it is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Forget();
    chosen = c.file;
    EXPECT_FALSE(files.Open());
    EXPECT_TRUE(dialogs.asked.empty());
    if (*c.problem == '\0') {
      EXPECT_TRUE(dialogs.informed.empty());
    } else {
      EXPECT_EQ(dialogs.informed, std::vector<std::string>{"Cannot read \"" + c.file->string() + "\": " + c.problem});
    }
    EXPECT_EQ(events, std::vector<FileEvent>{Ev::OpenEnded});
    EXPECT_EQ(DiagramFileBytes(diagram), before);
    EXPECT_TRUE(diagram.Modified());
  }
}

// Diagram file bytes with the geometry line of every record replaced.
std::string WithEveryGeometry(std::string bytes, std::string_view geometry) {
  constexpr std::string_view kRecordStart = "\r\n;\r\n";
  for (std::size_t at = bytes.find(kRecordStart); at != std::string::npos; at = bytes.find(kRecordStart, at + 1)) {
    const std::size_t start = bytes.find("\r\n", at + kRecordStart.size()) + 2;  // after the type key
    bytes.replace(start, bytes.find("\r\n", start) - start, geometry);
  }
  return bytes;
}

// A file from which no component can be read is no diagram: no component record, or none
// that makes a component where it stood (a record cut after its type key has no place).
// It is reported before the clearing question, so the user's diagram cannot be cleared
// for nothing.
TEST_F(FileCommandsTest, AFileThatHoldsNoDiagramIsReportedAndTheDiagramStays) {
  PlaceSmallNetwork(320);
  const std::string before = DiagramFileBytes(diagram);
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty.sld", ""},
      {"outside.sld", WithEveryGeometry(before, "1E9 1E9 32 32")},
      {"notes.txt", "Shopping list\r\nmilk; bread\r\n"},
      {"header.sld", "?\r\nversion 0.996\r\n!\r\nA title\r\n"},
      {"cut.sld", "?\r\nversion 0.996\r\n;\r\nimped_d_img_m\r\n"},
      {"unknown.sld", ";\r\nno_such_img_m\r\n0 0 32 32\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path file = folder.path() / c.name;
    std::ofstream(file, std::ios::binary) << c.bytes;
    Forget();
    dialogs.answers = {DialogAnswer::Yes};
    chosen = file;
    EXPECT_FALSE(files.Open());
    EXPECT_TRUE(dialogs.asked.empty()) << "no clearing question";
    EXPECT_EQ(dialogs.informed, std::vector<std::string>{NoDiagramMessage(file)});
    EXPECT_EQ(events, std::vector<FileEvent>{Ev::OpenEnded});
    EXPECT_EQ(DiagramFileBytes(diagram), before);
    EXPECT_TRUE(diagram.Modified());
    EXPECT_TRUE(files.DiagramPath().empty());
  }
  EXPECT_TRUE(
      NoDiagramMessage(folder.path() / "x.sld")
          .ends_with("x.sld\" holds no diagram: no component could be read from it. The diagram was left as it was."));
}

// The dialogs start where the settings file says; a chosen file moves them, and the save
// dialog then offers the diagram's own file.
TEST_F(FileCommandsTest, TheDialogsStartInTheFoldersGivenAndFollowTheFilesChosen) {
  files.SetFolders(folder.path() / "save", folder.path() / "open", folder.path() / "delete");
  EXPECT_EQ(files.DeleteFolder(), folder.path() / "delete");
  chosen.reset();
  EXPECT_FALSE(files.Open());
  EXPECT_FALSE(files.Save());
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_FALSE(requests[0].save);
  EXPECT_EQ(requests[0].folder, folder.path() / "open");
  EXPECT_TRUE(requests[1].save);
  EXPECT_EQ(requests[1].folder, folder.path() / "save");
  EXPECT_TRUE(requests[1].fileName.empty()) << "the diagram has no file yet";

  PlaceSmallNetwork(320);
  const fs::path file = SaveAs("north.sld");
  Forget();
  chosen = file;
  ASSERT_TRUE(files.Open());  // cleared first (Yes), then read
  chosen.reset();
  files.Open();
  files.Save();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].folder, folder.path());
  EXPECT_EQ(requests[2].folder, folder.path());
  EXPECT_EQ(requests[2].fileName, file);
  EXPECT_EQ(files.DeleteFolder(), folder.path());
}

// Opening into a diagram with components asks first: Yes clears it, No merges the file
// into it, Cancel ends the command with the diagram as it was.
TEST_F(FileCommandsTest, TheClearingQuestionDecidesBetweenClearMergeAndCancel) {
  PlaceSmallNetwork(320);
  diagram.FileLists().title = "North";
  const fs::path file = SaveAs("part.sld");
  const std::set<std::string> fileIds = Ids();

  struct Case {
    DialogAnswer answer;
    bool opened;
    int components;
    bool modified;
    std::vector<FileEvent> events;
  };
  const std::vector<FileEvent> read = {Ev::Reading, Ev::Read, Ev::OpenEnded};
  const Case cases[] = {
      {DialogAnswer::No, true, 6, true, read},
      {DialogAnswer::Cancel, false, 6, true, {}},
      {DialogAnswer::No, true, 9, true, read},
      {DialogAnswer::Yes,
       true,
       3,
       false,
       {Ev::ClearStarting, Ev::Cleared, Ev::ClearEnded, Ev::Reading, Ev::Read, Ev::OpenEnded}},
  };
  int merges = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    Forget();
    dialogs.answers = {c.answer};
    chosen = file;
    EXPECT_EQ(files.Open(), c.opened);
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{kClearFirstQuestion});
    EXPECT_EQ(dialogs.askedButtons, std::vector<DialogButtons>(1, DialogButtons::YesNoCancel));
    EXPECT_EQ(dialogs.KindOf(kClearFirstQuestion), BoxKind::Warning);
    dialogs.askedButtons.clear();
    EXPECT_EQ(asks, std::vector<bool>{false});
    EXPECT_EQ(diagram.NumberOfComponents(), c.components);
    EXPECT_EQ(Ids().size(), static_cast<std::size_t>(c.components)) << "merged IDs stay unique";
    EXPECT_EQ(diagram.Modified(), c.modified);
    EXPECT_EQ(events, c.events);
    if (c.answer == DialogAnswer::No && merges == 0) {
      // The first file added: its IDs with " 1", its labels as the file has them.
      std::set<std::string> expected = fileIds;
      for (const std::string& id : fileIds) expected.insert(id + " 1");
      EXPECT_EQ(Ids(), expected);
      const std::vector<CompHandle>& all = diagram.Lists().components;
      for (std::size_t k = 0; k < fileIds.size(); ++k)
        EXPECT_EQ(all[k + fileIds.size()]->GetLabel().Caption(), all[k]->GetLabel().Caption());
    }
    if (c.answer == DialogAnswer::No) {
      EXPECT_GT(diagram.Counters().merge, merges++);
    }
  }
  // Cleared first: only the file's components and title, and no merge.
  EXPECT_EQ(Ids(), fileIds);
  EXPECT_EQ(diagram.Counters().merge, 0);
  EXPECT_EQ(diagram.FileLists().title, "North");
  EXPECT_EQ(diagram.Calculation().applOp, ApplOpCode::Opened);
  EXPECT_EQ(diagram.Calculation().commandCode, CommandCodes::OpenDiagram);
  EXPECT_EQ(files.DiagramPath(), file);
  EXPECT_EQ(files.OpenFolder(), folder.path());
  EXPECT_EQ(files.SaveFolder(), folder.path());
  EXPECT_EQ(files.DeleteFolder(), folder.path());
}

// What the reader could not read it says after the file was read, in one message.
TEST_F(FileCommandsTest, TheReadersMessageIsShownOnceTheFileIsRead) {
  PlaceSmallNetwork(320);
  std::string bytes = DiagramFileBytes(diagram);
  // The file ends three lines into its last record, after its count: its component is made
  // with defaults for what it lacks, and the message says what that was.
  std::size_t cut = bytes.rfind("\r\n;\r\n");
  ASSERT_NE(cut, std::string::npos);
  for (int line = 0; line < 4; ++line) cut = bytes.find("\r\n", cut + 2);
  bytes.resize(cut + 2);
  const fs::path file = folder.path() / "damaged.sld";
  std::ofstream(file, std::ios::binary) << bytes;

  diagram.FreeSchComp();
  Forget();
  chosen = file;
  ASSERT_TRUE(files.Open());
  EXPECT_EQ(diagram.NumberOfComponents(), 3);
  EXPECT_EQ(dialogs.informed, std::vector<std::string>{"data missing in component number  3\n"
                                                       "no label or data missing in component number  3"});
  EXPECT_EQ(events, (std::vector<FileEvent>{Ev::Reading, Ev::Read, Ev::OpenEnded}));
}

TEST_F(FileCommandsTest, ClearAsksAndLeavesNothingBehind) {
  PlaceSmallNetwork(320);
  TComp& deleted = Place("imped_d", 480, 112);
  editor.DeleteFromPopup(&deleted);
  ASSERT_EQ(diagram.Lists().hidden.size(), 1u);
  diagram.FileLists().title = "North";
  diagram.FileLists().mhoViews = {{"view"}};
  diagram.Warnings().Add(WarningKind::PhaseShift, "T1");
  diagram.Calculation().unsymmLoadCount = 2;
  SaveAs("north.sld");
  diagram.SetModified(true);

  Forget();
  dialogs.answers = {DialogAnswer::Cancel};
  EXPECT_FALSE(files.Clear());
  EXPECT_EQ(dialogs.asked, std::vector<std::string>{kReallyDeleteQuestion});
  EXPECT_EQ(dialogs.askedButtons, std::vector<DialogButtons>{DialogButtons::YesCancel});
  EXPECT_EQ(dialogs.KindOf(kReallyDeleteQuestion), BoxKind::Warning);
  EXPECT_EQ(diagram.NumberOfComponents(), 3);
  EXPECT_TRUE(diagram.Modified());
  EXPECT_EQ(events, std::vector<FileEvent>{Ev::ClearEnded}) << "the end of the command runs anyway";

  Forget();
  dialogs.answers = {DialogAnswer::Yes};
  ASSERT_TRUE(files.Clear());
  EXPECT_EQ(events, (std::vector<FileEvent>{Ev::ClearStarting, Ev::Cleared, Ev::ClearEnded}));
  const DiagramLists& lists = diagram.Lists();
  EXPECT_TRUE(lists.components.empty());
  EXPECT_TRUE(lists.hidden.empty());
  EXPECT_TRUE(lists.selection.empty());
  EXPECT_TRUE(diagram.Undo().undo.empty());
  EXPECT_TRUE(diagram.Undo().redo.empty());
  EXPECT_TRUE(diagram.FileLists().title.empty());
  EXPECT_TRUE(diagram.FileLists().mhoViews.empty());
  EXPECT_TRUE(diagram.Warnings().Empty());
  EXPECT_FALSE(diagram.Modified());
  EXPECT_TRUE(files.DiagramPath().empty());
  const CalculationState& calculation = diagram.Calculation();
  EXPECT_EQ(calculation.applOp, ApplOpCode::Deleted);
  EXPECT_EQ(calculation.commandCode, CommandCodes::ClearDiagram);
  EXPECT_EQ(calculation.unsymmLoadCount, 0);
  EXPECT_EQ(calculation.sequenceImpedances[1], (TComplex{0.0f, -1234.0f}));
  // The diagram takes new components as before.
  PlaceSmallNetwork(320);
  EXPECT_EQ(diagram.NumberOfComponents(), 3);
}

// Save, open and clear leave the modified mark as they say and announce it once, only when
// it changed: a diagram read into a cleared one ends as it began, although reading marks it.
TEST_F(FileCommandsTest, SaveOpenAndClearAnnounceTheMarkOnceWhenTheyChangeIt) {
  PlaceSmallNetwork(320);
  const fs::path file = SaveAs("north.sld");
  testing::EditAnnouncements heard(diagram);
  enum class Command { Save, Open, Clear };
  struct Case {
    const char* name;
    bool modifiedBefore;
    Command command;
    DialogAnswer answer;  // to the clearing question
    std::vector<bool> marks;
  };
  // clang-format off
  const Case cases[] = {
      {"save a modified diagram",           true,  Command::Save,  DialogAnswer::Yes, {false}},
      {"save a saved diagram",              false, Command::Save,  DialogAnswer::Yes, {}},
      {"merge into a saved diagram",        false, Command::Open,  DialogAnswer::No,  {true}},
      {"merge into a modified diagram",     true,  Command::Open,  DialogAnswer::No,  {}},
      {"open, clearing a modified diagram", true,  Command::Open,  DialogAnswer::Yes, {false}},
      {"open, clearing a saved diagram",    false, Command::Open,  DialogAnswer::Yes, {}},
      {"clear a modified diagram",          true,  Command::Clear, DialogAnswer::Yes, {false}},
      {"open into the empty diagram",       false, Command::Open,  DialogAnswer::Yes, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    diagram.SetModified(c.modifiedBefore);
    heard.Clear();
    dialogs.answers = {c.answer};
    switch (c.command) {
      case Command::Save:
        SaveAs("north.sld");
        break;
      case Command::Open:
        chosen = file;
        ASSERT_TRUE(files.Open());
        break;
      case Command::Clear:
        ASSERT_TRUE(files.Clear());
        break;
    }
    EXPECT_EQ(heard.marks, c.marks);
    EXPECT_EQ(diagram.Modified(), c.marks.empty() ? c.modifiedBefore : c.marks.back());
  }
}

// A file opened on its own numbers its current transformers from 0 in file order, into an
// empty diagram or over another: the plain relays' curves, coloured by those numbers, look
// the same at every opening, whatever was placed before.
TEST_F(FileCommandsTest, EveryOpeningNumbersTheCurrentTransformersAlike) {
  Place("CurrTrafo_d", 320, 80);
  Place("CurrTrafo_d", 400, 80);
  const fs::path file = SaveAs("transformers.sld");
  const auto numbers = [this] {
    std::vector<int> found;
    for (CompHandle c : diagram.Lists().components)
      if (c->GetName() == kCurrentTransformer) found.push_back(CTNumberOf(*c));
    return found;
  };
  ASSERT_TRUE(files.Clear());
  for (const char* opening : {"into the empty diagram", "over the diagram opened"}) {
    SCOPED_TRACE(opening);
    chosen = file;
    ASSERT_TRUE(files.Open());
    EXPECT_EQ(numbers(), (std::vector<int>{0, 1}));
  }
}

// The active load scenario is the diagram's: saved with it and read back, and no diagram
// opened or cleared after it takes it over (a load still on its first sets would be a 1 VA
// load under it). A file without it opens with none.
TEST_F(FileCommandsTest, TheActiveLoadScenarioIsSavedWithItsDiagramAndGoesWithIt) {
  PlaceSmallNetwork(320);
  const fs::path plain = SaveAs("plain.sld");
  TComp& load = *diagram.Lists().components.back();
  ASSERT_TRUE(IsBalancedLoad(load));
  const float va = load.GetPar(LoadPar::VA);
  diagram.Settings().loadScenario = 'A';
  diagram.Settings().loadMultiplier = 2.0f;
  diagram.Settings().scenarioCaptions[1] = "winter";
  const fs::path chosenA = SaveAs("scenario_a.sld");

  struct Step {
    const char* name;
    std::optional<fs::path> open;  // else clear
    char scenario;
    float multiplier;
  };
  const Step steps[] = {
      {"another diagram opened", plain, 'N', 1.0f},
      {"the diagram opened again", chosenA, 'A', 2.0f},
      {"cleared", std::nullopt, 'N', 1.0f},
      {"opened into the cleared one", chosenA, 'A', 2.0f},
      {"merged into", plain, 'N', 1.0f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    dialogs.answers = {std::string_view(step.name) == "merged into" ? DialogAnswer::No : DialogAnswer::Yes};
    if (step.open) {
      chosen = *step.open;
      ASSERT_TRUE(files.Open());
    } else {
      ASSERT_TRUE(files.Clear());
    }
    EXPECT_EQ(diagram.Settings().loadScenario, step.scenario);
    EXPECT_EQ(diagram.Settings().loadMultiplier, step.multiplier);
    EXPECT_EQ(diagram.Settings().scenarioCaptions[1],
              step.scenario == 'A' ? "winter" : DiagramSettings{}.scenarioCaptions[1]);
    for (CompHandle c : diagram.Lists().components) {
      if (IsBalancedLoad(*c)) {
        EXPECT_EQ(GetLoadParam(diagram, *c, LoadPar::VA), step.scenario == 'A' ? 1.0f : va);
      }
    }
  }
}

// Clearing drops the selection once.
TEST_F(FileCommandsTest, ClearingAnnouncesTheDroppedSelectionOnce) {
  PlaceSmallNetwork(320);
  editor.SelectAll();
  ASSERT_EQ(diagram.Lists().selection.size(), 3u);
  testing::EditAnnouncements heard(diagram);
  ASSERT_TRUE(files.Clear());
  EXPECT_EQ(heard.selections, std::vector<std::vector<CompHandle>>{{}});
}

}  // namespace
}  // namespace netprot

namespace netprot {
namespace {

// The diagram file keeps the user equations its PGQ relays use, not every equation the
// program has taken in (the libraries of the program folder among them).
TEST_F(FileCommandsTest, SaveWritesOnlyTheEquationsTheRelaysUse) {
  const TextList unused{"13", "unused", "14", "1"};
  const TextList used{"13", "used", "14", "M^2", "12", "M;1", "15", "Current/Set current;0"};
  for (const TextList& entry : {unused, used}) AddLibraryEquation(diagram, entry);
  TComp& relay = Place("PGQrelay_d", 300, 300);
  relay.PutParOfParGroup(PQParamNumber(2), 1, 12.0f);  // G element: user group, equation 2
  relay.PutParOfParGroup(PQParamNumber(5), 1, 2.0f);
  const fs::path file = SaveAs("relay.sld");
  std::ifstream in(file, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(bytes.find("\xBDunused"), std::string::npos);
  EXPECT_NE(bytes.find("\xBD\xBD\r\n\xBD"
                       "13\r\n\xBDused\r\n\xBD"
                       "14\r\n\xBDM^2\r\n"),
            std::string::npos);
}

// Removing a file: chosen in the delete folder, removed only on Yes; a failure is said.
TEST_F(FileCommandsTest, RemoveFileDeletesOnlyOnYesAndSaysWhenItCannot) {
  const fs::path del = folder.path() / "old";
  fs::create_directories(del);
  files.SetFolders(folder.path(), folder.path(), del);
  const fs::path file = del / "net.sld";
  std::ofstream(file) << "x";
  chosen = file;
  for (const DialogAnswer answer : {DialogAnswer::No, DialogAnswer::Cancel}) {
    Forget();
    dialogs.answers = {answer};
    EXPECT_FALSE(files.RemoveFile());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(dialogs.asked, std::vector<std::string>{"Really remove (DELETE) the file ?"});
    EXPECT_EQ(dialogs.askedButtons, std::vector<DialogButtons>{DialogButtons::YesNoCancel});
    EXPECT_EQ(dialogs.KindOf("Really remove (DELETE) the file ?"), BoxKind::Warning);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests.front().remove);
    EXPECT_FALSE(requests.front().save);
    EXPECT_EQ(requests.front().folder, del);
  }

  Forget();
  dialogs.answers = {DialogAnswer::Yes};
  EXPECT_TRUE(files.RemoveFile());
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(dialogs.informed.empty());

  // The file has gone already: not deleted, and said so.
  Forget();
  dialogs.answers = {DialogAnswer::Yes};
  EXPECT_FALSE(files.RemoveFile());
  EXPECT_EQ(dialogs.informed, std::vector<std::string>{"NOT deleted ??"});

  // A cancelled dialog asks nothing.
  Forget();
  chosen.reset();
  EXPECT_FALSE(files.RemoveFile());
  EXPECT_TRUE(dialogs.asked.empty());
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace netprot
