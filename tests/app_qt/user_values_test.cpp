// What a user sets on the components of a diagram comes back after every way the program
// carries a component: a save and a reopen, a copy and a paste, a delete and its undo, and
// an open or a paste undone and redone.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/qt/main_window.h"
#include "model/component/component.h"
#include "model/component/component_picture.h"
#include "model/component/component_record.h"
#include "model/diagram/diagram.h"
#include "model/diagram/diagram_file.h"
#include "model/kinds/lines.h"
#include "model/kinds/relays.h"
#include "model/kinds/sources.h"
#include "model/kinds/transformers.h"
#include "model/diagram/undo_record.h"
#include "model/text/text_helpers.h"
#include "model/types/component_type.h"
#include "program_window_fixture.h"

namespace netprot {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  std::istringstream in{std::string(line)};
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string JoinWords(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
  return line;
}

// A record as a list holds it, without the component's place and ID: its size and colour,
// parameters, label and its place beside the component, descriptions, notes, bases, in-use
// state and the block of its kind.
std::vector<std::string> Record(const TComp& c) {
  std::vector<std::string> lines;
  RecordSink sink(lines);
  WriteComp(c, sink);
  const std::size_t label = lines.at(3) == "0" ? 4 : 5;
  const std::vector<std::string> geometry = SplitWords(lines.at(2));
  lines.at(2) = JoinWords(std::vector<std::string>(geometry.begin() + 2, geometry.end()));
  if (c.pLabel_s() != nullptr) {
    const std::vector<std::string> place = SplitWords(lines.at(label + 1));
    lines.at(label + 1) = std::to_string(std::stoi(place.at(0)) - c.Left()) + " " +
                          std::to_string(std::stoi(place.at(1)) - c.Top());
  }
  lines.at(label + 2) = GetDelimitedField(lines.at(label + 2), 1, ';');
  return lines;
}

// What the user set on a component and what the diagram shows of it.
struct Held {
  std::vector<std::string> record;
  bool colouredWire = false;  // the colour of a current transformer or a line
  bool onChart = false;       // the one component of its kind whose curves the chart draws
  std::string groupMark;      // a current transformer: the group of the relays on it
  bool labelShown = false;
  friend bool operator==(const Held&, const Held&) = default;
};

void PrintTo(const Held& h, std::ostream* os) {
  for (const std::string& line : h.record) *os << line << " | ";
  *os << " wire " << h.colouredWire << " chart " << h.onChart << " mark '" << h.groupMark << "' label "
      << h.labelShown;
}

class UserValuesTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    window->SetFileChooser([this](const FileDialogRequest&) { return chosen; });
    ASSERT_NO_FATAL_FAILURE(BuildDiagram());
  }

  // A relay of the image hung on the transformer's relay hook, as a drop onto it places it.
  TComp& HangOn(std::string_view image, const TComp& ct) {
    Telcomp& type = *PaletteType(image);
    const Point hook = ct.GetNxy(3);
    const Point snap = type.SnapOffset();
    return *Diagram().NewComp(type, {.left = hook.x - snap.x, .top = hook.y - snap.y - 16});
  }
  // Labelled, the label shown (as after a drop or a read) and moved from its place.
  TComp& Labelled(TComp& c, std::string label) {
    c.PutLabel(label);
    c.ShowLabel(true);
    if (ComponentLabel* l = c.pLabel_s()) {
      l->left += 8;
      l->top -= 4;
    }
    return c;
  }

  // Every kind of value a user sets, on the kinds that hold it.
  void BuildDiagram() {
    TCompSet& d = Diagram();
    ct = &Labelled(Place("CurrTrafo_d", 320, 160), "CT north");
    ct->ChangeColor(2, true, {});
    // Two relays with parameter groups share the transformer; the one later in the
    // diagram's order marks it.
    TComp& pgq = Labelled(HangOn("PGQrelay_d", *ct), "PGQ");
    pgq.PutPar(PgqRelayPar::ActiveGroup, 2);
    pgq.PutParOfParGroup(3, 4, 0.25f);
    pgq.PutDescr(4, DescrSlot::P1, "group four");
    pgq.AddDescrLine("feeds the north bus");
    pgq.AddDescrLine("set in 2024");
    d.WriteGroupIndex(pgq);
    TComp& em = Labelled(HangOn("EMrelay_d", *ct), "EM");
    em.PutPar(PgqRelayPar::ActiveGroup, 3);
    d.WriteGroupIndex(em);
    ASSERT_EQ(d.FindCurrentTrafo(pgq, d.Lists().components), ct);
    ASSERT_EQ(d.FindCurrentTrafo(em, d.Lists().components), ct);

    TComp& south = Labelled(Place("CurrTrafo_d", 640, 160), "CT south");
    TComp& mho = Labelled(HangOn("measZ_d", south), "Z21");
    mho.PutStringPar(2, "0.5;1;70;");
    mho.PutDescrG(kDescrSecond, {"", "reaches the far bus$second line", ""});
    TComp& user = Labelled(Place("UDrelay_d", 800, 160), "UD");
    user.PutUserCurveText(2, 3, "1 10 2 5 10 1");

    TComp& outCt = Labelled(Place("CurrTrafo_d", 480, 160), "CT spare");
    outCt.ChangeColor(4, true, {});
    outCt.ChangeInUseState();

    line = &Labelled(Place("Trline_d", 320, 320), "L north");
    line->ChangeColor(3, true, {});
    line->PutPar(LinePar::Parall, 2);
    line->PutPar(LinePar::S1, 0.3f);
    line->PutPar(LinePar::DamageInUse, 1);
    d.FileLists().damageCurveLine = line;
    TComp& outLine = Labelled(Place("Trline_d", 416, 320), "L spare");
    outLine.ChangeColor(5, true, {});
    outLine.ChangeInUseState();

    transformer = &Labelled(Place("trafoyy_d", 560, 320), "T1");
    transformer->PutPar(TransformerExtPar::Curve1InUse, 1);
    transformer->PutPar(TransformerExtPar::Curve3InUse, 1);
    transformer->PutPar(TransformatorYYPar::Parall, 2);
    d.FileLists().damageCurveTransformer = transformer;

    machine = &Labelled(Place("Asmot_d", 640, 320), "M1");
    machine->ChangeColor(6, true, {});
    machine->PutPar(AsMachinePar::Cdisp, 1);
    machine->GetRePro()(*machine);
    ASSERT_EQ(d.ModelProcedures().markedAsyncMachine, machine);

    TComp& capacitor = Labelled(Place("Cap_d", 720, 320), "C1");
    capacitor.ChangeColor(3, true, {});
    capacitor.ChangeInUseState();
    TComp& generator = Labelled(Place("Gener_d", 800, 320), "G1");
    generator.PutPar(GeneratorPar::Paral, 3);
    TComp& load = Labelled(Place("Load_d", 880, 320), "Ld1");
    load.PutDescrP1(2, "0.5 1 1 1");
    load.ChangeInUseState();
    Place("Short_d", 320, 480);  // no label: the only one
    Labelled(Place("symbolv_a", 400, 480), "B2").PutAdpar(3);
    TComp& feeder = Labelled(Place("feeder_d", 480, 480), "Grid");
    feeder.PutDescr(0, DescrSlot::G1, "110 kV");
    feeder.PutVPref(110000.0f, 1e8f);
    TComp& text = Labelled(Place("text_a", 560, 480), "Note");
    text.PutDescrP(kDescrFirst, {"North feeder", "", ""});
    d.SetModified(true);
  }

  // What each component of the list holds, by its label.
  std::map<std::string, Held> HeldBy(const std::vector<CompHandle>& components) {
    TCompSet& d = Diagram();
    std::map<std::string, Held> held;
    for (CompHandle c : components) {
      Held h;
      h.record = Record(*c);
      h.colouredWire = c->pClrWire() != nullptr && c->pClrWire()->visible;
      h.onChart = d.FileLists().damageCurveLine == c || d.FileLists().damageCurveTransformer == c ||
                  d.ModelProcedures().markedAsyncMachine == c;
      if (const std::optional<GroupMark>& mark = c->PictureData().RelayGroupMark()) h.groupMark = mark->group.text;
      h.labelShown = c->pLabel_s() != nullptr && c->pLabel_s()->visible;
      held[c->GetLabel().Caption()] = h;
    }
    return held;
  }
  std::map<std::string, Held> HeldNow() { return HeldBy(Diagram().Lists().components); }

  // The save, clear and open commands, the file chosen in both dialogs.
  void SaveClearAndReopen(const fs::path& file) {
    chosen = file;
    EXPECT_TRUE(window->SaveButClick());
    dialogs.answers = {DialogAnswer::Yes};
    EXPECT_TRUE(window->DeleteButClick());
    EXPECT_TRUE(window->OpenButClick());
  }

  std::optional<fs::path> chosen;
  TComp* ct = nullptr;
  TComp* line = nullptr;
  TComp* transformer = nullptr;
  TComp* machine = nullptr;
};

