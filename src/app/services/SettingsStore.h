#pragma once

#include "app/services/SettingsKeys.h"

#include <QSettings>
#include <QString>

#include <memory>

class QWidget;

namespace pw::app {

// The one settings file of the user, "Peakwright.XML" in the user's configuration folder. Values are
// read with their key's default when the file, its section or its key is missing or unreadable.
// Writing replaces the file as a whole (a scratch file renamed into place), never half of it.
class TSettingsStore {
public:
    explicit TSettingsStore(const QString& filePath);
    ~TSettingsStore();

    // The file in the user's configuration folder (XDG_CONFIG_HOME, else ~/.config).
    static QString DefaultFilePath();
    QString FilePath() const;
    // The folder that holds the file; the editor also looks there for the instrument software's INI files.
    QString Folder() const;

    QVariant Value(const TSettingKey& key) const;
    void SetValue(const TSettingKey& key, const QVariant& value);
    QString Text(const TSettingKey& key) const { return Value(key).toString(); }
    QStringList Lines(const TSettingKey& key) const { return Value(key).toStringList(); }
    int Integer(const TSettingKey& key) const { return Value(key).toInt(); }
    bool Boolean(const TSettingKey& key) const { return Value(key).toBool(); }

    // Position, size and state of a window, stored in its section. Restoring puts a window whose
    // stored place lies on no attached screen back onto the primary screen.
    void SavePlacement(const QString& section, const QWidget& window);
    void RestorePlacement(const QString& section, QWidget& window) const;

    // Writes what was changed to the file now; false when the file could not be written.
    bool Sync();

private:
    std::unique_ptr<QSettings> FSettings;
};

} // namespace pw::app
