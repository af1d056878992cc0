#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace pw {

// Lines ended by CR LF, LF or CR; a line end at the very end of the text starts no further line. The
// next CR and the next LF are looked up with memchr and kept, so every byte is searched at most twice.
class TLineCursor {
public:
    explicit TLineCursor(std::string_view text) : FText(text) {}
    bool Next(std::string_view& line) {
        if (FPos >= FText.size()) return false;
        const size_t cr = NextOf('\r', FNextCr);
        const size_t lf = NextOf('\n', FNextLf);
        const size_t end = std::min(cr, lf);
        line = FText.substr(FPos, end - FPos);
        FPos = end;
        if (FPos < FText.size()) FPos += (end == cr && cr + 1 == lf) ? 2 : 1;
        ++FLine;
        return true;
    }
    bool AtEnd() const { return FPos >= FText.size(); }
    // Bytes consumed so far, line ends included.
    size_t Position() const { return FPos; }
    size_t Size() const { return FText.size(); }
    // 1-based number of the line Next gave last; 0 before the first.
    int64_t Line() const { return FLine; }

private:
    // Position of the next `c` at or after FPos (the text's size when none), from the kept one.
    size_t NextOf(char c, size_t& kept) {
        if (kept != kUnknown && (kept >= FPos)) return kept;
        const void* found = std::memchr(FText.data() + FPos, c, FText.size() - FPos);
        kept = found ? static_cast<size_t>(static_cast<const char*>(found) - FText.data()) : FText.size();
        return kept;
    }
    static constexpr size_t kUnknown = static_cast<size_t>(-1);
    std::string_view FText;
    size_t FPos = 0;
    size_t FNextCr = kUnknown;
    size_t FNextLf = kUnknown;
    int64_t FLine = 0;
};

} // namespace pw