TEST_F(UserValuesTest, EveryValueComesBackAfterEachWayACompositionIsCarried) {
  const std::map<std::string, Held> built = HeldNow();
  ASSERT_EQ(built.at("CT north").groupMark, "3") << "the relay later in the diagram marks the transformer";
  ASSERT_TRUE(built.at("CT north").colouredWire);
  ASSERT_TRUE(built.at("L north").onChart);
  const fs::path file = fs::path(dir.path().toStdString()) / "values.sld";

  struct Way {
    const char* name;
    std::function<void()> carry;
  };
  const Way ways[] = {
      {"save and reopen", [&] { SaveClearAndReopen(file); }},
      {"delete and undo",
       [&] {
         window->Editor().SelectAll();
         window->Editor().DeleteKeyDown();
         ASSERT_EQ(Diagram().NumberOfComponents(), 0);
         window->UndoButClick();
       }},
      {"delete and undelete",
       [&] {
         window->Editor().SelectAll();
         window->Editor().DeleteKeyDown();
         window->UnDelItemClick();
       }},
      {"open undone and redone",
       [&] {
         SaveClearAndReopen(file);
         dialogs.answers = {DialogAnswer::Yes};  // "Delete the whole diagram?"
         window->UndoButClick();
         ASSERT_EQ(Diagram().NumberOfComponents(), 0);
         window->RedoButClick();
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    way.carry();
    const std::map<std::string, Held> now = HeldNow();
    ASSERT_EQ(now.size(), built.size());
    for (const auto& [label, held] : built) {
      SCOPED_TRACE(label);
      EXPECT_EQ(now.at(label), held);
    }
  }
}

// A paste gives each copy what its original holds, but for the marks of which one component
// of a kind holds at a time: the chart keeps drawing the original line's and transformer's
// damage curves (a copy never takes a line's over), and the copy of the marked machine
// takes the machine's starting curve over.
TEST_F(UserValuesTest, APasteCopiesEveryValueAndAnUndonePasteRedoneKeepsThem) {
  Diagram().Settings().copyWithLabels = true;
  const std::map<std::string, Held> built = HeldNow();
  const std::vector<CompHandle> originals = Diagram().Lists().components;
  window->Editor().SelectAll();
  window->Editor().Copy();
  window->Editor().Paste();
  const std::vector<CompHandle> pasted = Diagram().Lists().lastPaste;
  ASSERT_EQ(pasted.size(), originals.size());
  // The pasted group dropped by a click on the free diagram shows.
  window->Editor().MouseDown(1000, 700, MouseButton::Left, {});
  window->Editor().MouseUp(1000, 700, MouseButton::Left, {});
  ASSERT_TRUE(pasted.front()->Visible());
  std::map<std::string, Held> copies = HeldBy(pasted);
  for (const auto& [label, held] : built) {
    SCOPED_TRACE(label);
    Held expected = held;
    if (label == "L north") {
      expected.onChart = false;
      const std::string on = expected.record.at(4), off = copies.at(label).record.at(4);
      // Parameter 20 marks the line whose curve the chart draws.
      EXPECT_EQ(SplitWords(off).at(Slot(LinePar::DamageInUse) - 1), "0");
      expected.record.at(4) = off;
      EXPECT_EQ(SplitWords(on).at(Slot(LinePar::DamageInUse) - 1), "1");
    }
    if (label == "T1") expected.onChart = false;
    EXPECT_EQ(copies.at(label), expected);
  }
  EXPECT_EQ(Diagram().FileLists().damageCurveLine, line);
  EXPECT_EQ(Diagram().FileLists().damageCurveTransformer, transformer);
  EXPECT_EQ(machine->GetPar(AsMachinePar::Cdisp), 0.0f) << "the copy took the starting curve over";

  // Undone and redone, the copies come back as they were pasted.
  window->UndoButClick();
  ASSERT_EQ(Diagram().NumberOfComponents(), static_cast<int>(originals.size()));
  window->RedoButClick();
  ASSERT_EQ(Diagram().NumberOfComponents(), static_cast<int>(2 * originals.size()));
  std::map<std::string, Held> again = HeldBy(pasted);
  for (const auto& [label, held] : again) {
    SCOPED_TRACE(label);
    EXPECT_EQ(held.record, copies.at(label).record);
    EXPECT_EQ(held.onChart, copies.at(label).onChart);
    EXPECT_EQ(held.groupMark, copies.at(label).groupMark);
    EXPECT_EQ(held.colouredWire, copies.at(label).colouredWire);
  }
}

// The mark of a transformer several group relays share is the one a read of the diagram
// gives it: the last of its relays in the diagram's order. A relay deleted, or added and
// undone, leaves the mark of those still on it; a relay brought back comes back to its place
// in the diagram's order, and the mark is again as it was, as a read of the diagram saved
// then gives it.
TEST_F(UserValuesTest, ASharedTransformerShowsTheMarkAReadGives) {
  TCompSet& d = Diagram();
  const auto mark = [this] {
    const std::optional<GroupMark>& m = ct->PictureData().RelayGroupMark();
    return m ? m->group.text : std::string("none");
  };
  const auto relay = [&d](std::string_view label) {
    for (CompHandle c : d.Lists().components)
      if (c->GetLabel().Caption() == label) return c;
    return static_cast<CompHandle>(nullptr);
  };
  const auto markReadBack = [&]() {
    SaveClearAndReopen(fs::path(dir.path().toStdString()) / "marks.sld");
    for (CompHandle c : d.Lists().components)
      if (c->GetLabel().Caption() == "CT north") ct = c;
    return mark();
  };
  ASSERT_EQ(mark(), "3");

  // The later relay deleted: the earlier one's group; undone: the later one's again.
  window->Editor().DeleteFromPopup(relay("EM"));
  EXPECT_EQ(mark(), "2");
  window->UndoButClick();
  EXPECT_EQ(mark(), "3");
  // The earlier relay deleted and undone: it comes back to its place, the mark stays.
  window->Editor().DeleteFromPopup(relay("PGQ"));
  EXPECT_EQ(mark(), "3");
  window->UndoButClick();
  EXPECT_EQ(mark(), "3");
  EXPECT_EQ(markReadBack(), "3");
  // Both deleted: no relay marks it.
  window->Editor().DeleteFromPopup(relay("PGQ"));
  window->Editor().DeleteFromPopup(relay("EM"));
  EXPECT_EQ(mark(), "none");
  EXPECT_EQ(markReadBack(), "none");
  // A relay added and undone.
  TComp& added = HangOn("PGQrelay_d", *ct);
  added.PutPar(PgqRelayPar::ActiveGroup, 5);
  d.WriteGroupIndex(added);
  SaveForUndo(d, UndoKind::NewComponent);
  EXPECT_EQ(mark(), "5");
  window->UndoButClick();
  EXPECT_EQ(mark(), "none");
}

// The component records of a diagram file: each from its ";" line up to the next record or
// the title that follows the last.
std::vector<std::string> Records(std::string_view bytes) {
  std::vector<std::string> records;
  bool inRecord = false;
  for (const std::string& line : SplitDiagramFileLines(bytes)) {
    if (line == ";") {
      records.emplace_back();
      inRecord = true;
    } else if (line.starts_with("!")) {
      inRecord = false;
    }
    if (inRecord) records.back() += line + "\r\n";
  }
  return records;
}

// A distance relay's box texts are results of a calculation, which an earlier version kept
// in its first descriptions: a read leaves them out.
std::string WithoutDistanceBoxTexts(std::string record) {
  if (!record.starts_with(";\r\nmeasZ_") && !record.starts_with(";\r\npolyg_")) return record;
  std::vector<std::string> lines = SplitDiagramFileLines(record);
  std::size_t label = lines.at(3) == "0" ? 4 : 5;  // after the parameter lines
  while (label < lines.size() && lines[label - 1].ends_with('\\')) ++label;
  std::vector<std::string> fields;
  for (int f = 1; f <= 13; ++f) fields.push_back(GetDelimitedField(lines.at(label), f, ';'));
  for (std::size_t p : {1u, 4u, 7u}) fields.at(p).clear();  // P1, P2, P3
  lines.at(label) = fields.front();
  for (std::size_t f = 1; f < fields.size(); ++f) lines.at(label) += ";" + fields[f];
  std::string joined;
  for (const std::string& line : lines) joined += line + "\r\n";
  return joined;
}

class DiagramRoundTripTest : public testing::ProgramWindowTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ProgramWindowTest::SetUp());
    ASSERT_NO_FATAL_FAILURE(ShowWindow());
    window->SetFileChooser([this](const FileDialogRequest&) { return chosen; });
  }
  // The records of the file after it was opened and saved again.
  std::vector<std::string> ReadAndWritten(const fs::path& file) {
    dialogs.answers = {DialogAnswer::Yes};
    chosen = file;
    EXPECT_TRUE(window->OpenButClick());
    chosen = folder() / "again.sld";
    EXPECT_TRUE(window->SaveButClick());
    return Records(Bytes(*chosen));
  }
  // Drags the palette entry so that the new component's symbol cell lands at (x, y).
  TComp& Drop(const std::string& image, int x, int y) {
    Telcomp& type = *PaletteType(image);
    const Point snap = type.SnapOffset();
    const QPoint press(type.Left() + type.Width() / 2, type.Top() + type.Height() / 2);
    const QPoint to = press + QPoint(x - snap.x - type.Left(), y - snap.y - type.Top());
    QTest::mousePress(&window->View(), Qt::LeftButton, {}, press);
    QTest::mouseMove(&window->View(), to);
    QTest::mouseRelease(&window->View(), Qt::LeftButton, {}, to);
    return *Diagram().Lists().components.back();
  }
  fs::path folder() const { return fs::path(dir.path().toStdString()); }

  std::optional<fs::path> chosen;
};

