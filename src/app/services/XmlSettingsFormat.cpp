/*
 * Reads and writes the settings file for QSettings as a Settings root of Section elements, each
 * holding Value elements with a Type attribute. Reading builds a complete map first and hands it
 * over only when every element passed its checks; it also refuses any text the writer could not
 * write back. Writing walks the sorted map, splitting each key at its first slash into section and
 * name.
 */
#include "app/services/XmlSettingsFormat.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace pw::app {

namespace {

const QString kRoot = QStringLiteral("Settings");
const QString kSection = QStringLiteral("Section");
const QString kValue = QStringLiteral("Value");
const QString kLine = QStringLiteral("Line");
const QString kName = QStringLiteral("Name");
const QString kType = QStringLiteral("Type");

// Whether the writer can write the text back: XML has no room for lone surrogates, U+FFFE, U+FFFF and
// control characters other than tab and line ends, which a file in another encoding may still yield.
bool Writable(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        if (c == 0xFFFE || c == 0xFFFF) return false;
        // A high surrogate followed by a low one is a valid pair, and both units are skipped
        // together.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
        } else if (QChar::isSurrogate(c)) {
            return false;
        }
    }
    return true;
}

// Reads one <Value> whose start tag was just read; false on anything unexpected.
bool ReadValue(QXmlStreamReader& xml, QVariant& value) {
    // A missing Type attribute gives an empty type, which falls through to the refusal below.
    const QString type = xml.attributes().value(kType).toString();
    if (type == QLatin1String("Lines")) {
        QStringList lines;
        // Reads Line children until the Value's end tag; any other child refuses the whole file.
        while (xml.readNextStartElement()) {
            if (xml.name() != kLine) return false;
            lines << xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
            if (xml.hasError() || !Writable(lines.back())) return false;
        }
        value = lines;
        return !xml.hasError();
    }
    const QString text = xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    if (xml.hasError() || !Writable(text)) return false;
    bool ok = true;
    // Integers are read as long long, and Value converts them to a key's int default. A Boolean
    // must be exactly true or false, so "1" or "True" is refused.
    if (type == QLatin1String("Text"))
        value = text;
    else if (type == QLatin1String("Integer"))
        value = text.toLongLong(&ok);
    else if (type == QLatin1String("Boolean") &&
             (text == QLatin1String("true") || text == QLatin1String("false")))
        value = text == QLatin1String("true");
    else
        ok = false;
    return ok;
}

bool ReadSection(QXmlStreamReader& xml, QSettings::SettingsMap& map) {
    const QString section = xml.attributes().value(kName).toString();
    // A "/" would move the section's values under another section when the file is written again.
    if (section.isEmpty() || section.contains(QLatin1Char('/')) || !Writable(section)) return false;
    // Each child must be a named Value. It is stored under section, slash, name, the same key form
    // that QSettings and WriteXmlSettings use.
    while (xml.readNextStartElement()) {
        const QString key = xml.attributes().value(kName).toString();
        QVariant value;
        if (xml.name() != kValue || key.isEmpty() || !Writable(key) || !ReadValue(xml, value)) return false;
        map.insert(section + QLatin1Char('/') + key, value);
    }
    return !xml.hasError();
}

QString TypeOf(const QVariant& value) {
    // Integer types of every width and sign share one tag. Anything else that is not a list or a
    // Boolean, such as a double, is written as text and read back as a string.
    switch (value.typeId()) {
    case QMetaType::QStringList:
        return QStringLiteral("Lines");
    case QMetaType::Bool:
        return QStringLiteral("Boolean");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QStringLiteral("Integer");
    default:
        return QStringLiteral("Text");
    }
}

void WriteValue(QXmlStreamWriter& xml, const QString& key, const QVariant& value) {
    xml.writeStartElement(kValue);
    xml.writeAttribute(kName, key);
    const QString type = TypeOf(value);
    xml.writeAttribute(kType, type);
    if (type == QLatin1String("Lines")) {
        for (const QString& line : value.toStringList())
            xml.writeTextElement(kLine, line);
    } else if (type == QLatin1String("Boolean")) {
        xml.writeCharacters(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
    } else {
        xml.writeCharacters(value.toString());
    }
    xml.writeEndElement();
}

} // namespace

bool ReadXmlSettings(QIODevice& device, QSettings::SettingsMap& map) {
    QXmlStreamReader xml(&device);
    if (!xml.readNextStartElement() || xml.name() != kRoot) return false;
    QSettings::SettingsMap read;
    // Reading into a local map means a file refused partway through leaves the caller's map
    // untouched.
    while (xml.readNextStartElement())
        if (xml.name() != kSection || !ReadSection(xml, read)) return false;
    if (xml.hasError()) return false;
    map = std::move(read);
    return true;
}

bool WriteXmlSettings(QIODevice& device, const QSettings::SettingsMap& map) {
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(kRoot);
    QString openSection;
    // The map is ordered by key, and every key of a section starts with the same name and a slash,
    // so those keys sit together and each section is opened once. For example,
    // Form1.PropSaver/Left and Form1.PropSaver/Top share one Section element.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        const QString key = it.key().mid(slash + 1);
        if (section.isEmpty()) continue; // every value of ours lives in a section
        if (section != openSection) {
            if (!openSection.isEmpty()) xml.writeEndElement();
            xml.writeStartElement(kSection);
            xml.writeAttribute(kName, section);
            openSection = section;
        }
        WriteValue(xml, key, it.value());
    }
    if (!openSection.isEmpty()) xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    // False when the device refused part of the output.
    return !xml.hasError();
}

QSettings::Format XmlSettingsFormat() {
    // Registered once, on the first call, so every store shares the same format id.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("XML"), ReadXmlSettings, WriteXmlSettings);
    return format;
}

} // namespace pw::app
