#pragma once

// Texts shown by more than one part of the program.

namespace zorven {

inline constexpr char kApplicationTitle[] = "ZORVEN";
inline constexpr char kControlCaption[] = "ZORVEN V1";
inline constexpr char kBusyCaption[] = "PROCESSING >>>";

// The Try Again button's caption at start, and after every reset or offer.
inline constexpr char kTryAgainStartCaption[] = "Not satisfied ? Move 'DEPTH' and try again...";
inline constexpr char kTryAgainOfferCaption[] = "Not satisfied ? Move \"DEPTH\" and try again...";
inline constexpr char kTryAgainArmedCaption[] = "TRY AGAIN";

}  // namespace zorven
