#pragma once

// The reason a command-line tool gives when the work on one file fails.

#include <exception>
#include <new>
#include <string>

namespace zorven {

// The error's own text, except for memory running out (std::bad_alloc, which every allocation
// path of ours throws then), whose text would tell a user nothing.
inline std::string FailureReason(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return "not enough memory for it";
  return error.what();
}

}  // namespace zorven
