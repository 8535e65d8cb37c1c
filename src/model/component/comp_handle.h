#pragma once

namespace netprot {

class TComp;

// A placed component as the diagram's lists, the links between components and every
// procedure argument refer to it. Non-owning: the diagram owns its components.
using CompHandle = TComp*;

}  // namespace netprot
