#pragma once

#include "platform/Callbacks.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pw {

// Folder operations of a library save. Each makes up to 10 attempts and begins every attempt with
// `pause(100)` (no wait when `pause` is empty), so a GUI host can let pending messages run meanwhile.
// Every file-system change they make is announced to the file-operation hook first.

// Deletes folder `folder` with everything in it. Errors of an attempt are ignored and the next attempt
// follows; after the last attempt the operation ends without error even if the folder still exists.
void DeleteFolderWithRetries(const std::string& folder, const PauseFn& pause);

// Copies folder `source` with all files and subfolders into `destination` (created when missing; files
// already there are overwritten). Copies keep the last-write time and the permissions of their source.
// Errors are FileError naming the file. Files directly in `source` whose names are in `skip` (letter case
// ignored) are left out: the caller writes them anew.
void CopyFolderWithRetries(const std::string& source, const std::string& destination, const PauseFn& pause,
                           const std::vector<std::string>& skip = {});

// Moves folder `source` to `destination`, which must not exist and must lie on the same file system.
// Files keep their last-write times and permissions. Errors are FileError naming the folder.
void MoveFolderWithRetries(const std::string& source, const std::string& destination, const PauseFn& pause);

// Puts the complete folder `source` in place of `destination` (which may exist or not) so that
// `destination` always holds either its old content or the new one: the two folders are exchanged
// atomically and the old content is deleted afterwards. Every file of `source` and the folder itself are
// flushed to disk first, and the parent folder after the exchange, before the old content is deleted. On
// file systems without an atomic exchange the old folder is renamed to BackupFolderOf(source) (which must
// not exist) and at once `source` to `destination`; the backup is removed only once the new one is in
// place. RecoverFolderReplace completes or undoes a replacement interrupted between those two renames.
void ReplaceFolderWithRetries(const std::string& source, const std::string& destination,
                              const PauseFn& pause);

// Where ReplaceFolderWithRetries parks the old content of the destination while `source` moves in.
std::string BackupFolderOf(const std::string& source);

// Finishes a replacement of `destination` by `source` that stopped half-way: when `destination` is missing
// while the backup exists, the new content (`source`, complete by then) or else the backup is moved back
// to `destination`; a backup no longer needed is deleted when `mayDeleteBackup` allows (always when it is
// empty). Returns true when it moved a folder into place. Errors of the moves are FileError.
bool RecoverFolderReplace(const std::string& source, const std::string& destination, const PauseFn& pause,
                          const std::function<bool(const std::string&)>& mayDeleteBackup = {});

// Flushes every file of a folder and its subfolders to disk, then the folders themselves; links are not
// followed. Each flush is announced to the file-operation hook as "sync". FileError on failure.
void SyncFolderTree(const std::string& folder);
// Flushes a folder's own entries (names, renames) to disk.
void SyncFolder(const std::string& folder);

// An exclusive advisory lock on folders, held for as long as the object lives and released when the
// process ends in any way: a folder left by a process that died is told apart from one still in use.
class TFolderClaim {
public:
    TFolderClaim() = default;
    ~TFolderClaim();
    TFolderClaim(const TFolderClaim&) = delete;
    TFolderClaim& operator=(const TFolderClaim&) = delete;
    // Claims `folder` as well; false when another process, or another claim in this one, holds it, or
    // when the folder was removed or replaced meanwhile. FileError when the folder cannot be opened.
    bool Add(const std::string& folder);
    void Release();

private:
    std::vector<int> FFds;
};

// Whether somebody holds a claim on the folder (false for a folder that cannot be opened).
bool FolderClaimedElsewhere(const std::string& folder);

// The names of the entries directly in `folder` that are not regular files whose names `allowed`
// accepts, sorted. FileError when the folder cannot be listed.
std::vector<std::string> ForeignEntries(const std::string& folder,
                                        const std::function<bool(const std::string&)>& allowed);

// The permission bits of the files directly in a folder, to put back after a change that failed half-way.
using TFileModes = std::vector<std::pair<std::string, unsigned>>;
TFileModes FolderFileModes(const std::string& folder);
// Puts back the recorded bits of the files still there; files that cannot be changed stay as they are.
void RestoreFolderFileModes(const std::string& folder, const TFileModes& modes);

// Deletes everything in `folder`, keeping the folder itself. FileError on failure.
void EmptyFolder(const std::string& folder);

// Tests switch the atomic exchange off to take the path of file systems that lack it.
void UseFolderExchange(bool enabled);

// Lock attributes of the files directly in a folder (subfolders and their files are never touched).
// Read-only: no write permission for anyone. Normal: the owner may write again, and group and others
// may where the umask allows. A file whose permissions cannot be changed keeps them silently; a folder
// that cannot be listed or a file that vanishes while the folder is walked gives FileError.
void SetFolderFilesReadOnly(const std::string& folder);
void SetFolderFilesNormal(const std::string& folder);

} // namespace pw
