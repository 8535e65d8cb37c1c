/*
 * Collects the procedures that belong to palette images and copies them into a type's slots when
 * asked. Procedures arrive in two ways: directly through `Register`, or by name, where `Expect`
 * announces a slot waiting for a name and `Provide` later delivers the procedure. `Expect` has to
 * run before `Provide`, because a name nobody waits for is refused. `Fill` then applies the
 * registrations first and the named procedures after them, and `Handler` wraps a copy of the table
 * for the palette. `Unresolved` and `Conflicts` report names still waiting and slots with more
 * than one giver.
 */
#include "model/types/procedure_table.h"

#include <algorithm>
#include <type_traits>

#include "model/types/type_catalogue.h"

namespace netprot {

namespace {

// `Conflicts` walks this list, so a slot left out of it would not be checked.
constexpr ProcedureSlot kAllSlots[] = {ProcedureSlot::DrawC,   ProcedureSlot::RePro,  ProcedureSlot::StrtPro,
                                       ProcedureSlot::MouseDw, ProcedureSlot::DelPro, ProcedureSlot::MatPro,
                                       ProcedureSlot::ResPro,  ProcedureSlot::PhaPro, ProcedureSlot::EMTPro,
                                       ProcedureSlot::AtpPro,  ProcedureSlot::CrePro, ProcedureSlot::ModPro};

// An image outside the catalogue gives an empty type name, and matching then has just the image
// name to go by.
std::string_view TypeNameOf(std::string_view imageName) {
  const PaletteEntry* entry = FindPaletteEntry(imageName);
  return entry != nullptr ? entry->typeName : std::string_view{};
}

// A null procedure leaves the slot as it is. This lets several registrations each fill a part of
// the same table without wiping out one another's work.
template <typename Proc>
void Store(Proc& slot, Proc proc) {
  if (proc != nullptr) slot = proc;
}

void Store(TypeProcedureTable& slots, const SlotProcedures& p) {
  Store(slots.DrawC, p.DrawC);
  Store(slots.RePro, p.RePro);
  Store(slots.StrtPro, p.StrtPro);
  Store(slots.MouseDw, p.MouseDw);
  Store(slots.DelPro, p.DelPro);
  Store(slots.MatPro, p.MatPro);
  Store(slots.ResPro, p.ResPro);
  Store(slots.PhaPro, p.PhaPro);
  Store(slots.EMTPro, p.EMTPro);
  Store(slots.AtpPro, p.AtpPro);
  Store(slots.CrePro, p.CrePro);
  Store(slots.ModPro, p.ModPro);
}

// Mirrors the slot-by-slot `Store` above: a slot counts as given exactly when `Store` would write
// it.
bool Gives(const SlotProcedures& p, ProcedureSlot slot) {
  switch (slot) {
    case ProcedureSlot::DrawC:
      return p.DrawC != nullptr;
    case ProcedureSlot::RePro:
      return p.RePro != nullptr;
    case ProcedureSlot::StrtPro:
      return p.StrtPro != nullptr;
    case ProcedureSlot::MouseDw:
      return p.MouseDw != nullptr;
    case ProcedureSlot::DelPro:
      return p.DelPro != nullptr;
    case ProcedureSlot::MatPro:
      return p.MatPro != nullptr;
    case ProcedureSlot::ResPro:
      return p.ResPro != nullptr;
    case ProcedureSlot::PhaPro:
      return p.PhaPro != nullptr;
    case ProcedureSlot::EMTPro:
      return p.EMTPro != nullptr;
    case ProcedureSlot::AtpPro:
      return p.AtpPro != nullptr;
    case ProcedureSlot::CrePro:
      return p.CrePro != nullptr;
    case ProcedureSlot::ModPro:
      return p.ModPro != nullptr;
  }
  return false;
}

// Both slots take the same signature, so one deck procedure provided under a name can serve
// either.
bool IsDeckSlot(ProcedureSlot slot) { return slot == ProcedureSlot::EMTPro || slot == ProcedureSlot::AtpPro; }

// The procedure a pending slot receives from what was provided under its name; none when
// nothing of the slot's signature was.
template <typename Provided>
void StoreProvided(TypeProcedureTable& slots, ProcedureSlot slot, const Provided& p) {
  // Six slots share `p.comp`, two share `p.deck`, and the other four have a member of their own. A
  // null member stores nothing, so a name provided with the wrong signature leaves the slot
  // untouched.
  switch (slot) {
    case ProcedureSlot::DrawC:
      Store(slots.DrawC, p.drawC);
      break;
    case ProcedureSlot::RePro:
      Store(slots.RePro, p.comp);
      break;
    case ProcedureSlot::StrtPro:
      Store(slots.StrtPro, p.comp);
      break;
    case ProcedureSlot::MouseDw:
      Store(slots.MouseDw, p.comp);
      break;
    case ProcedureSlot::DelPro:
      Store(slots.DelPro, p.comp);
      break;
    case ProcedureSlot::MatPro:
      Store(slots.MatPro, p.mat);
      break;
    case ProcedureSlot::ResPro:
      Store(slots.ResPro, p.res);
      break;
    case ProcedureSlot::PhaPro:
      Store(slots.PhaPro, p.comp);
      break;
    case ProcedureSlot::EMTPro:
      Store(slots.EMTPro, p.deck);
      break;
    case ProcedureSlot::AtpPro:
      Store(slots.AtpPro, p.deck);
      break;
    case ProcedureSlot::CrePro:
      Store(slots.CrePro, p.comp);
      break;
    case ProcedureSlot::ModPro:
      Store(slots.ModPro, p.mod);
      break;
  }
}

// Whether a procedure of this signature can fill the slot.
template <typename Proc>
bool Fits(ProcedureSlot slot) {
  // Has to agree with `StoreProvided`, which picks the member for a slot. The `CompProc` case
  // works by exclusion, so a slot added with another signature would be taken for a `CompProc`
  // slot until it is excluded here.
  if constexpr (std::is_same_v<Proc, DrawCProc>) return slot == ProcedureSlot::DrawC;
  if constexpr (std::is_same_v<Proc, MatProc>) return slot == ProcedureSlot::MatPro;
  if constexpr (std::is_same_v<Proc, ResProc>) return slot == ProcedureSlot::ResPro;
  if constexpr (std::is_same_v<Proc, DeckProc>) return IsDeckSlot(slot);
  if constexpr (std::is_same_v<Proc, ModProc>) return slot == ProcedureSlot::ModPro;
  if constexpr (std::is_same_v<Proc, CompProc>)
    return slot != ProcedureSlot::DrawC && slot != ProcedureSlot::MatPro && slot != ProcedureSlot::ResPro &&
           slot != ProcedureSlot::ModPro && !IsDeckSlot(slot);
  return false;
}

}  // namespace

std::string_view ProcedureSlotName(ProcedureSlot slot) {
  // Indexed by the enumerator's value, so the names must stand in the order of `ProcedureSlot`.
  static constexpr std::string_view kNames[kProcedureSlotCount] = {"DrawC",  "RePro",  "StrtPro", "MouseDw",
                                                                   "DelPro", "MatPro", "ResPro",  "PhaPro",
                                                                   "EMTPro", "AtpPro", "CrePro",  "ModPro"};
  return kNames[static_cast<std::size_t>(slot)];
}

// Appends without looking for duplicates. The order counts: where two registrations give the same
// slot of an image, `Fill` lets the later one win.
void ProcedureTable::Register(std::span<const ProcedureRegistration> registrations) {
  registrations_.insert(registrations_.end(), registrations.begin(), registrations.end());
}

void ProcedureTable::Expect(std::span<const PendingProcedure> pending) {
  pending_.insert(pending_.end(), pending.begin(), pending.end());
}

// Keeps a procedure when some pending entry has this name and a slot that takes its signature;
// otherwise, or for null, it returns false and stores nothing.
template <typename Proc>
bool ProcedureTable::Keep(std::string_view name, Proc proc) {
  const bool awaited = std::any_of(pending_.begin(), pending_.end(),
                                   [&](const PendingProcedure& p) { return p.name == name && Fits<Proc>(p.slot); });
  if (!awaited || proc == nullptr) return false;
  // One name can hold a procedure of each signature side by side. Providing the same signature
  // again replaces the earlier procedure.
  Provided& provided = provided_[std::string(name)];
  if constexpr (std::is_same_v<Proc, DrawCProc>) provided.drawC = proc;
  if constexpr (std::is_same_v<Proc, CompProc>) provided.comp = proc;
  if constexpr (std::is_same_v<Proc, MatProc>) provided.mat = proc;
  if constexpr (std::is_same_v<Proc, ResProc>) provided.res = proc;
  if constexpr (std::is_same_v<Proc, DeckProc>) provided.deck = proc;
  if constexpr (std::is_same_v<Proc, ModProc>) provided.mod = proc;
  return true;
}

// The overload chosen fixes `Proc`, and with it both the slots that `Fits` accepts and the member
// written.
bool ProcedureTable::Provide(std::string_view name, DrawCProc proc) { return Keep(name, proc); }
bool ProcedureTable::Provide(std::string_view name, CompProc proc) { return Keep(name, proc); }
bool ProcedureTable::Provide(std::string_view name, MatProc proc) { return Keep(name, proc); }
bool ProcedureTable::Provide(std::string_view name, ResProc proc) { return Keep(name, proc); }
bool ProcedureTable::Provide(std::string_view name, DeckProc proc) { return Keep(name, proc); }
bool ProcedureTable::Provide(std::string_view name, ModProc proc) { return Keep(name, proc); }

// Slots that nothing covers keep what the caller had in them. The result tells whether the image
// was covered, not whether a slot was written: a pending entry still without its procedure also
// gives true.
bool ProcedureTable::Fill(std::string_view imageName, TypeProcedureTable& slots) const {
  const std::string_view typeName = TypeNameOf(imageName);
  bool covered = false;
  for (const ProcedureRegistration& r : registrations_) {
    if (!r.images.Covers(imageName, typeName)) continue;
    Store(slots, r.procedures);
    covered = true;
  }
  // Runs after the registrations, so a provided procedure replaces a registered one in the same
  // slot. If A is registered for `RePro` and B is provided for it by name, the slot ends with B;
  // until B is provided it holds A.
  for (const PendingProcedure& p : pending_) {
    if (!p.images.Covers(imageName, typeName)) continue;
    covered = true;
    const auto provided = provided_.find(p.name);
    if (provided != provided_.end()) StoreProvided(slots, p.slot, provided->second);
  }
  return covered;
}

PaletteClickHandler ProcedureTable::Handler() const {
  // The lambda owns a copy, so it does not depend on this table's lifetime. It also does not see
  // what is registered, expected or provided later, so the handler should be taken once the table
  // is complete.
  return [table = *this](const PaletteImage& image, TypeProcedureTable& slots) { table.Fill(image.name, slots); };
}

// Gives the first match in the order of `Expect`, whether or not its procedure has been provided,
// and an empty name when no entry matches.
std::string_view ProcedureTable::PendingName(std::string_view imageName, ProcedureSlot slot) const {
  const std::string_view typeName = TypeNameOf(imageName);
  for (const PendingProcedure& p : pending_)
    if (p.slot == slot && p.images.Covers(imageName, typeName)) return p.name;
  return {};
}

bool ProcedureTable::Resolved(const PendingProcedure& pending) const {
  const auto provided = provided_.find(pending.name);
  if (provided == provided_.end()) return false;
  // Stores into an empty table and looks for a change, so the answer follows the same signature
  // rules as `Fill`. A name known just as a `CompProc` is resolved for `RePro` but not for
  // `MatPro`.
  TypeProcedureTable probe;
  StoreProvided(probe, pending.slot, provided->second);
  return !(probe == TypeProcedureTable{});
}

std::vector<std::string> ProcedureTable::Unresolved() const {
  std::vector<std::string> names;
  for (const PendingProcedure& p : pending_) {
    // A name waiting in several slots is listed once, at its first unresolved place, even if its
    // other slots are resolved.
    if (Resolved(p) || std::find(names.begin(), names.end(), p.name) != names.end()) continue;
    names.emplace_back(p.name);
  }
  return names;
}

// Checks the images of the catalogue slot by slot, so an overlap on an image outside it is not
// reported.
std::vector<std::string> ProcedureTable::Conflicts() const {
  std::vector<std::string> conflicts;
  for (const PaletteEntry& entry : PaletteCatalogue()) {
    for (ProcedureSlot slot : kAllSlots) {
      // Pending entries count even before their procedure is provided, so a clash shows up early.
      // Three givers still make a single line, the image name and the slot name with a space
      // between.
      int givers = 0;
      for (const ProcedureRegistration& r : registrations_)
        if (r.images.Covers(entry.imageName, entry.typeName) && Gives(r.procedures, slot)) ++givers;
      for (const PendingProcedure& p : pending_)
        if (p.slot == slot && p.images.Covers(entry.imageName, entry.typeName)) ++givers;
      if (givers > 1) conflicts.push_back(std::string(entry.imageName) + ' ' + std::string(ProcedureSlotName(slot)));
    }
  }
  return conflicts;
}

}  // namespace netprot
