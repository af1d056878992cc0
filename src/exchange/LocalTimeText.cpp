/*
 * Formats a time point as local date and time with milliseconds and the zone offset, keeping the
 * date-time and offset text of the last whole second, so later calls in that same second only
 * append the milliseconds.
 */
#include "exchange/LocalTimeText.h"

#include "exchange/NumberFormat.h"

#include <cstdlib>

namespace pw {

void TLocalTimeText::Append(std::string& out, std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto ms = floor<milliseconds>(time.time_since_epoch()).count();
    // Floor division, so times before the epoch still split into a second and a non-negative
    // millisecond: ms = -1 gives second -1 and milli 999.
    const auto second = static_cast<std::time_t>((ms - ((ms % 1000) + 1000) % 1000) / 1000);
    const int milli = static_cast<int>(((ms % 1000) + 1000) % 1000);
    if (!FValid || second != FSecond) {
        std::tm local{};
        localtime_r(&second, &local);
        FDateTime.clear();
        AppendInt(FDateTime, local.tm_year + 1900, 4);
        FDateTime += '-';
        AppendInt(FDateTime, local.tm_mon + 1, 2);
        FDateTime += '-';
        AppendInt(FDateTime, local.tm_mday, 2);
        FDateTime += 'T';
        AppendInt(FDateTime, local.tm_hour, 2);
        FDateTime += ':';
        AppendInt(FDateTime, local.tm_min, 2);
        FDateTime += ':';
        AppendInt(FDateTime, local.tm_sec, 2);
        const long offset = local.tm_gmtoff;
        FOffset.clear();
        if (offset == 0) {
            FOffset += 'Z';
        } else {
            // tm_gmtoff is seconds east of UTC; -19800 gives 330 minutes, written -05:30.
            const long minutes = std::labs(offset) / 60;
            FOffset += offset > 0 ? '+' : '-';
            AppendInt(FOffset, minutes / 60, 2);
            FOffset += ':';
            AppendInt(FOffset, minutes % 60, 2);
        }
        FSecond = second;
        FValid = true;
    }
    out += FDateTime;
    out += '.';
    AppendInt(out, milli, 3);
    out += FOffset;
}

} // namespace pw
