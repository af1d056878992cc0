/*
 * Keeps the user's settings in one QSettings object using the XML format, returns each value
 * converted to its key's default type, and saves and restores window placement. Every key is its
 * section and name joined by a slash, which the XML format splits again into sections. Sync writes
 * pending changes at once.
 */
#include "app/services/SettingsStore.h"

#include "app/services/XmlSettingsFormat.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

namespace pw::app {

namespace {

QString PathOf(const QString& section, const QString& key) {
    return section + QLatin1Char('/') + key;
}

const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");
const QString kWidth = QStringLiteral("Width");
const QString kHeight = QStringLiteral("Height");
const QString kState = QStringLiteral("WindowState");
const QString kMaximized = QStringLiteral("Maximized");
const QString kNormal = QStringLiteral("Normal");

// True when the frame overlaps the available area of any attached screen, even by a single pixel.
bool OnSomeScreen(const QRect& frame) {
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(frame)) return true;
    return false;
}

} // namespace

TSettingsStore::TSettingsStore(const QString& filePath) {
    // The folder is created first so that the first write succeeds for a user who has no
    // configuration folder yet.
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    FSettings = std::make_unique<QSettings>(filePath, XmlSettingsFormat());
}

TSettingsStore::~TSettingsStore() = default;

QString TSettingsStore::DefaultFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Peakwright.XML");
}

QString TSettingsStore::FilePath() const {
    return FSettings->fileName();
}

QString TSettingsStore::Folder() const {
    return QFileInfo(FilePath()).absolutePath();
}

QVariant TSettingsStore::Value(const TSettingKey& key) const {
    const QVariant value = FSettings->value(PathOf(key.Section, key.Key));
    if (!value.isValid()) return key.Default;
    // A value of the wrong kind (a text where lines belong) counts as missing.
    if (key.Default.isValid() && !value.canConvert(key.Default.metaType())) return key.Default;
    // The stored value is converted to the default's type. For example, an Integer read from the
    // file as long long 12 comes back as int 12 for a key whose default is int 1. A key with an
    // invalid default gets the stored value unchanged.
    QVariant converted = value;
    if (key.Default.isValid() && !converted.convert(key.Default.metaType())) return key.Default;
    return converted;
}

void TSettingsStore::SetValue(const TSettingKey& key, const QVariant& value) {
    FSettings->setValue(PathOf(key.Section, key.Key), value);
}

void TSettingsStore::SavePlacement(const QString& section, const QWidget& window) {
    const bool maximized = window.isMaximized();
    // A maximized window stores its normal geometry, so that leaving the maximized state after a
    // restore gives back its earlier size.
    const QRect normal = maximized ? window.normalGeometry() : QRect(window.pos(), window.size());
    FSettings->setValue(PathOf(section, kLeft), normal.left());
    FSettings->setValue(PathOf(section, kTop), normal.top());
    FSettings->setValue(PathOf(section, kWidth), normal.width());
    FSettings->setValue(PathOf(section, kHeight), normal.height());
    FSettings->setValue(PathOf(section, kState), maximized ? kMaximized : kNormal);
}

void TSettingsStore::RestorePlacement(const QString& section, QWidget& window) const {
    bool okLeft = false, okTop = false, okWidth = false, okHeight = false;
    const int left = FSettings->value(PathOf(section, kLeft)).toInt(&okLeft);
    const int top = FSettings->value(PathOf(section, kTop)).toInt(&okTop);
    const int width = FSettings->value(PathOf(section, kWidth)).toInt(&okWidth);
    const int height = FSettings->value(PathOf(section, kHeight)).toInt(&okHeight);
    // A missing, non-numeric or non-positive part leaves the window exactly where it is.
    if (!okLeft || !okTop || !okWidth || !okHeight || width <= 0 || height <= 0) return;
    const QSize size = QSize(width, height).boundedTo(QSize(16384, 16384));
    window.resize(size);
    QPoint position(left, top);
    if (!OnSomeScreen(QRect(position, size)) && QGuiApplication::primaryScreen()) {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Off every screen, the window is centred on the primary screen. An 800 by 600 window on a
        // 1920 by 1080 area at the origin lands at 559, 239. The clamps keep a window larger than
        // the screen from starting above or left of it.
        position = screen.center() - QPoint(size.width() / 2, size.height() / 2);
        position.setX(std::max(position.x(), screen.left()));
        position.setY(std::max(position.y(), screen.top()));
    }
    window.move(position);
    if (FSettings->value(PathOf(section, kState)).toString() == kMaximized)
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

bool TSettingsStore::Sync() {
    FSettings->sync();
    // Only an access error counts as failure; a format error still returns true.
    return FSettings->status() != QSettings::AccessError;
}

} // namespace pw::app
