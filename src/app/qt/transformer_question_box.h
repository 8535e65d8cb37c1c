#pragma once

#include <functional>
#include <optional>
#include <span>

#include "model/ports/transformer_questions.h"

namespace netprot {

class Tpelmoo;

// One of the main window's boxes that ask about a transformer clicked while impedances are
// collected (" select ", " Z0 ? "): its object name, caption, answers and, when it has one,
// what its "help" shows. "help" keeps the question open; "cancel" ends it.
struct TransformerQuestion {
  const char* objectName;
  const char* caption;
  std::span<const TransformerAnswer> answers;
  std::function<void()> help;
};

// Shows the box 8 pixels right of the transformer at its top, in front of the windows of the
// program (the parameter window that opened over the transformer too), and waits for the answer: the value of the
// answer chosen; none when the question is cancelled.
std::optional<int> AskBesideTransformer(Tpelmoo& mainWindow, const TComp& transformer,
                                        const TransformerQuestion& question);

}  // namespace netprot
