#pragma once

#include <QObject>

#include <functional>

class QEvent;
class QLineEdit;

namespace netprot {

// Hands the events of the objects it watches to a function of the main window.
class EventHook final : public QObject {
 public:
  using Handler = std::function<bool(QObject*, QEvent*)>;
  EventHook(QObject* parent, Handler handler) : QObject(parent), handler_(std::move(handler)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override { return handler_(watched, event); }

 private:
  Handler handler_;
};

// Sizes the edit to its text: the text's width + 32 (at least 32) by its height on white;
// an empty edit is 16 high on light grey and as wide as its hint, so the hint stays readable.
void LayoutNetTitle(QLineEdit& edit);

}  // namespace netprot
