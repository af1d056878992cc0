#include "model/Lib.h"

#include "platform/Cp1252.h"
#include "platform/Error.h"
#include "platform/FileOps.h"
#include "platform/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {

namespace {

const char* const kLockFile = "lock.txt";

bool IsValidUtf8(const std::string& text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80           ? 1
                        : (lead >> 5) == 0x6  ? 2
                        : (lead >> 4) == 0xE  ? 3
                        : (lead >> 3) == 0x1E ? 4
                                              : 0;
        if (length == 0 || i + length > text.size() || (length == 2 && lead < 0xC2)) return false;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string Utf16ToUtf8(const std::string& bytes, size_t start, bool bigEndian) {
    std::string out;
    auto unit = [&](size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8) | b : (b << 8) | a;
    };
    for (size_t i = start; i + 1 < bytes.size(); i += 2) {
        char32_t code = unit(i);
        if (code >= 0xD800 && code <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD; // a lone surrogate
        AppendUtf8(out, code);
    }
    return out;
}

// Identities are kept as UTF-8. Our own lock files are UTF-8 without a byte-order mark, so bytes that
// form valid UTF-8 are taken as such; other unmarked bytes are 8-bit Windows text.
std::string DecodeLockText(const std::string& bytes) {
    auto startsWith = [&](std::string_view mark) { return bytes.compare(0, mark.size(), mark) == 0; };
    if (startsWith("\xEF\xBB\xBF")) return bytes.substr(3);
    if (startsWith("\xFF\xFE")) return Utf16ToUtf8(bytes, 2, false);
    if (startsWith("\xFE\xFF")) return Utf16ToUtf8(bytes, 2, true);
    if (IsValidUtf8(bytes)) return bytes;
    return Cp1252ToUtf8(bytes);
}

bool SameIdentity(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto fold = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        if (fold(a[i]) != fold(b[i])) return false;
    }
    return true;
}

bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Writes the lock file through a scratch file so that nobody ever reads a half-written identity. Without
// `exclusive` a lock file already there is replaced; with it the folder is taken only if no lock file
// appeared meanwhile (false otherwise), so of two users taking a free folder at once exactly one wins.
bool WriteLockFile(const std::string& folder, const std::string& name, bool exclusive) {
    const std::string lock = FindFileNoCase(folder, kLockFile);
    const std::string scratch = JoinPath(folder, ".lock.txt." + std::to_string(::getpid()) + ".tmp");
    try {
        TOutputFile file(scratch, name.size() + 1);
        file.Write(name);
        file.Close();
        CallFileOpHook("rename", lock);
        if (exclusive && ::link(scratch.c_str(), lock.c_str()) == 0) {
            ::unlink(scratch.c_str());
            return true;
        }
        if (exclusive && errno == EEXIST) {
            ::unlink(scratch.c_str());
            return false;
        }
        // Not exclusive, or a file system without hard links: replace whatever is there.
        if (::rename(scratch.c_str(), lock.c_str()) != 0)
            throw FileError(lock, "cannot write the lock file: " + std::string(std::strerror(errno)));
        return true;
    } catch (...) {
        ::unlink(scratch.c_str());
        throw;
    }
}

bool Lock(const std::string& path, const std::string& name, bool exclusive) {
    if (!DirectoryExists(path)) return true;
    try {
        // The files become writable, but an existing lock file stays in place while it is replaced: the
        // folder never looks free to another user in the middle of a change of holder.
        SetFolderFilesNormal(path);
        if (!WriteLockFile(path, name, exclusive)) return false;
        SetFolderFilesReadOnly(path);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool TLib::LockBy(const std::string& path, const std::string& name) {
    return Lock(path, name, false);
}

bool TLib::TakeLock(const std::string& path, const std::string& name) {
    const std::string holder = LockedBy(path);
    if (!holder.empty() && !SameIdentity(holder, name)) return false;
    Lock(path, name, holder.empty());
    return LockedByMeOrNone(path, name); // read back: another user may have come first
}

std::string TLib::LockedBy(const std::string& path) {
    const std::string lock = FindFileNoCase(path, kLockFile);
    if (!FileExists(lock)) return {};
    try {
        const TByteImage bytes = ReadWholeFile(lock);
        return DecodeLockText(std::string(bytes.begin(), bytes.end()));
    } catch (const std::exception&) {
        return {};
    }
}

bool TLib::ClearLock(const std::string& path) {
    if (!DirectoryExists(path)) return true;
    try {
        SetFolderFilesNormal(path);
        const std::string lock = FindFileNoCase(path, kLockFile);
        if (!PathExists(lock)) return true;
        CallFileOpHook("delete", lock);
        return ::unlink(lock.c_str()) == 0 || errno == ENOENT;
    } catch (const std::exception&) {
        return false;
    }
}

bool TLib::LockedByMeOrNone(const std::string& path, const std::string& me) {
    const std::string holder = LockedBy(path);
    return holder.empty() || SameIdentity(holder, me);
}

} // namespace pw
