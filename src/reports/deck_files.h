#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/text_file.h"
#include "reports/deck_context.h"

namespace netprot {

class TCompSet;

// The lines of a deck of the diagram (none for a diagram without components) and what
// the deck could not carry.
struct DeckText {
  std::vector<std::string> lines;
  std::vector<std::string> warnings;
};
// Both decks number the diagram's nodes first while no calculation has (drawn, opened or
// cleared since), so that every component is in the deck.
//
// The ATP deck: header, control system, branches, switches, sources and machines,
// universal machines, output. A list is written when it holds a line.
DeckText AtpDeckLines(TCompSet& diagram);
// The second EMTP deck: its title card, branches, switches, sources and machines; a list
// of one line is written as well.
DeckText EmtpDeckLines(TCompSet& diagram);
// The second deck's file lines from the filled lists of its context.
std::vector<std::string> EmtpSections(const DeckContext& deck);

// The state of the solution the deck is written from, by the calculation on show: none
// after the results were cleared or the diagram opened or cleared.
enum class DeckSolution { NotSolved, FaultResults, Solved };
DeckSolution DeckSolutionOf(int applOp);
// The message shown after writing a deck.
const char* DeckMessage(DeckSolution solution);

struct DeckWriteResult {
  bool written = false;  // false for an empty diagram (no file) or a failed write
  FileWriteResult file;
  std::vector<std::string> warnings;
  std::string message;  // after the deck: whether its values can be trusted
};
// Writes the deck atomically; a deck from results that are no load flow starts with a
// comment card saying so. The message is set in every case.
DeckWriteResult WriteAtpDeck(TCompSet& diagram, const std::filesystem::path& path);
DeckWriteResult WriteEmtpDeck(TCompSet& diagram, const std::filesystem::path& path);

}  // namespace netprot
