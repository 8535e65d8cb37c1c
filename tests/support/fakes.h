#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/ports.h"

namespace netprot::testing {

// Records every question and answers from a script (Yes when the script is empty).
class RecordingDialogs final : public UserDialogs {
 public:
  void Inform(std::string_view text) override {
    informed.emplace_back(text);
    if (onInform) onInform();
  }
  DialogAnswer Confirm(std::string_view text, DialogButtons buttons) override {
    asked.emplace_back(text);
    askedButtons.push_back(buttons);
    if (answers.empty()) return DialogAnswer::Yes;
    DialogAnswer a = answers.front();
    answers.pop_front();
    return a;
  }

  std::vector<std::string> informed;
  std::vector<std::string> asked;
  std::vector<DialogButtons> askedButtons;
  std::deque<DialogAnswer> answers;
  // Told while a message shows, to look at what is on show behind it.
  std::function<void()> onInform;
};

class RecordingHost final : public DiagramHost {
 public:
  void SetBusyCursor(bool busy) override { busyCalls.push_back(busy); }
  void Repaint() override { ++repaints; }
  void ComponentChanged(const TComp* component) override { changed.push_back(component); }
  void ShowButtonMessage(std::string_view caption) override {
    messages.emplace_back(caption);
    messageVisible = true;
  }
  void HideButtonMessage() override { messageVisible = false; }

  std::vector<bool> busyCalls;
  int repaints = 0;
  std::vector<const TComp*> changed;
  std::vector<std::string> messages;
  bool messageVisible = false;
};

}  // namespace netprot::testing
