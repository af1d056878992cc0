#pragma once

#include <string>
#include <sys/types.h>

namespace pw::test {

// Another process that holds a file open for as long as this object lives, as a second program would.
class TFileHolder {
public:
    enum class THold { Open, Flock, RecordLock };

    // Returns once the other process has the file open (and locked, as asked).
    TFileHolder(const std::string& path, THold how = THold::Open);
    ~TFileHolder();
    TFileHolder(const TFileHolder&) = delete;
    TFileHolder& operator=(const TFileHolder&) = delete;

    // Whether the other process could open (and lock) the file.
    bool Holding() const { return FHolding; }
    // Lets the file go and waits for the other process to end.
    void Release();

private:
    pid_t FPid = -1;
    int FRelease = -1;
    bool FHolding = false;
};

} // namespace pw::test
