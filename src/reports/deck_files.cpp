/*
 * Assembles the complete text of the two decks and writes it to disk. For a diagram with
 * components, the nodes are numbered if no calculation has done so, RunDeckPasses fills a local
 * DeckContext, and its lists are then laid out between fixed header and end cards. Numbering has
 * to come first because the cards are built from node names. WriteDeck takes the finished text and
 * adds a message chosen from the calculation code alone, so an unfavourable message does not stop
 * the file from being written.
 */
#include "reports/deck_files.h"

#include "calc/calculation_scope.h"
#include "calc/calculation_sets.h"
#include "model/diagram/diagram.h"
#include "model/results/calculation_codes.h"
#include "model/text/deck_number_text.h"

namespace netprot {

namespace {

// The two vectors must be different objects, since inserting a vector's own range into itself is
// undefined.
void AddAll(std::vector<std::string>& to, const std::vector<std::string>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

// Message and warnings are filled before the empty check, so the caller has them even if no file
// results.
DeckWriteResult WriteDeck(TCompSet& diagram, const std::filesystem::path& path, DeckText text) {
  DeckWriteResult result;
  result.message = DeckMessage(DeckSolutionOf(diagram.Calculation().applOp));
  result.warnings = std::move(text.warnings);
  // Returning before Commit leaves a file already at the path as it was; written keeps its default
  // of false.
  if (text.lines.empty()) return result;
  TextFileWriter writer;
  for (const std::string& line : text.lines) writer.AddLine(line);
  result.file = writer.Commit(path);
  result.written = result.file.ok;
  return result;
}

// The nodes are numbered by a calculation. With none since the diagram was drawn, opened or
// cleared, the deck numbers them itself, as the node command does: otherwise every pin is on
// ground and every branch card would be left out.
void NumberNodesOfAnUnsolvedDiagram(TCompSet& diagram) {
  // Fault results do not trigger numbering: the calculation behind them has already numbered the
  // nodes.
  if (DeckSolutionOf(diagram.Calculation().applOp) == DeckSolution::NotSolved) NumberNodes(diagram);
}

}  // namespace

DeckSolution DeckSolutionOf(int applOp) {
  // No results on show: none calculated yet or cleared, or the diagram opened or cleared since.
  if (applOp == ApplOpCode::Cleared || applOp == ApplOpCode::Opened || applOp == ApplOpCode::Deleted)
    return DeckSolution::NotSolved;
  if (applOp == 6 || applOp == 7 || applOp == 8 || applOp == 11) return DeckSolution::FaultResults;
  // Solved is the fallback: a calculation code not tested above, including one added later, counts
  // as a usable solution until it is listed here.
  return DeckSolution::Solved;
}

const char* DeckMessage(DeckSolution solution) {
  switch (solution) {
    case DeckSolution::NotSolved:
      return "Unsuccessful ! Solve the network first !";
    case DeckSolution::FaultResults:
      return "Unsuccessful! Solve the network first ! A short circuit calculation will not do!";
    case DeckSolution::Solved:
      // Leaves the switch for the shared return at the end, so the function has a text for a value
      // outside the enumeration too.
      break;
  }
  return "You surely solved the network first !?";
}

// Sections follow the order in which the program reads them, closed by BLANK cards. Those of the
// branch, switch, source and output sections are written even when the lists are empty, because
// the reader moves on to the next section only at such a card.
DeckText AtpDeckLines(TCompSet& diagram) {
  DeckText text;
  if (diagram.NumberOfComponents() == 0) return text;
  NumberNodesOfAnUnsolvedDiagram(diagram);
  const ComponentCounts counts = CountComponentsByCategory(diagram);
  DeckContext deck;
  deck.diagram = &diagram;
  // The same step as on the time card below, given in seconds; change both together.
  deck.timeStep = 50.0e-6f;
  // The counts go into the context before the passes, so they are there when the deck procedures
  // run.
  deck.asynchronousMachines = counts.nasync;
  deck.synchronousMachines = counts.nsync;
  RunDeckPasses(deck, DeckDialect::Atp);

  std::vector<std::string>& out = text.lines;
  const float f = deck.Frequency();
  const int n = deck.asynchronousMachines;
  out.push_back("BEGIN NEW DATA CASE");
  out.push_back("C --------------------------------------------------------");
  out.push_back(PadTo("C Title: " + deck.Title(), 66));
  out.push_back("C --------------------------------------------------------");
  // Larger table sizes are requested only from four asynchronous machines on. Five machines give
  // 25, 5, 30, 25.
  if (n > 3)
    out.push_back("ABSOLUTE U.M. DIMENSIONS, " + std::to_string(5 * n) + ", " + std::to_string(n) + ", " +
                  std::to_string(6 * n) + ", " + std::to_string(n + 20) + ",");
  out.push_back("ALLOW EVEN PLOT FREQUENCY");
  out.push_back("C NOTE: if dT is changed, change length of line of each induction motor !");
  out.push_back("C  dT  >< Tmax >< Xopt >< Copt >");
  // The frequency fills both Xopt and Copt, which makes the program read branch X in ohms and C in
  // micromhos at that frequency. SplitReactance delivers its values in these units; zeros here
  // would turn them into millihenries and microfarads. The run of 3 s includes the fault closing
  // at 1.5 s.
  out.push_back(" 50.0e-6    3.00  " + FloatToDeck6(f) + "  " + FloatToDeck6(f));
  out.push_back("C out:h>< plot:h");
  out.push_back("      10       5       1       1       1       0       0       1       0");
  out.push_back("C        1         2         3         4         5         6         7         8");
  out.push_back("C 345678901234567890123456789012345678901234567890123456789012345678901234567890");
  // The whole control section, with its opening and closing cards, is left out when there are no
  // lines for it.
  if (!deck.tacs.empty()) {
    out.push_back("C  TACS for the voltage of synchronous generators");
    out.push_back("TACS HYBRID");
    out.push_back("/TACS");
    AddAll(out, deck.tacs);
    out.push_back("BLANK TACS");
  }
  out.push_back("C impedances - - - - - - - - - - - - - - - - - - - - -");
  out.push_back("/BRANCH");
  AddAll(out, deck.branches);
  out.push_back("BLANK BRANCH");
  out.push_back("/SWITCH");
  // Only the column legend and the cards depend on the list; the section's own cards stay outside
  // the test.
  if (!deck.switches.empty()) {
    out.push_back("C <node><node>< tclose >< topen  >");
    AddAll(out, deck.switches);
  }
  out.push_back("BLANK SWITCH");
  out.push_back("C   Sources ");
  out.push_back("/SOURCE");
  out.push_back("C < n 1><>< Ampl.  >< Freq.  ><Phase/T0><   A1   ><   T1   >< TSTART >< TSTOP  >");
  AddAll(out, deck.sources);
  // Machine cards belong to the source section, so they must come before BLANK SOURCE.
  AddAll(out, deck.machines);
  // The universal machines are nested in the source section as well: BLANK UM closes their block,
  // and BLANK SOURCE afterwards closes the section.
  if (!deck.universalMachines.empty()) {
    out.push_back("C universal machines (induction motors) - - - - - -");
    out.push_back("19 UM");
    out.push_back("00            0");
    out.push_back("BLANK general UM specification");
    AddAll(out, deck.universalMachines);
    out.push_back("BLANK UM");
  }
  out.push_back("BLANK SOURCE");
  out.push_back("/OUTPUT");
  out.push_back("C voltage saved in following nodes");
  out.push_back("C node1 node2 node3 etc.  six charaters/node ");
  out.push_back("BLANK OUTPUT");
  // A new data case that begins with a BLANK card ends the run.
  out.push_back("BEGIN NEW DATA CASE");
  out.push_back("BLANK");
  // The warnings are moved out last, when the local context is no longer needed.
  text.warnings = std::move(deck.warnings);
  return text;
}

// Reads the context without changing it, so the caller can still move the warnings out afterwards.
// Here the $ lines close the sections and are written for empty lists too. The tacs and
// universalMachines lists are not read, so lines put there do not reach this deck.
std::vector<std::string> EmtpSections(const DeckContext& deck) {
  std::vector<std::string> out;
  const float f = deck.Frequency();
  const auto list = [&out](const std::vector<std::string>& lines) {
    if (!lines.empty()) AddAll(out, lines);
  };
  // "Title: ", the 66 title characters and " 0" fill 75 columns, so the two frequency fields start
  // in column 76 whatever the title's length.
  out.push_back("Title: " + PadTo(deck.Title(), 66) + " 0" + FloatToDeck6(f) + FloatToDeck6(f));
  out.push_back("* step    max.time  out'h plot'h");
  // The run lasts 2 s; this dialect's fault switches close at 1.0 s, which leaves one second of
  // fault in the results.
  out.push_back("50.0e-6   2.00      10    5");
  out.push_back("* impedances");
  list(deck.branches);
  out.push_back("$  end of branch data ");
  if (!deck.switches.empty()) {
    out.push_back("* node  node  tclose    topen     curr.marg empty     R on                     o");
    AddAll(out, deck.switches);
  }
  out.push_back("$ end of switch data");
  out.push_back("*   Sources ");
  list(deck.sources);
  list(deck.machines);
  out.push_back("$ end of machine data - - - - - - - - - - - - ");
  out.push_back("* voltage saved in following nodes");
  out.push_back("* node1 node2 node3 etc.  six charaters/node ");
  out.push_back("  ");
  out.push_back("$ end of voltage output");
  out.push_back("$ end of data");
  return out;
}

DeckText EmtpDeckLines(TCompSet& diagram) {
  DeckText text;
  if (diagram.NumberOfComponents() == 0) return text;
  NumberNodesOfAnUnsolvedDiagram(diagram);
  DeckContext deck;
  deck.diagram = &diagram;
  // Must run before EmtpSections, which only lays out lists that are already filled.
  RunDeckPasses(deck, DeckDialect::Emtp);
  text.lines = EmtpSections(deck);
  text.warnings = std::move(deck.warnings);
  return text;
}

DeckWriteResult WriteAtpDeck(TCompSet& diagram, const std::filesystem::path& path) {
  // The deck is built completely before WriteDeck starts on the file.
  return WriteDeck(diagram, path, AtpDeckLines(diagram));
}

DeckWriteResult WriteEmtpDeck(TCompSet& diagram, const std::filesystem::path& path) {
  return WriteDeck(diagram, path, EmtpDeckLines(diagram));
}

}  // namespace netprot
