/*
 * Tests TSettingsStore, which keeps typed values under section and key names in an XML file. A
 * store without a file gives each key's default. Written values become readable by a new store
 * once Sync has run. An unreadable file, or a value stored with the wrong type, falls back to
 * defaults. Window placement is saved and restored, and a position far off every screen is brought
 * back onto the primary screen.
 */
#include "app/services/SettingsStore.h"
#include "app/services/XmlSettingsFormat.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace pw::app {
namespace {

namespace K = SettingKeys;

QString FileIn(const test::TempDir& dir) {
    // The config folder is not created here. The write test still expects Sync to succeed, so the
    // store has to create it.
    return QString::fromStdString(dir / "config/Peakwright.XML");
}

TEST(SettingsStore, KeysHaveTheirDefaultsUntilStored) {
    test::TempDir dir;
    TSettingsStore store(FileIn(dir));
    EXPECT_FALSE(store.Text(K::LibraryPath()).isEmpty()) << "a usable folder, the home folder";
    EXPECT_TRUE(store.Lines(K::RecentLibraries()).isEmpty());
    // Ten lookup addresses are present by default.
    EXPECT_EQ(store.Lines(K::InternetLookupUrls()).size(), 10);
    EXPECT_EQ(store.Integer(K::RetentionIndexField()), 1);
    EXPECT_TRUE(store.Boolean(K::CleanupReplaceTabs()));
    EXPECT_EQ(store.Text(K::MspImportFolder()), QString());
}

TEST(SettingsStore, WrittenValuesReadBackInANewStoreUnderTheirSectionsAndKeys) {
    test::TempDir dir;
    {
        TSettingsStore store(FileIn(dir));
        // "&" here and "<" in a recent path check that the XML is escaped when written and
        // unescaped when read.
        store.SetValue(K::LibraryPath(), QStringLiteral("/data/libs & more"));
        store.SetValue(K::RecentLibraries(),
                       QStringList{QStringLiteral("/a/A.L"), QStringLiteral("/b/<B>.L")});
        store.SetValue(K::RetentionIndexField(), 3);
        store.SetValue(K::CleanupInfo(), false);
        ASSERT_TRUE(store.Sync());
    }
    TSettingsStore store(FileIn(dir));
    EXPECT_EQ(store.Text(K::LibraryPath()), QStringLiteral("/data/libs & more"));
    EXPECT_EQ(store.Lines(K::RecentLibraries()),
              (QStringList{QStringLiteral("/a/A.L"), QStringLiteral("/b/<B>.L")}));
    EXPECT_EQ(store.Integer(K::RetentionIndexField()), 3);
    EXPECT_FALSE(store.Boolean(K::CleanupInfo()));
    const std::string xml = test::ReadText(FileIn(dir).toStdString());
    // The section and key names each value is stored under must all appear in the written XML.
    for (const char* name :
         {"Form1.PropSaver", "LibraryPath.Text", "RecentLibraries.Lines", "fmExportOptions.Settings",
          "RetentionIndexField.ItemIndex", "fmCleanupTextFields.PropSaver", "cbInfo.Checked"})
        EXPECT_NE(xml.find(name), std::string::npos) << name;
}

TEST(SettingsStore, AnUnreadableFileGivesDefaultsAndIsReplacedByTheNextWrite) {
    // Five contents the store cannot read: text that is not XML, a cut-off document, an unknown
    // value type, the wrong root element, and bytes that are not valid text.
    const char* damaged[] = {
        "not xml at all", "<Settings><Section Name=\"Form1.PropSaver\"><Value Name=\"x\"",
        "<Settings><Section Name=\"A\"><Value Name=\"k\" Type=\"Blob\">1</Value></Section></Settings>",
        "<Other/>", "\xff\xfe\x00<"};
    for (const char* content : damaged) {
        SCOPED_TRACE(content);
        test::TempDir dir;
        std::filesystem::create_directories(dir / "config");
        test::WriteText(FileIn(dir).toStdString(), content);
        {
            TSettingsStore store(FileIn(dir));
            // The default is read despite the damaged file, and the following write must replace
            // that file.
            EXPECT_EQ(store.Integer(K::RetentionIndexField()), 1);
            store.SetValue(K::RetentionIndexField(), 2);
            EXPECT_TRUE(store.Sync());
        }
        TSettingsStore store(FileIn(dir));
        EXPECT_EQ(store.Integer(K::RetentionIndexField()), 2);
    }
}

TEST(SettingsStore, AValueOfTheWrongKindCountsAsMissing) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "config");
    test::WriteText(
        FileIn(dir).toStdString(),
        "<Settings><Section Name=\"fmExportOptions.Settings\">"
        "<Value Name=\"RetentionIndexField.ItemIndex\" Type=\"Text\">many</Value></Section></Settings>");
    TSettingsStore store(FileIn(dir));
    // A Text value where an integer is expected counts as missing, so the default 1 is returned.
    EXPECT_EQ(store.Integer(K::RetentionIndexField()), 1);
}

TEST(SettingsStore, PlacementIsRestoredAndKeptOnAnAttachedScreen) {
    test::TempDir dir;
    TSettingsStore store(FileIn(dir));
    QWidget window;
    window.move(40, 50);
    window.resize(333, 222);
    store.SavePlacement(QStringLiteral("fmSpectra.PropSaver"), window);
    QWidget restored;
    store.RestorePlacement(QStringLiteral("fmSpectra.PropSaver"), restored);
    EXPECT_EQ(restored.size(), QSize(333, 222));
    EXPECT_EQ(restored.pos(), QPoint(40, 50));

    // A position far outside any screen is restored so that the window overlaps the primary
    // screen's available area.
    window.move(-90000, 90000);
    store.SavePlacement(QStringLiteral("fmSpectra.PropSaver"), window);
    store.RestorePlacement(QStringLiteral("fmSpectra.PropSaver"), restored);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(screen.intersects(QRect(restored.pos(), restored.size())));
}

} // namespace
} // namespace pw::app
