#pragma once

#include <QSettings>

namespace pw::app {

// The settings file layout: sections holding named values, each a text, a list of lines, an integer
// or a Boolean, in UTF-8 XML. Anything else in the file makes the whole file unreadable, and the
// settings then keep their defaults until the next write replaces the file.
QSettings::Format XmlSettingsFormat();

bool ReadXmlSettings(QIODevice& device, QSettings::SettingsMap& map);
bool WriteXmlSettings(QIODevice& device, const QSettings::SettingsMap& map);

} // namespace pw::app
