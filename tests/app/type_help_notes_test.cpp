#include "app/type_help_notes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/kinds/annotations.h"
#include "model/kinds/lines.h"
#include "model/kinds/measurement.h"
#include "model/kinds/transformers.h"
#include "model/types/type_catalogue.h"

namespace netprot {
namespace {

const HelpNote* NoteOf(const std::vector<HelpNote>& notes, std::string_view typeName) {
  const std::string title = "(X) " + std::string(typeName);
  const auto found = std::find_if(notes.begin(), notes.end(),
                                  [&](const HelpNote& n) { return !n.lines.empty() && n.lines[0] == title; });
  return found != notes.end() ? &*found : nullptr;
}

// The parameter numbers a note's lines begin with: "7  ..." or "8-11  ...".
std::set<int> NumbersIn(const HelpNote& note) {
  std::set<int> numbers;
  for (const std::string& line : note.lines) {
    if (line.empty() || !std::isdigit(static_cast<unsigned char>(line[0]))) continue;  // goes on from above
    int first = 0, last = 0, used = 0;
    if (std::sscanf(line.c_str(), "%d-%d  %n", &first, &last, &used) == 2 && used > 0) {
      for (int n = first; n <= last; ++n) numbers.insert(n);
    } else if (std::sscanf(line.c_str(), "%d  %n", &first, &used) == 1 && used > 0) {
      numbers.insert(first);
    }
  }
  return numbers;
}

std::set<int> Range(int first, int last) {
  std::set<int> numbers;
  for (int n = first; n <= last; ++n) numbers.insert(n);
  return numbers;
}

// Every type offers "Hint" in its in-place panel or its window, except the text (whose panel
// has only "OK") and the dummy: each has a note, titled with its name, and one only.
TEST(TypeHelpNotes, EveryTypeWhoseHintIsOfferedHasItsNote) {
  const std::vector<HelpNote> notes = TypeHelpNotes(PaletteCatalogue());
  std::set<std::string_view> types;
  for (const PaletteEntry& e : PaletteCatalogue()) types.insert(e.typeName);
  for (std::string_view type : types) {
    SCOPED_TRACE(std::string(type));
    const bool offered = type != kText && type != kDummy;
    EXPECT_EQ(NoteOf(notes, type) != nullptr, offered);
  }
  EXPECT_EQ(notes.size(), types.size() - 2) << "one note per type";
}

// The types whose parameters are a bare count and set in a window of their own: the note
// has a line for every parameter that window sets, the new component's value on it.
TEST(TypeHelpNotes, TypesDeclaredByCountListWhatTheirWindowsSet) {
  const std::vector<HelpNote> notes = TypeHelpNotes(PaletteCatalogue());
  struct Case {
    std::string_view type;
    std::set<int> set;  // the parameters its window (or windows) set
    std::vector<std::string> lines;
  };
  std::set<int> summing = Range(1, 22);
  summing.insert(Slot(SummingCTPar::Mode));
  summing.merge(Range(Slot(SummingCTPar::PrimaryCurrent), 57));
  std::set<int> line = Range(Slot(LinePar::R1), Slot(LinePar::DamageInUse));
  line.insert(Slot(LinePar::Parall));
  const Case cases[] = {
      {kTransmissionLine,
       line,
       {"1  R1 = 1   series resistance, ohm/km", "2  B = 1E-6   total shunt susceptance, S/km",
        "4  Length = 1   length, km", "8-11  A1 .. A4 = 0   ampacity limits, A",
        "24  parall = 1   number of parallel identical lines", "12  Damage curr.(A) = 100   damage current"}},
      {kCurrentTransformer,
       Range(1, 33),
       {"1  Primary current = 1   rated primary current, A", "3  Connection = 0   0 wye, 1 delta a-b, 2 delta a-c",
        "      it feeds: 0 A-prim, 1 A-sec, 2 x Inom Sec", "7-33  spare = 0   stored and shown, not used"}},
      {kSumCurrentTransformer,
       Range(1, 33),
       {"3  Connection = 0   not applicable", "The relays on it measure the sum of its three phase currents."}},
      {kSummingCurrentTransformer,
       summing,
       {"24  Summing mode = 0   0 A-prim (the members' primary currents),",
        "25  Primary current = 1   rated primary current, A", "27  Connection = 0   wye only",
        "31-57  spare = 0   stored and shown, not used"}},
      {kThreeWindingTransformer,
       Range(1, 37),
       {"1  Vp = 100   primary voltage, V", "25  VAs = 1000   secondary rated power, VA",
        "11  type = 1   winding connection: 1 YYY, 2 YYD", "15  Vs3 = 100",
        "34-37  A1 .. A4 = 0   ampacity limits, A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type));
    const HelpNote* note = NoteOf(notes, c.type);
    ASSERT_NE(note, nullptr);
    const std::set<int> listed = NumbersIn(*note);
    for (int n : c.set) EXPECT_TRUE(listed.contains(n)) << "parameter " << n;
    for (int n : listed) EXPECT_TRUE(c.set.contains(n)) << "parameter " << n << " is set by no window";
    for (const std::string& line : c.lines)
      EXPECT_NE(std::find(note->lines.begin(), note->lines.end(), line), note->lines.end()) << line;
  }
}

}  // namespace
}  // namespace netprot
