#pragma once

namespace zorven {

// The maker's web page, named in the link labels and opened by them.
inline constexpr char kWebAddress[] = "www.zorven.example";

}  // namespace zorven
