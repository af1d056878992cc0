/*
 * Builds each settings key once, on its first call, as a function-local static, so later calls
 * return the same object. The two helpers fix the section and default shared by a group of keys.
 */
#include "app/services/SettingsKeys.h"

#include <QDir>

namespace pw::app::SettingKeys {

namespace {

// The default passed here also decides the type that Value converts a stored value to.
TSettingKey MainWindowKey(const char* key, QVariant fallback) {
    return {kMainWindowSection, QString::fromLatin1(key), std::move(fallback)};
}

// All six clean-up boxes start out checked.
TSettingKey CleanupBox(const char* key) {
    return {kCleanupSection, QString::fromLatin1(key), true};
}

} // namespace

// The templates alternate a <CAS> and a <NAME> placeholder, one pair per service. A new list is
// built on each call.
QStringList DefaultLookupUrls() {
    return {
        QStringLiteral("http://www.chemcas.org:9080/search/analysis_finder.jsp?query=<CAS>"),
        QStringLiteral("http://www.chemcas.org:9080/search/analysis_finder.jsp?query=<NAME>"),
        QStringLiteral("http://webbook.nist.gov/cgi/cbook.cgi?cMS=on&ID=<CAS>"),
        QStringLiteral("http://webbook.nist.gov/cgi/cbook.cgi?Name=<NAME>"),
        QStringLiteral("http://www.emolecules.com/cgi-bin/search?q=<CAS>"),
        QStringLiteral("http://www.emolecules.com/cgi-bin/search?q=<NAME>"),
        QStringLiteral("http://www.ncbi.nlm.nih.gov/sites/entrez/?db=pccompound&term=<CAS>"),
        QStringLiteral("http://www.ncbi.nlm.nih.gov/sites/entrez/?db=pccompound&term=<NAME>"),
        QStringLiteral("http://www.google.com/search?pws=0&q=<CAS>"),
        QStringLiteral("http://www.google.com/search?pws=0&q=<NAME>"),
    };
}

const TSettingKey& LibraryPath() {
    // The home folder is read once, when the key is first used, and kept for the rest of the run.
    static const TSettingKey key = MainWindowKey("LibraryPath.Text", QDir::homePath());
    return key;
}

const TSettingKey& RecentLibraries() {
    // An empty list rather than an invalid value, so stored lines still pass through Value's
    // conversion to a list.
    static const TSettingKey key = MainWindowKey("RecentLibraries.Lines", QStringList());
    return key;
}

const TSettingKey& InternetLookupUrls() {
    static const TSettingKey key = MainWindowKey("InternetLookupUrls.Lines", DefaultLookupUrls());
    return key;
}

const TSettingKey& JcampImportFolder() {
    // The empty text means no initial folder until one is stored.
    static const TSettingKey key = MainWindowKey("odJcamp.InitialDir", QString());
    return key;
}

const TSettingKey& MspImportFolder() {
    static const TSettingKey key = MainWindowKey("odMsp.InitialDir", QString());
    return key;
}

const TSettingKey& RetentionIndexField() {
    // This key lives in the export options section with the integer default 1, so a stored value
    // comes back as int.
    static const TSettingKey key{kExportOptionsSection, QStringLiteral("RetentionIndexField.ItemIndex"), 1};
    return key;
}

const TSettingKey& CleanupName() {
    static const TSettingKey key = CleanupBox("cbName.Checked");
    return key;
}

const TSettingKey& CleanupInfo() {
    static const TSettingKey key = CleanupBox("cbInfo.Checked");
    return key;
}

const TSettingKey& CleanupCompany() {
    static const TSettingKey key = CleanupBox("cbCompany.Checked");
    return key;
}

const TSettingKey& CleanupReduceSpaces() {
    static const TSettingKey key = CleanupBox("cbReduceSpaces.Checked");
    return key;
}

const TSettingKey& CleanupReplaceLineBreaks() {
    static const TSettingKey key = CleanupBox("cbReplaceLineBreaks.Checked");
    return key;
}

const TSettingKey& CleanupReplaceTabs() {
    static const TSettingKey key = CleanupBox("cbReplaceTabs.Checked");
    return key;
}

} // namespace pw::app::SettingKeys
