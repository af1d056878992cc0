#include "app/window/ProgressCounter.h"

#include <cmath>

namespace pw::app {

namespace {

QString ProgressText(int64_t position, int64_t limit) {
    return QStringLiteral(" %1 of %2").arg(position).arg(limit);
}

// Position / 100 rounded to the nearest integer, halves to the even one, times 100.
int64_t RoundToHundreds(int64_t position) {
    const int64_t quotient = position / 100;
    const int64_t remainder = position % 100;
    int64_t rounded = quotient;
    if (remainder > 50 || (remainder == 50 && quotient % 2 != 0))
        ++rounded;
    else if (remainder < -50 || (remainder == -50 && quotient % 2 != 0))
        --rounded;
    return rounded * 100;
}

} // namespace

std::optional<QString> TProgressCounter::Report(int64_t Position, int64_t Limit, bool done) {
    if (done) return ProgressText(Position, Limit);
    // Wraps like the 32-bit counter it stands for instead of overflowing.
    FProgressCount = static_cast<int32_t>(static_cast<uint32_t>(FProgressCount) + 1u);
    if (FProgressCount % 100 != 0) return std::nullopt;
    return ProgressText(RoundToHundreds(Position), Limit);
}

} // namespace pw::app
