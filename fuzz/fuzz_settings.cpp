// The editor's settings file reader on any bytes. What it reads must write back and read again to the
// same values. With PW_FUZZ_WRITE_SEEDS=FOLDER it writes its seed corpus with the settings writer and ends.
#include "app/services/XmlSettingsFormat.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

namespace {

// Creates the folder and its parents, then writes one seed per map: an empty map, a number with a
// bool, and a map with a string list, a URL template, an integer and non-ASCII text holding the
// XML-special characters &, < and >.
void WriteSeeds(const QString& folder) {
    QDir().mkpath(folder);
    const QList<QSettings::SettingsMap> maps = {
        {},
        {{"MainWindow/Left", 120}, {"MainWindow/Maximized", true}},
        {{"Libraries/Recent", QStringList{"/data/NIST.L", "/data/in house.L"}},
         {"Lookup/Template", QString("https://example.invalid/?cas=<CAS>&name=<NAME>")},
         {"Export/RetentionIndexField", 1},
         {"Dialogs/Text", QString("J\u00f6rg & <M\u00fcller>")}},
    };
    // n names the files settings-0, settings-1 and settings-2, in the order of maps.
    int n = 0;
    for (const auto& map : maps) {
        QFile file(folder + "/settings-" + QString::number(n++));
        // If a seed cannot be opened or written, the run ends with status 1 and no partial corpus
        // is left unreported.
        if (!file.open(QIODevice::WriteOnly) || !pw::app::WriteXmlSettings(file, map)) std::exit(1);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Seed mode is checked once, when the fuzzer starts. If the variable is set, the process
    // writes the seeds and exits with 0 without fuzzing.
    if (const char* folder = std::getenv("PW_FUZZ_WRITE_SEEDS")) {
        WriteSeeds(QString::fromLocal8Bit(folder));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer input(&bytes);
    input.open(QIODevice::ReadOnly);
    QSettings::SettingsMap map;
    // Only maps the reader accepts must survive a round trip, so rejected bytes end the case
    // quietly.
    if (!pw::app::ReadXmlSettings(input, map)) return 0;
    QByteArray written;
    QBuffer output(&written);
    output.open(QIODevice::WriteOnly);
    if (!pw::app::WriteXmlSettings(output, map)) {
        // Before aborting, reports every key whose name, list items or string value holds a
        // character below U+0020, a surrogate, or U+FFFE or above. These are the characters this
        // check treats as ones the writer cannot store.
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            for (const QChar c :
                 it.key() + it.value().toStringList().join(QChar('|')) + it.value().toString())
                if (c.unicode() < 0x20 || c.isSurrogate() || c.unicode() >= 0xFFFE)
                    std::fprintf(stderr, "%s holds U+%04X, which the writer refuses\n", qPrintable(it.key()),
                                 c.unicode());
        std::abort();
    }
    // Reopening the same buffer for reading starts the second read at the first written byte.
    output.close();
    output.open(QIODevice::ReadOnly);
    QSettings::SettingsMap again;
    if (!pw::app::ReadXmlSettings(output, again)) {
        std::fprintf(stderr, "written settings do not read back:\n%s\n", written.constData());
        std::abort();
    }
    // Every key from the first read must come back as an equal QVariant. On a mismatch, both
    // values are printed as strings.
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        if (again.value(it.key()) != it.value()) {
            std::fprintf(stderr, "%s: %s became %s\n", qPrintable(it.key()),
                         qPrintable(it.value().toString()), qPrintable(again.value(it.key()).toString()));
            std::abort();
        }
    // Catches keys that appear only in the second read, which the loop above cannot see.
    if (again.size() != map.size()) std::abort();
    return 0;
}