TEST_F(DiagramRoundTripTest, AReadAndAWriteKeepEveryRecordAsItWas) {
  // Drawn here: a single mutual impedance dropped from the palette (wider than its entry),
  // a current transformer and a line coloured from their pop-up menus.
  TComp& mutual = Drop("mutual_a", 400, 400);
  EXPECT_EQ(mutual.Width(), kMutualDragWidth);
  Drop("CurrTrafo_d", 496, 400).ChangeColor(2, true, {});
  Drop("Trline_d", 592, 400).ChangeColor(5, true, {});
  chosen = folder() / "drawn.sld";
  ASSERT_TRUE(window->SaveButClick());

  for (const fs::path& file : {folder() / "drawn.sld", fs::path(NETPROT_TEST_DATA) / "sld/feeder_distance_overcurrent.sld",
                               fs::path(NETPROT_TEST_DATA) / "sld/small.sld",
                               fs::path(NETPROT_TEST_DATA) / "golden/every_equation_kind.sld",
                               fs::path(NETPROT_TEST_DATA) / "golden/feeder_line_machines.sld",
                               fs::path(NETPROT_TEST_DATA) / "golden/feeder_transformer_load.sld"}) {
    SCOPED_TRACE(file.filename().string());
    const std::vector<std::string> before = Records(Bytes(file));
    const std::vector<std::string> after = ReadAndWritten(file);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], WithoutDistanceBoxTexts(before[i]));
  }
}

}  // namespace
}  // namespace netprot
