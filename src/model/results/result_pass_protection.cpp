/*
 * Installs a protection object in the diagram's calculation state for one scope, remembering the
 * pointer it replaces.
 */
#include "model/results/result_pass_protection.h"

#include "model/diagram/diagram.h"

namespace netprot {

HandedResultPass::HandedResultPass(TCompSet& diagram, ResultPassProtection& protection)
    : diagram_(diagram), protection_(protection), before_(diagram.Calculation().resultPassProtection) {
  diagram_.Calculation().resultPassProtection = &protection_;
}

HandedResultPass::~HandedResultPass() {
  ResultPassProtection*& handed = diagram_.Calculation().resultPassProtection;
  // Puts the earlier pointer back only while its own is still installed, so a later replacement is
  // not overwritten.
  if (handed == &protection_) handed = before_;
}

}  // namespace netprot
