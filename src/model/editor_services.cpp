/*
 * Hands the Delete key to the diagram's editor, or returns false untouched when no panel component
 * is set.
 */
#include "model/editor_services.h"

#include "model/diagram.h"

namespace netprot {

bool PassDeleteKeyToDiagram(TCompSet& diagram) {
  if (diagram.Editing().panelComponent == nullptr) return false;
  diagram.Editor().DeleteKey();
  return true;
}

}  // namespace netprot
