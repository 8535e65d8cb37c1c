#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace netprot {

namespace signal_detail {
struct Connection {
  bool connected = true;
};
}  // namespace signal_detail

// A listener's hold on a Signal: the listener is called until the subscription is reset or
// destroyed. It may outlive the signal. Move-only.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<signal_detail::Connection> connection) : connection_(std::move(connection)) {}
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  Subscription(Subscription&& other) noexcept : connection_(std::exchange(other.connection_, {})) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      Reset();
      connection_ = std::exchange(other.connection_, {});
    }
    return *this;
  }
  ~Subscription() { Reset(); }

  void Reset() {
    if (const auto connection = std::exchange(connection_, {}).lock()) connection->connected = false;
  }
  bool Connected() const {
    const auto connection = connection_.lock();
    return connection != nullptr && connection->connected;
  }

 private:
  std::weak_ptr<signal_detail::Connection> connection_;
};

// A change notification: whoever announces the change notifies, whoever shows it
// subscribes, and the announcer never knows who listens. Listeners are called in the order
// they subscribed. A listener may subscribe or unsubscribe others (or itself) while it is
// called: the round in progress calls only the listeners that were there when it began
// and are still subscribed.
template <typename... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  [[nodiscard]] Subscription Subscribe(Listener listener) {
    Prune();
    auto slot = std::make_shared<Slot>();
    slot->listener = std::move(listener);
    slots_.push_back(slot);
    return Subscription(slot);
  }

  void Notify(Args... args) {
    Prune();
    // A copy: the list may change while the listeners run.
    const std::vector<std::shared_ptr<Slot>> round = slots_;
    for (const std::shared_ptr<Slot>& slot : round)
      if (slot->connected) slot->listener(args...);
  }

  // The listeners still subscribed.
  std::size_t ListenerCount() const {
    std::size_t count = 0;
    for (const std::shared_ptr<Slot>& slot : slots_) count += slot->connected ? 1 : 0;
    return count;
  }

 private:
  struct Slot : signal_detail::Connection {
    Listener listener;
  };

  void Prune() {
    std::erase_if(slots_, [](const std::shared_ptr<Slot>& slot) { return !slot->connected; });
  }

  std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace netprot
