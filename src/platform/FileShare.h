#pragma once

#include <string>

namespace pw {

// Whether a file could be opened for reading and writing with nobody else sharing it, the way a
// library is written over. This system has no share modes, so the check is made of three parts: the
// file opens for reading and writing, no other process holds a lock on it, and no other process of
// this computer has it open.
//
// Limits: only the processes whose /proc entries this user may read are seen (all of them for the
// administrator); a file mapped into memory after its descriptor was closed is not seen; and on a
// network share the programs of other computers are invisible unless they lock the file and the
// share passes the lock on.
bool CanOpenExclusively(const std::string& path);

// Whether another process than this one holds the file open (its descriptors in /proc).
bool OpenedByAnotherProcess(const std::string& path);

// Whether another process holds a lock on the file: an exclusive whole-file lock of either kind
// (flock and record locks) cannot be taken. A file that cannot be opened for reading and writing
// counts as locked.
bool LockedByAnotherProcess(const std::string& path);

// The read-only mark of one file: read-only takes every write permission away; normal gives the owner
// the right to write again. False when the permissions could not be changed.
bool SetFileReadOnly(const std::string& path);
bool SetFileNormal(const std::string& path);

} // namespace pw
