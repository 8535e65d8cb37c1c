/*
 * Links the names of the deck procedures to the functions that write the cards, so that code
 * holding only a name can find the function through the table.
 */
#include "model/types/procedure_table.h"
#include "reports/deck_procedures.h"

namespace netprot {

void ProvideDeckProcedures(ProcedureTable& table) {
  struct Named {
    const char* name;
    DeckProc proc;
  };
  // The names are plain strings that the compiler does not check against the functions: a misspelt
  // one still builds but is registered under the wrong name. The three-winding transformer has an
  // entry for the ATP deck only.
  static constexpr Named kDeckProcedures[] = {
      {"AtpWriteImpedance", AtpWriteImpedance},
      {"AtpWriteCapacitor", AtpWriteCapacitor},
      {"AtpWriteLoad", AtpWriteLoad},
      {"AtpWriteUnsymmLoad", AtpWriteUnsymmLoad},
      {"AtpWriteLine", AtpWriteLine},
      {"AtpWriteMutual", AtpWriteMutual},
      {"AtpWriteFaultSwitches", AtpWriteFaultSwitches},
      {"AtpWriteOpenLineSwitches", AtpWriteOpenLineSwitches},
      {"AtpWriteFeeder", AtpWriteFeeder},
      {"AtpWriteSynchMachine", AtpWriteSynchMachine},
      {"AtpWriteAsynchMachine", AtpWriteAsynchMachine},
      {"AtpWriteTrafoYY", AtpWriteTrafoYY},
      {"AtpWriteTrafoYD", AtpWriteTrafoYD},
      {"AtpWriteTrafoDY", AtpWriteTrafoDY},
      {"AtpWriteTrafoDD", AtpWriteTrafoDD},
      {"AtpWriteTrafo3w", AtpWriteTrafo3w},
      {"EmtpWriteImpedance", EmtpWriteImpedance},
      {"EmtpWriteCapacitor", EmtpWriteCapacitor},
      {"EmtpWriteLoad", EmtpWriteLoad},
      {"EmtpWriteUnsymmLoad", EmtpWriteUnsymmLoad},
      {"EmtpWriteLine", EmtpWriteLine},
      {"EmtpWriteMutual", EmtpWriteMutual},
      {"EmtpWriteSynchMachine", EmtpWriteSynchMachine},
      {"EmtpWriteAsynchMachine", EmtpWriteAsynchMachine},
      {"EmtpWriteFaultSwitches", EmtpWriteFaultSwitches},
      {"EmtpWriteOpenLineSwitches", EmtpWriteOpenLineSwitches},
      {"EmtpWriteFeeder", EmtpWriteFeeder},
      {"EmtpWriteTrafoYY", EmtpWriteTrafoYY},
      {"EmtpWriteTrafoYD", EmtpWriteTrafoYD},
      {"EmtpWriteTrafoDY", EmtpWriteTrafoDY},
      {"EmtpWriteTrafoDD", EmtpWriteTrafoDD},
  };
  // The names are string literals and live as long as the program, so a table that keeps just the
  // pointer stays valid after this returns.
  for (const Named& entry : kDeckProcedures) table.Provide(entry.name, entry.proc);
}

}  // namespace netprot
