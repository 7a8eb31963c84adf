// Whether the program is built with AddressSanitizer, which handles the signals of a fault
// in the program (SIGSEGV and the like) itself, to report the fault. Read by the console's
// signal handling and by its tests.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool sanitizerOwnsFaultSignals = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool sanitizerOwnsFaultSignals = true;
#else
inline constexpr bool sanitizerOwnsFaultSignals = false;
#endif
#else
inline constexpr bool sanitizerOwnsFaultSignals = false;
#endif
