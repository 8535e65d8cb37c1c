#pragma once

#include <string_view>

namespace netprot {

class ProcedureTable;
struct DeckContext;

// The deck procedures of the component types (`AtpPro`, `EMTPro`): each appends the cards
// of the context's component to the context's lists; a type without one writes nothing.

void AtpWriteImpedance(DeckContext& deck);
void AtpWriteCapacitor(DeckContext& deck);
void AtpWriteLoad(DeckContext& deck);
void AtpWriteUnsymmLoad(DeckContext& deck);
void AtpWriteLine(DeckContext& deck);
void AtpWriteMutual(DeckContext& deck);
void AtpWriteFaultSwitches(DeckContext& deck);
void AtpWriteOpenLineSwitches(DeckContext& deck);
void AtpWriteFeeder(DeckContext& deck);
void AtpWriteSynchMachine(DeckContext& deck);
void AtpWriteAsynchMachine(DeckContext& deck);
void AtpWriteTrafoYY(DeckContext& deck);
void AtpWriteTrafoYD(DeckContext& deck);
void AtpWriteTrafoDY(DeckContext& deck);
void AtpWriteTrafoDD(DeckContext& deck);
void AtpWriteTrafo3w(DeckContext& deck);

void EmtpWriteImpedance(DeckContext& deck);
void EmtpWriteCapacitor(DeckContext& deck);
void EmtpWriteLoad(DeckContext& deck);
void EmtpWriteUnsymmLoad(DeckContext& deck);
void EmtpWriteLine(DeckContext& deck);
void EmtpWriteMutual(DeckContext& deck);
void EmtpWriteSynchMachine(DeckContext& deck);
void EmtpWriteAsynchMachine(DeckContext& deck);
void EmtpWriteFaultSwitches(DeckContext& deck);
void EmtpWriteOpenLineSwitches(DeckContext& deck);
void EmtpWriteFeeder(DeckContext& deck);
void EmtpWriteTrafoYY(DeckContext& deck);
void EmtpWriteTrafoYD(DeckContext& deck);
void EmtpWriteTrafoDY(DeckContext& deck);
void EmtpWriteTrafoDD(DeckContext& deck);

// Hands every deck procedure to the table under its name.
void ProvideDeckProcedures(ProcedureTable& table);

// The delta wiring of a Y-D or D-Y transformer by its "+30?" value: true for +30 degrees
// (1), false for -30 degrees (0). Any other value takes the nearer of the two and adds a
// warning to the context.
bool DeltaLeads(DeckContext& deck, float plus30);

}  // namespace netprot
