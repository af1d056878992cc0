#pragma once

#include <vector>

namespace pw::app {

class TfrLibrary;

// The other frames take the column order and widths of `source`.
void BroadcastColumns(TfrLibrary& source, const std::vector<TfrLibrary*>& frames);

} // namespace pw::app
