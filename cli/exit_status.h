#pragma once

// The exit statuses that the command-line tools share.

namespace zorven {

constexpr int kDone = 0;          // everything asked was done
constexpr int kFileFailed = 1;    // a file could not be read or written
constexpr int kBadArguments = 2;  // the command line was wrong; nothing was done

}  // namespace zorven
