#pragma once

#include <functional>
#include <utility>

namespace zv {

// One handler slot of a control. Raising copies the handler before calling it: a handler
// may unload the dialog and with it the control that holds this slot, and the copy keeps
// the running handler alive until it returns.
template <class... Args>
class Event {
  public:
    void connect(std::function<void(Args...)> handler) { handler_ = std::move(handler); }

    void operator()(Args... args) const {
        const std::function<void(Args...)> handler = handler_;
        if (handler) {
            handler(args...);
        }
    }

  private:
    std::function<void(Args...)> handler_;
};

}  // namespace zv
