#pragma once

#include "model/Compound.h"
#include "platform/Callbacks.h"

#include <chrono>
#include <functional>
#include <string>

namespace pw {

// Item indexes of the export option "Retention Index field"; any other value writes no retention value.
enum TRetentionIndexField : int {
    riUserIndex = 0,
    riRetentionIndex = 1,
    riBoilingPoint = 2,
    riMeltingPoint = 3,
    riRetentionTime = 4,
    riNone = -1,
};

using ClockFn = std::function<std::chrono::system_clock::time_point()>;

struct TExportOptions {
    int RetentionIndexField = riRetentionIndex;
    // Separator of the notations that follow the user's locale (the CID retention value).
    char DecimalSeparator = '.';
    ProgressFn Progress;
    // The clock of the XML "LastEditDateTime"; the system clock when unset.
    ClockFn Clock;
};

// The value that the option selects as retention index, keeping the precision it is stored with.
struct TRetentionValue {
    bool Present = false;
    bool Single = false; // a 32-bit field: boiling or melting point
    double Value = 0;
};

TRetentionValue SelectedRetentionValue(const TCompound& compound, int retentionIndexField);

// Appends the selected value in fixed notation; nothing when the option selects none.
void AppendRetentionValue(std::string& out, const TRetentionValue& value, int decimals,
                          char decimalSep = '.');

} // namespace pw
