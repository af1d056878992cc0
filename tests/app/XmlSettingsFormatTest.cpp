#include "app/services/XmlSettingsFormat.h"

#include <gtest/gtest.h>

#include <QBuffer>

using namespace pw::app;

// What the reader takes must come back the same when the file is written again: a section name with a
// "/" would not (its values would move to another section), so such a file is not read.
TEST(XmlSettingsFormat, SectionNameWithASlashIsNotRead) {
    QByteArray text = "<Settings><Section Name=\"a/b\"><Value Name=\"k\" Type=\"Integer\">1</Value></Section>"
                      "</Settings>";
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    QSettings::SettingsMap map;
    EXPECT_FALSE(ReadXmlSettings(buffer, map));
}
