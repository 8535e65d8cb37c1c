#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ports.h"

namespace netprot::testing {

// Records every box: a box with only "OK" as a message, any other as a question, answered
// from a script (Yes when the script is empty).
class RecordingDialogs final : public UserDialogs {
 public:
  DialogAnswer ShowBox(BoxKind kind, std::string_view text, DialogButtons buttons) override {
    kinds.emplace_back(std::string(text), kind);
    if (buttons == DialogButtons::Ok) {
      informed.emplace_back(text);
      if (onInform) onInform();
      return DialogAnswer::Ok;
    }
    asked.emplace_back(text);
    askedButtons.push_back(buttons);
    if (answers.empty()) return DialogAnswer::Yes;
    DialogAnswer a = answers.front();
    answers.pop_front();
    return a;
  }

  // The kind of the last box that showed the text; none when no box did.
  std::optional<BoxKind> KindOf(std::string_view text) const {
    for (auto box = kinds.rbegin(); box != kinds.rend(); ++box)
      if (box->first == text) return box->second;
    return std::nullopt;
  }

  std::vector<std::string> informed;
  std::vector<std::string> asked;
  std::vector<std::pair<std::string, BoxKind>> kinds;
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
  void WithdrawButtonMessage(std::string_view caption) override {
    if (messageVisible && messages.back() == caption) messageVisible = false;
  }

  std::vector<bool> busyCalls;
  int repaints = 0;
  std::vector<const TComp*> changed;
  std::vector<std::string> messages;
  bool messageVisible = false;
};

}  // namespace netprot::testing
