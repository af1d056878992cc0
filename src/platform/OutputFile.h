#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

// Tests make a file operation fail by throwing from this hook; it is called before every file write,
// close, rename, copy and delete that the core makes. Unset in the program.
using FileOpHook = std::function<void(const char* operation, const std::string& path)>;
void SetFileOpHook(FileOpHook hook);
void CallFileOpHook(const char* operation, const std::string& path);

// A file written through a buffer. Errors (cannot create, disk full, ...) are FileError naming the file;
// what was written before an error stays in the file.
class TOutputFile {
public:
    explicit TOutputFile(std::string path, size_t bufferSize = 1 << 20);
    ~TOutputFile(); // closes without reporting errors: call Close to know the file is complete
    TOutputFile(const TOutputFile&) = delete;
    TOutputFile& operator=(const TOutputFile&) = delete;

    void Write(const void* data, size_t size);
    void Write(std::string_view text) { Write(text.data(), text.size()); }
    // Rewrites bytes already written (for example a header filled in at the end); flushes first and
    // leaves Position unchanged. The range must lie within what was written.
    void WriteAt(uint64_t offset, const void* data, size_t size);
    void Put(char c) {
        if (FBuffer.size() == FBuffer.capacity()) Flush();
        FBuffer.push_back(static_cast<uint8_t>(c));
    }
    // Bytes written so far, buffered ones included.
    uint64_t Position() const { return FWritten + FBuffer.size(); }
    void Flush();
    void Close();
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
    int FFd = -1;
    std::vector<uint8_t> FBuffer;
    uint64_t FWritten = 0;
    uint64_t FWritebackFrom = 0; // bytes before this are on their way to the disk
    void StartWriteback();
};

} // namespace pw
