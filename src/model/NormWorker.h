#pragma once

#include "model/Compound.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

namespace pw {

// Builds the normalised spectra of a load's compounds on a second thread while the main thread goes on
// reading entries: copying and scaling 50 million peaks is a third of a large library's load and needs
// nothing but each compound's Full. Small loads, or a system that refuses the thread, build inline.
class TNormWorker {
public:
    explicit TNormWorker(size_t count);
    // Without Finish (an error ended the load) the compounds not yet done are left as they are.
    ~TNormWorker();
    TNormWorker(const TNormWorker&) = delete;
    TNormWorker& operator=(const TNormWorker&) = delete;

    // Hands over a compound whose Full is complete; its Norm belongs to the worker until Finish.
    void Add(TCompound* compound);
    // Returns when every compound added has its Norm.
    void Finish();

private:
    void Run();
    void Stop(bool abandon);

    std::vector<TCompound*> FItems;
    size_t FAdded = 0;
    std::mutex FMutex;
    std::condition_variable FWake;
    size_t FPublished = 0; // guarded by FMutex
    bool FDone = false;    // guarded by FMutex
    bool FAbandon = false; // guarded by FMutex
    std::thread FThread;
};

} // namespace pw
