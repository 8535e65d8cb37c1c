#pragma once

#include <QFrame>
#include <QWidget>
#include <functional>

#include "params/base_edits.h"
#include "platform/grab_drag.h"

class QLineEdit;
class QPushButton;

namespace netprot {

// The base edits of the feeder and line windows ("MVA", "kV", "Z base =") and, apart, the
// update panel a base change opens. The owner's rules act; this only shows and wires.
class BaseEditsPanel final : public QWidget {
  Q_OBJECT

 public:
  struct Actions {
    std::function<void()> enter;
    std::function<void(BaseEdits::Edit, const std::string&, int keyCode)> edit;
    std::function<void()> keepPerUnit;  // the physical values follow
    std::function<void()> keepPhysical;
    std::function<void()> cancel;
  };
  // The actions of a window whose rules name them as the parameter windows do.
  template <class Window>
  static Actions ActionsOf(Window& window) {
    return {.enter = [&window] { window.EnterBase(); },
            .edit = [&window](BaseEdits::Edit edit, const std::string& text,
                              int keyCode) { window.EditBase(edit, text, keyCode); },
            .keepPerUnit = [&window] { window.KeepPerUnitValues(); },
            .keepPhysical = [&window] { window.KeepPhysicalValues(); },
            .cancel = [&window] { window.CancelBaseChange(); }};
  }
  // `ohmCaption`: the caption of the button whose values follow the per-unit ones.
  BaseEditsPanel(const BaseEdits& bases, Actions actions, const char* ohmCaption, QWidget* parent);
  // The update panel: over the window's controls at its top left corner while a base
  // change waits, where the user drags it.
  QFrame* UpdatePanel() const { return update_; }
  void Refresh();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const BaseEdits& bases_;
  Actions actions_;
  QLineEdit* mva_ = nullptr;
  QLineEdit* kv_ = nullptr;
  QLineEdit* z_ = nullptr;
  QFrame* update_ = nullptr;
  QPushButton* perUnit_ = nullptr;
  QPushButton* ohms_ = nullptr;
  GrabDrag drag_;
  int keyCode_ = 0;  // the key that changes the text of a base edit; 0 for none
};

}  // namespace netprot
