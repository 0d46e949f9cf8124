#include "toolkit/handler_guard.h"

#include <exception>

namespace zorven {

void HandlerGuard::Run(const std::function<void()>& handler) noexcept {
  QString message;
  try {
    handler();
    return;
  } catch (const std::exception& error) {
    message = QString::fromUtf8(error.what());
  } catch (...) {
    message = QStringLiteral("An unknown error occurred.");
  }
  // Showing the message may itself fail (no memory left); the program still goes on.
  try {
    platform_.ShowMessage(nullptr, message);
  } catch (...) {
  }
}

}  // namespace zorven
