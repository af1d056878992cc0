#pragma once

#include <QString>
#include <QStringList>

namespace pw::app {

// The most recently opened or saved library folders, the newest first.
constexpr int kRecentLibraryCount = 4;

// The list after `path` was opened or saved: `path` on top, no second entry that differs from it only
// in letter case, at most four entries; blank lines at either end of the stored list are dropped.
QStringList AddRecentLibrary(const QStringList& lines, const QString& path);

} // namespace pw::app
