#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>
#include <functional>

class QWidget;

namespace netprot {

// The notes that a window's "Hint" shows over the main window's diagram (a component type's
// help, the group conditions' help) stand in frameless windows of their own, owned by the
// window that asked for them: the window manager keeps a note in front of that window, which
// itself stays above the main window and would hide a note drawn on the diagram. A note never
// takes the focus. Its places are in the coordinates of the widget it floats over (its host).
inline constexpr Qt::WindowFlags kFrontNoteFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;

// The window the user last pressed a mouse button or a key in, while it is shown: the one
// whose "Hint" asks for a note. The program follows the presses once a note calls
// `FollowAskingWindows`; none before.
void FollowAskingWindows();
QWidget* AskingWindow();

// Shows the note at the bounds over the host, owned by `owner` (by the host's window when
// none is given). The note goes with its owner: when the program hides the owner, the note
// hides too and `gone` (when given) is told, so that whoever keeps the note's state knows.
void ShowFrontNote(QWidget& note, QWidget* owner, const QWidget& host, const QRect& bounds,
                   std::function<void()> gone = {});
// The note's top-left corner over the host, and the move there.
QPoint FrontNotePlace(const QWidget& note, const QWidget& host);
void MoveFrontNote(QWidget& note, const QWidget& host, QPoint place);

}  // namespace netprot
