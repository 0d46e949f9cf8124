#pragma once

#include <functional>

#include "toolkit/platform.h"

namespace zorven {

// Every event handler of ours is entered through a guard: an error escaping the handler is shown
// in a message box and the program goes on. The guard sits at our side of the event dispatch
// because Qt's widget libraries are built without unwinding support for exceptions: one thrown
// through their frames would skip their clean-up.
class HandlerGuard {
 public:
  explicit HandlerGuard(Platform& platform) : platform_(platform) {}

  void Run(const std::function<void()>& handler) noexcept;

  // A functor for QObject::connect that runs (object->*handler)(args...) through Run.
  template <class Object, class... Args>
  auto Slot(Object* object, void (Object::*handler)(Args...)) {
    return [this, object, handler](Args... args) { Run([&] { (object->*handler)(args...); }); };
  }

 private:
  Platform& platform_;
};

}  // namespace zorven
