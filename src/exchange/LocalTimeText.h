#pragma once

#include <chrono>
#include <ctime>
#include <string>

namespace pw {

// Local date and time as 2024-05-01T14:03:22.123+02:00 ("Z" when the zone is UTC). Keeps the text of the
// last second it formatted, so writing many entries in one second asks the time zone only once.
class TLocalTimeText {
public:
    void Append(std::string& out, std::chrono::system_clock::time_point time);

private:
    std::time_t FSecond = 0;
    bool FValid = false;
    std::string FDateTime; // up to the seconds
    std::string FOffset;
};

} // namespace pw
