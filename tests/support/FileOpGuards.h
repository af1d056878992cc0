#pragma once

#include "platform/FileOps.h"
#include "platform/OutputFile.h"

#include <utility>

namespace pw::test {

// A hook on every file operation for the life of the guard.
struct HookGuard {
    explicit HookGuard(FileOpHook hook) { SetFileOpHook(std::move(hook)); }
    ~HookGuard() { SetFileOpHook(nullptr); }
};

// Folders exchanged in one step, or not, for the life of the guard; in one step again after it.
struct ExchangeGuard {
    explicit ExchangeGuard(bool enabled) { UseFolderExchange(enabled); }
    ~ExchangeGuard() { UseFolderExchange(true); }
};

} // namespace pw::test
