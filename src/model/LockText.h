#pragma once

#include <string>
#include <string_view>

namespace pw {

// The holder named by the bytes of a lock file, as UTF-8. A byte-order mark (UTF-8, UTF-16 little- or
// big-endian) selects the decoding; unmarked UTF-16 is recognised by its zero bytes; other unmarked bytes
// are taken as UTF-8 when they form it and as 8-bit Windows text otherwise. Control characters other than
// tab and line breaks are shown by their visible symbols (U+2400...), so that a zero byte cannot cut the
// holder short. Nothing is trimmed.
std::string DecodeLockText(std::string_view bytes);

// The holder shown for a lock file that is not a regular file (a folder, a pipe, a link to a device).
inline constexpr const char* kUnknownLockHolder = "an unknown holder (lock.txt is not a file)";
// The holder shown for a library folder that is missing while a save replaces it.
inline constexpr const char* kSaveInProgressHolder = "a save in progress";

} // namespace pw
