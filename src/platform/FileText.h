#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pw {

// A whole file read into memory that a reader going through it once can give back to the system page by
// page: a large import then never holds the whole text beside what it made of it.
class TFileText {
public:
    // FileError naming the file when it cannot be opened or read.
    explicit TFileText(const std::string& path);
    ~TFileText();
    TFileText(const TFileText&) = delete;
    TFileText& operator=(const TFileText&) = delete;

    std::string_view Text() const { return {FData, FSize}; }
    // Returns the memory of the whole pages before `offset`; the text there must not be read again.
    void ReleaseBefore(size_t offset);
    // Returns all of it.
    void Release();

private:
    char* FData = nullptr;
    size_t FSize = 0;
    size_t FMapped = 0;
    size_t FReleased = 0;
};

} // namespace pw
