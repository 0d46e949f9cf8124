#pragma once

#include <stdexcept>
#include <string>

namespace zorven {

// A picture that cannot be decoded or encoded. what() is one line fit to show a user and names the
// problem, for example "BMP: pixel data ends after 1200 of 3000 bytes".
class CodecError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace zorven
