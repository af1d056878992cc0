/*
 * Converts compound texts, one Windows-1252 byte per character, to and from Qt strings, and
 * converts file-system path bytes to and from Qt strings through QFile's name encoding.
 */
#include "app/services/QtText.h"

#include "platform/Cp1252.h"

#include <QFile>

namespace pw::app {

QString CompoundTextToQt(std::string_view text) {
    // Each byte becomes exactly one UTF-16 unit, so the string is sized to the byte count and
    // filled in place.
    QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* chars = out.data();
    for (size_t i = 0; i < text.size(); ++i)
        chars[i] = QChar(static_cast<char16_t>(Cp1252ToCodePoint(static_cast<unsigned char>(text[i]))));
    return out;
}

std::string QtToCompoundText(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (const char32_t codePoint : text.toUcs4()) {
        unsigned char byte = '?';
        if (!CodePointToCp1252(codePoint, byte)) byte = '?';
        out += static_cast<char>(byte);
    }
    return out;
}

QString PathToQt(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string PathFromQt(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace pw::app
