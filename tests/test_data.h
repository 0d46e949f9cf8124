#pragma once

// The test pictures under tests/data, found through the path CMake compiles in.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorven::test_support {

inline std::string TestDataPath(const std::string& relative) {
  return std::string(ZORVEN_TEST_DATA_DIR) + "/" + relative;
}

inline std::vector<std::uint8_t> ReadTestFile(const std::string& relative) {
  std::ifstream in(TestDataPath(relative), std::ios::binary);
  if (!in) throw std::runtime_error("missing test file " + relative);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace zorven::test_support
