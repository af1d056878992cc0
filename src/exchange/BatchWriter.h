#pragma once

#include <cstddef>
#include <string>

namespace pw {

// Collects many short pieces (peak groups, pair lines) in a fixed local buffer and appends them to a
// text in large pieces: one string append per batch instead of one per number.
class TBatchWriter {
public:
    static constexpr size_t kCapacity = 16 * 1024;

    explicit TBatchWriter(std::string& out) : FOut(out), FEnd(FBuffer) {}
    TBatchWriter(const TBatchWriter&) = delete;
    TBatchWriter& operator=(const TBatchWriter&) = delete;

    // Where to write a piece of at most `size` characters (size <= kCapacity); then Commit its end.
    char* Room(size_t size) {
        if (static_cast<size_t>(FBuffer + kCapacity - FEnd) < size) Flush();
        return FEnd;
    }
    void Commit(char* end) { FEnd = end; }
    // Appends what was collected; call before the text is used.
    void Flush() {
        FOut.append(FBuffer, FEnd);
        FEnd = FBuffer;
    }

private:
    std::string& FOut;
    char FBuffer[kCapacity];
    char* FEnd;
};

} // namespace pw
