/*
 * Fills a directory that maps procedure names to functions. Painters come from the painter list,
 * while model procedures come from two fixed tables, and the last function here combines both with
 * the later subsystems' procedures and returns the result by value.
 */
#include "app/procedure_directory.h"

#include "editor/painters.h"
#include "model/model_type_procedures.h"
#include "model/type_extenders.h"

namespace netprot {

// Enters each painter's drawC function under the painter's own name, so a painter added to that
// list is registered without a change here.
void AddPainterProcedures(ProcedureDirectory& directory) {
  for (const NamedPainter& painter : AllPainters()) directory.Add(painter.name, painter.drawC);
}

// Component and type procedures have different function types, so each kind has its own table and
// loop. The quoted name is the key the directory is given, and the compiler does not compare it
// with the function beside it: a misspelt key still builds but is registered under the wrong name.
void AddModelProcedures(ProcedureDirectory& directory) {
  struct NamedComp {
    std::string_view name;
    CompProc proc;
  };
  // Grouped by the slot the procedures are meant for. The grouping is for the reader only; the
  // directory receives just the name and the function.
  static constexpr NamedComp kComponentProcedures[] = {
      // RePro
      {"TrafoYYRePro", TrafoYYRePro},
      {"TrafoYDRePro", TrafoYDRePro},
      {"TrafoDYRePro", TrafoDYRePro},
      {"TrafoDDRePro", TrafoDDRePro},
      {"CapRePro", CapRePro},
      {"GenRePro", GenRePro},
      {"LineRePro", LineRePro},
      {"AutoTrafoRePro", AutoTrafoRePro},
      {"LoadRePro", LoadRePro},
      {"ImpedReProD", ImpedReProD},
      {"ImpedReProR", ImpedReProR},
      {"ImpedReProU", ImpedReProU},
      {"ImpedReProL", ImpedReProL},
      {"ASMotReProD", ASMotReProD},
      {"ASMotReProU", ASMotReProU},
      {"ASMotReProL", ASMotReProL},
      {"ASMotReProR", ASMotReProR},
      {"ShortRePro", ShortRePro},
      {"GrImpedRePro", GrImpedRePro},
      {"BusRePro", BusRePro},
      {"TextRePro", TextRePro},
      // StrtPro
      {"WireStrtPro", WireStrtPro},
      {"LineStrtPro", LineStrtPro},
      {"SymbolStrtPro", SymbolStrtPro},
      {"SwitchStrtPro", SwitchStrtPro},
      {"CreateResultBoxIf", CreateResultBoxIf},
      {"GenStrtPro", GenStrtPro},
      {"CapStrtPro", CapStrtPro},
      {"LoadStrtPro", LoadStrtPro},
      {"TrafoYYStrtPro", TrafoYYStrtPro},
      {"TrafoYDStrtPro", TrafoYDStrtPro},
      {"TrafoDDStrtPro", TrafoDDStrtPro},
      {"YDidealStrtPro", YDidealStrtPro},
      {"AutoTrafoStrtPro", AutoTrafoStrtPro},
      {"UnsymmStrtPro", UnsymmStrtPro},
      {"TextStrtPro", TextStrtPro},
      // MouseDw
      {"SumCTMouseDw", SumCTMouseDw},
      {"TextMouseDw", TextMouseDw},
      // DelPro
      {"ASMotDelPro", ASMotDelPro},
      {"SymbolDelPro", SymbolDelPro},
      {"UnsymmDelPro", UnsymmDelPro},
      {"UnlinkComp", UnlinkComp},
      // CrePro
      {"SetWireH", SetWireH},
      {"SetWireV", SetWireV},
  };
  for (const NamedComp& p : kComponentProcedures) directory.Add(p.name, p.proc);

  // The same layout for the second function type, kept local because only the loop below uses it.
  struct NamedMod {
    std::string_view name;
    ModProc proc;
  };
  static constexpr NamedMod kTypeProcedures[] = {
      {"ExtendTransformerModel", ExtendTransformerModel},
      {"GenModPro", GenModPro},
      {"CapModPro", CapModPro},
      {"TextModPro", TextModPro},
      {"WireHModPro", WireHModPro},
      {"WireVModPro", WireVModPro},
      {"DummyModPro", DummyModPro},
      {"SetCTWireRefH", SetCTWireRefH},
      {"SetCTWireRefV", SetCTWireRefV},
  };
  for (const NamedMod& p : kTypeProcedures) directory.Add(p.name, p.proc);
}

// Builds a fresh directory on each call, so changes a caller makes to its result do not reach
// another caller's.
ProcedureDirectory ProgramProcedureDirectory() {
  ProcedureDirectory directory;
  AddPainterProcedures(directory);
  AddModelProcedures(directory);
  AddLaterSubsystemProcedures(directory);
  return directory;
}

}  // namespace netprot
