/*
 * Builds each compound's normalised spectrum from its full one, on one background thread when at
 * least 1024 compounds are expected and inline otherwise. Add fills a preallocated list and
 * publishes its length under the mutex every 256 entries; Run builds the published range outside
 * the lock. Finish publishes the rest and waits; destruction without Finish abandons unbuilt
 * entries.
 */
#include "model/NormWorker.h"

#include "model/Normalise.h"

#include <system_error>

namespace pw {

namespace {
constexpr size_t kThreadFrom = 1024; // fewer entries are done inline
constexpr size_t kBatch = 256;       // compounds handed over per wake-up
} // namespace

TNormWorker::TNormWorker(size_t count) {
    if (count < kThreadFrom) return;
    FItems.resize(count);
    try {
        FThread = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        FItems.clear(); // no thread: build inline
    }
}

TNormWorker::~TNormWorker() {
    Stop(true);
}

void TNormWorker::Add(TCompound* compound) {
    // Compounds beyond the count given at construction are built right here.
    if (!FThread.joinable() || FAdded >= FItems.size()) {
        BuildNorm(compound->Full, compound->Norm);
        return;
    }
    // Only slots at or above FPublished are written, so the worker reads its slots without the
    // lock.
    FItems[FAdded++] = compound;
    if (FAdded % kBatch == 0) {
        {
            std::lock_guard<std::mutex> lock(FMutex);
            FPublished = FAdded;
        }
        FWake.notify_one();
    }
}

void TNormWorker::Finish() {
    Stop(false);
}

void TNormWorker::Stop(bool abandon) {
    if (!FThread.joinable()) return;
    {
        std::lock_guard<std::mutex> lock(FMutex);
        // With 1100 added, batches published 1024; the last 76 become visible only here.
        FPublished = FAdded;
        FDone = true;
        FAbandon = abandon;
    }
    FWake.notify_one();
    FThread.join();
}

void TNormWorker::Run() {
    size_t next = 0;
    for (;;) {
        size_t upto;
        {
            std::unique_lock<std::mutex> lock(FMutex);
            FWake.wait(lock, [&] { return FPublished > next || FDone; });
            // Abandoning returns at once, even with published compounds left unbuilt.
            if (FAbandon) return;
            upto = FPublished;
            if (next >= upto && FDone) return;
        }
        for (; next < upto; ++next)
            BuildNorm(FItems[next]->Full, FItems[next]->Norm);
    }
}

} // namespace pw
