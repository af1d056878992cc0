#include "app/window/RecentLibraries.h"

namespace pw::app {

namespace {

// The stored text without blanks and line breaks at either end, as lines.
QStringList TrimmedLines(const QStringList& lines) {
    const QString text = lines.join(QLatin1Char('\n')).trimmed();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

} // namespace

QStringList AddRecentLibrary(const QStringList& lines, const QString& path) {
    QStringList recent = TrimmedLines(lines);
    for (qsizetype i = 0; i < recent.size(); ++i) {
        if (recent[i].compare(path, Qt::CaseInsensitive) == 0) {
            recent.removeAt(i);
            break;
        }
    }
    recent.prepend(path);
    while (recent.size() > kRecentLibraryCount)
        recent.removeLast();
    return TrimmedLines(recent);
}

} // namespace pw::app
