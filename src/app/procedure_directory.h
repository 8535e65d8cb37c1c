#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "model/type_procedures.h"

namespace netprot {

// The type procedures under their names. The palette binding names the procedure of every
// slot; the directory gives the function of a name, or none when that procedure is not
// part of the program yet.
class ProcedureDirectory {
 public:
  void Add(std::string_view name, DrawCProc proc) { drawC_.insert_or_assign(std::string(name), proc); }
  void Add(std::string_view name, CompProc proc) { comp_.insert_or_assign(std::string(name), proc); }
  void Add(std::string_view name, MatProc proc) { mat_.insert_or_assign(std::string(name), proc); }
  void Add(std::string_view name, ResProc proc) { res_.insert_or_assign(std::string(name), proc); }
  void Add(std::string_view name, DeckProc proc) { deck_.insert_or_assign(std::string(name), proc); }
  void Add(std::string_view name, ModProc proc) { mod_.insert_or_assign(std::string(name), proc); }

  // The procedure of that name and signature; null when there is none.
  DrawCProc FindDrawC(std::string_view name) const { return Find(drawC_, name); }
  CompProc FindComp(std::string_view name) const { return Find(comp_, name); }
  MatProc FindMat(std::string_view name) const { return Find(mat_, name); }
  ResProc FindRes(std::string_view name) const { return Find(res_, name); }
  DeckProc FindDeck(std::string_view name) const { return Find(deck_, name); }
  ModProc FindMod(std::string_view name) const { return Find(mod_, name); }

 private:
  template <typename Proc>
  using Table = std::map<std::string, Proc, std::less<>>;
  template <typename Proc>
  static Proc Find(const Table<Proc>& table, std::string_view name) {
    const auto found = table.find(name);
    return found == table.end() ? nullptr : found->second;
  }

  Table<DrawCProc> drawC_;
  Table<CompProc> comp_;
  Table<MatProc> mat_;
  Table<ResProc> res_;
  Table<DeckProc> deck_;
  Table<ModProc> mod_;
};

// Every symbol painter, as the DrawC procedure of its name.
void AddPainterProcedures(ProcedureDirectory& directory);
// The diagram model's life-cycle procedures (re-processing, start, delete, create, and the
// type extenders run once per type).
void AddModelProcedures(ProcedureDirectory& directory);
// The procedures of the subsystems built after the main window: the network equations and
// their results (MatPro, ResPro, PhaPro), the EMTP and ATP deck writers (EMTPro, AtpPro),
// and the parameter windows and protection links opened from a click (MouseDw and the
// other slots of relays, current transformers and three-winding transformers). Each of
// those subsystems registers its procedures here; until then their slots stay NoPro.
void AddLaterSubsystemProcedures(ProcedureDirectory& directory);

// The directory of the program: painters, model procedures and the later subsystems'.
ProcedureDirectory ProgramProcedureDirectory();

}  // namespace netprot
