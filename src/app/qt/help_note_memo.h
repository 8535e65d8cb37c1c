#pragma once

#include <QPlainTextEdit>

#include "platform/geometry.h"
#include "platform/signal.h"

namespace netprot {

struct HelpNote;
class TCompSet;
class Telcomp;

// The help note of a component type, over the diagram (its host) where a "Hint" button asks
// for it, in front of the window whose button that was and hidden with it: a read-only memo
// that a press in its close corner hides and the left button drags (the type's rules). It
// never takes the keyboard, so an open edit goes on while it is shown.
class HelpNoteMemo final : public QPlainTextEdit {
 public:
  HelpNoteMemo(TCompSet& diagram, QWidget* host);

  // Hides the memo when it shows that note.
  void HideNote(const HelpNote& note);

  // The button was released on the note: whoever had the keys gets them back.
  Signal<> released;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Shown at the place asked for, at the size asked for or larger as its text needs.
  void ShowNote(const HelpNote& note, const Rect& bounds);
  // The size asked for, grown to hold every line of the note whole.
  QSize FittingSize(const Rect& bounds, const HelpNote& note) const;
  // The type whose note is on show, looked up afresh: none once the palette is gone.
  Telcomp* NoteType() const;

  TCompSet& diagram_;
  QWidget& host_;
  const HelpNote* note_ = nullptr;
  Subscription requested_;
  Subscription hidden_;
};

}  // namespace netprot
