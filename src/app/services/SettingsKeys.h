#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace pw::app {

// One value of the settings file: its section, its key and the value it has until one is stored.
struct TSettingKey {
    QString Section;
    QString Key;
    QVariant Default;
};

// Every key the editor stores, with its default; nothing else names a section or a key.
namespace SettingKeys {

inline const QString kMainWindowSection = QStringLiteral("Form1.PropSaver");
inline const QString kSpectraSection = QStringLiteral("fmSpectra.PropSaver");
inline const QString kCleanupSection = QStringLiteral("fmCleanupTextFields.PropSaver");
inline const QString kExportOptionsSection = QStringLiteral("fmExportOptions.Settings");

// The folder libraries are opened from and saved to first: the user's home folder until one is chosen.
const TSettingKey& LibraryPath();
const TSettingKey& RecentLibraries();
const TSettingKey& InternetLookupUrls();
const TSettingKey& JcampImportFolder();
const TSettingKey& MspImportFolder();
const TSettingKey& RetentionIndexField();
// The six boxes of the text clean-up dialog, in the order of the dialog.
const TSettingKey& CleanupName();
const TSettingKey& CleanupInfo();
const TSettingKey& CleanupCompany();
const TSettingKey& CleanupReduceSpaces();
const TSettingKey& CleanupReplaceLineBreaks();
const TSettingKey& CleanupReplaceTabs();

// The ten look-up templates a new user starts with: CAS and name look-up of five services.
QStringList DefaultLookupUrls();

} // namespace SettingKeys

} // namespace pw::app
