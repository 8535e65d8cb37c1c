#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/palette/palette.h"
#include "model/types/type_procedures.h"

namespace netprot {

// The twelve procedure slots of a type, in slot order.
enum class ProcedureSlot {
  DrawC,
  RePro,
  StrtPro,
  MouseDw,
  DelPro,
  MatPro,
  ResPro,
  PhaPro,
  EMTPro,
  AtpPro,
  CrePro,
  ModPro,
};
inline constexpr int kProcedureSlotCount = 12;
std::string_view ProcedureSlotName(ProcedureSlot slot);

// The procedures one registration gives; a slot left null is not given. Written with
// designated initializers: `{.MatPro = Entry<CapMat>, .ResPro = Entry<CapRes>}`.
struct SlotProcedures {
  DrawCProc DrawC = nullptr;
  CompProc RePro = nullptr;
  CompProc StrtPro = nullptr;
  CompProc MouseDw = nullptr;
  CompProc DelPro = nullptr;
  MatProc MatPro = nullptr;
  ResProc ResPro = nullptr;
  CompProc PhaPro = nullptr;
  DeckProc EMTPro = nullptr;
  DeckProc AtpPro = nullptr;
  CompProc CrePro = nullptr;
  ModProc ModPro = nullptr;
};

// The palette images a registration covers: every image of a type name, or one image.
struct ImageSelector {
  std::string_view typeName;
  std::string_view image;

  bool Covers(std::string_view imageName, std::string_view imageTypeName) const {
    return image.empty() ? typeName == imageTypeName : image == imageName;
  }
};
constexpr ImageSelector ForType(std::string_view typeName) { return {typeName, {}}; }
constexpr ImageSelector ForImage(std::string_view image) { return {{}, image}; }

// A type's procedures as the source file that holds their bodies registers them.
struct ProcedureRegistration {
  ImageSelector images;
  SlotProcedures procedures;
};

// A procedure of a subsystem not built yet: its name and the slot of the images it is
// bound to. The subsystem provides it under that name (`ProcedureTable::Provide`).
struct PendingProcedure {
  ImageSelector images;
  ProcedureSlot slot;
  std::string_view name;
};

// The procedures of the palette images: what each type's source files register, and the
// procedures still to come, bound by name. The palette scan fills every new type's slots
// from it; a slot nothing fills stays NoPro.
class ProcedureTable {
 public:
  void Register(std::span<const ProcedureRegistration> registrations);
  void Expect(std::span<const PendingProcedure> pending);

  // A procedure of a later subsystem under its pending name. False, and nothing kept,
  // when no pending slot of that signature waits for the name.
  bool Provide(std::string_view name, DrawCProc proc);
  bool Provide(std::string_view name, CompProc proc);
  bool Provide(std::string_view name, MatProc proc);
  bool Provide(std::string_view name, ResProc proc);
  bool Provide(std::string_view name, DeckProc proc);
  bool Provide(std::string_view name, ModProc proc);

  // Stores the procedures the table has for the image into the slots and leaves the
  // others as they are. False when nothing in the table covers the image.
  bool Fill(std::string_view imageName, TypeProcedureTable& slots) const;
  // The palette scan's handler: fills each entry's slots from a copy of the table.
  PaletteClickHandler Handler() const;

  // The name a pending slot of the image waits for; empty when none does.
  std::string_view PendingName(std::string_view imageName, ProcedureSlot slot) const;
  // The pending names nothing has provided yet, once each, in table order.
  std::vector<std::string> Unresolved() const;
  // "image slot" for every slot of a catalogue image that two entries of the table fill.
  std::vector<std::string> Conflicts() const;

 private:
  struct Provided {
    DrawCProc drawC = nullptr;
    CompProc comp = nullptr;
    MatProc mat = nullptr;
    ResProc res = nullptr;
    DeckProc deck = nullptr;
    ModProc mod = nullptr;
  };
  template <typename Proc>
  bool Keep(std::string_view name, Proc proc);
  bool Resolved(const PendingProcedure& pending) const;

  std::vector<ProcedureRegistration> registrations_;
  std::vector<PendingProcedure> pending_;
  std::map<std::string, Provided, std::less<>> provided_;
};

}  // namespace netprot
