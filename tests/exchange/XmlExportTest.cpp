/*
 * Checks the XML library export: single entries from AppendXmlEntry and whole files from
 * ExportToXml. The fixture sets TZ to UTC and Options.Clock to a fixed instant, so
 * LastEditDateTime is the same on every run, and it puts TZ back in TearDown. Entry renders one
 * compound with a fresh TLocalTimeText, and Element cuts the inner text of a named element out of
 * it. Together they cover value formatting, base peak choice, an empty spectrum, the document
 * frame, and a write failure partway through an export.
 */
#include "exchange/XmlExport.h"

#include "ExportFixtures.h"
#include "platform/Error.h"
#include "platform/OutputFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace pw;
using pw::test::Benzene;
using pw::test::Peaks;

namespace {

// A clock fixed at 2024-05-01T11:46:42.123Z, printed in UTC.
class XmlExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old TZ is kept so TearDown can put it back or unset it.
        if (const char* old = std::getenv("TZ")) FOld = old, FHadOld = true;
        ::setenv("TZ", "UTC0", 1);
        ::tzset();
        // Every Entry call and every ExportToXml in these tests take their timestamp from this one
        // fixed instant.
        Options.Clock = [] {
            return std::chrono::system_clock::time_point(std::chrono::milliseconds(1714564002123));
        };
    }
    void TearDown() override {
        if (FHadOld)
            ::setenv("TZ", FOld.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    // p becomes the CompoundID written in both the Compound and the Spectrum element.
    std::string Entry(const TCompound& c, int p = 0) {
        std::string out;
        TLocalTimeText clockText;
        AppendXmlEntry(out, c, p, Options, clockText, Options.Clock());
        return out;
    }
    // Uses the first opening tag and the first closing tag, and returns "<missing>" when either is
    // absent, so a failed lookup shows as a readable mismatch.
    static std::string Element(const std::string& entry, const std::string& name) {
        const std::string open = "<" + name + ">";
        const size_t a = entry.find(open);
        const size_t b = entry.find("</" + name + ">");
        if (a == std::string::npos || b == std::string::npos) return "<missing>";
        return entry.substr(a + open.size(), b - a - open.size());
    }
    TExportOptions Options;

private:
    std::string FOld;
    bool FHadOld = false;
};

} // namespace

TEST_F(XmlExportTest, WholeEntry) {
    TCompound c;
    c.SetName("A&B <1>");
    c.SetMiscInfo("caf\xE9");
    c.SetFormula("C2H6O");
    c.SetCasNumber("64-17-5");
    c.SetBoilingPoint(78.3f);
    c.SetMeltingPoint(-114.1f);
    c.SetMolWeight(46.069f);
    c.SetRetentionIndex(463);
    c.SetRetentionTime(1.23456);
    c.Full = Peaks({{41, 100}});
    // Elements after the two IDs are in alphabetical order. Boiling, melting point and mass use
    // one decimal, so 46.069 becomes 46.1, the retention index and time use four, and the name and
    // description are XML-escaped.
    EXPECT_EQ(Entry(c, 4), "  <Compound>\r\n"
                           "    <LibraryID>0</LibraryID>\r\n"
                           "    <CompoundID>4</CompoundID>\r\n"
                           "    <BoilingPoint>78.3</BoilingPoint>\r\n"
                           "    <CASNumber>64-17-5</CASNumber>\r\n"
                           "    <CompoundName>A&amp;B &lt;1&gt;</CompoundName>\r\n"
                           "    <Description>caf&#233;</Description>\r\n"
                           "    <Formula>C2H6O</Formula>\r\n"
                           "    <MeltingPoint>-114.1</MeltingPoint>\r\n"
                           "    <MolecularWeight>46.1</MolecularWeight>\r\n"
                           "    <RetentionIndex>463.0000</RetentionIndex>\r\n"
                           "    <RetentionTimeRTL>1.2346</RetentionTimeRTL>\r\n"
                           "  </Compound>\r\n"
                           "  <Spectrum>\r\n"
                           "    <LibraryID>0</LibraryID>\r\n"
                           "    <CompoundID>4</CompoundID>\r\n"
                           "    <SpectrumID>0</SpectrumID>\r\n"
                           "    <AbundanceValues>AAAAAAAAWUA=</AbundanceValues>\r\n"
                           "    <BasePeakAbundance>100</BasePeakAbundance>\r\n"
                           "    <BasePeakMZ>41</BasePeakMZ>\r\n"
                           "    <HighestMz>41</HighestMz>\r\n"
                           "    <IonPolarity>Positive</IonPolarity>\r\n"
                           "    <LastEditDateTime>2024-05-01T11:46:42.123Z</LastEditDateTime>\r\n"
                           "    <LowestMz>41</LowestMz>\r\n"
                           "    <MzValues>AAAAAACAREA=</MzValues>\r\n"
                           "    <NumberOfPeaks>1</NumberOfPeaks>\r\n"
                           "    <ScanType>Scan</ScanType>\r\n"
                           "  </Spectrum>\r\n");
}

TEST_F(XmlExportTest, FiftySevenPeaksGiveEightFullLines) {
    TCompound c;
    for (int i = 0; i < 57; ++i)
        c.Full.push_back({static_cast<float>(40 + i), 10.0f * i, 0});
    // 57 peaks fill 456 bytes, which is eight 57-byte groups of 76 characters each with a line
    // end, and no group is short, so there is no '=' padding.
    const std::string mz = Element(Entry(c), "MzValues");
    ASSERT_EQ(mz.size(), 8u * 78);
    for (size_t line = 0; line < 8; ++line)
        EXPECT_EQ(mz.substr(line * 78 + 76, 2), "\r\n");
    EXPECT_EQ(mz.find('='), std::string::npos);
}

TEST_F(XmlExportTest, BasePeakLowestAndHighestMass) {
    TCompound c;
    // Mass 43 and mass 91 tie at 900, and the earlier peak in list order is the base peak. The
    // lowest and highest mass come from the whole list, not from its first and last peak.
    c.Full = Peaks({{50, 10}, {43, 900}, {91, 900}, {120, 5}});
    const std::string e = Entry(c);
    EXPECT_EQ(Element(e, "BasePeakMZ"), "43");
    EXPECT_EQ(Element(e, "BasePeakAbundance"), "900");
    EXPECT_EQ(Element(e, "LowestMz"), "43");
    EXPECT_EQ(Element(e, "HighestMz"), "120");

    c.Full = Peaks({{50, 0}, {60, 0}});
    // Only a greater abundance replaces the base peak, so all-zero abundances leave its starting
    // mass of 0.
    EXPECT_EQ(Element(Entry(c), "BasePeakMZ"), "0"); // all abundances 0: the starting base peak
}

TEST_F(XmlExportTest, EmptySpectrumAndNoRetentionIndex) {
    TCompound c;
    // riNone leaves the RetentionIndex element empty rather than dropping it.
    Options.RetentionIndexField = riNone;
    const std::string e = Entry(c);
    EXPECT_EQ(Element(e, "MzValues"), "");
    EXPECT_EQ(Element(e, "AbundanceValues"), "");
    EXPECT_EQ(Element(e, "NumberOfPeaks"), "0");
    EXPECT_EQ(Element(e, "BasePeakAbundance"), "0");
    EXPECT_EQ(Element(e, "BasePeakMZ"), "0");
    EXPECT_EQ(Element(e, "HighestMz"), "0");
    // The lowest mass starts at FLT_MAX and, with no peaks, is never lowered, so its full digits
    // are written.
    EXPECT_EQ(Element(e, "LowestMz"), "340282346638528859811704183484516925440");
    EXPECT_NE(e.find("    <RetentionIndex></RetentionIndex>\r\n"), std::string::npos);
}

TEST_F(XmlExportTest, DocumentFrame) {
    test::TempDir dir;
    TLib empty;
    ExportToXml(empty, dir / "empty.xml", Options);
    EXPECT_EQ(test::ReadText(dir / "empty.xml"),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
              "<LibraryDataSet SchemaVersion=\"2\" xmlns=\"Quantitation.LibraryDatabase\">\r\n"
              "  <Library>\r\n"
              "    <LibraryID>0</LibraryID>\r\n"
              "  </Library>\r\n"
              "</LibraryDataSet>\r\n");

    TLib lib;
    lib.Add(Benzene());
    lib.Add(Benzene());
    ExportToXml(lib, dir / "two.xml", Options);
    const std::string text = test::ReadText(dir / "two.xml");
    // The file is the header, then each compound's entry numbered by its position, then the
    // footer, with the same text AppendXmlEntry gives because both use the fixed clock.
    EXPECT_EQ(text, std::string(kXmlHeader) + Entry(lib[0], 0) + Entry(lib[1], 1) + kXmlFooter);
}

TEST_F(XmlExportTest, InterruptedExportStillAttemptsTheClosingLine) {
    test::TempDir dir;
    TLib lib;
    // 8000 entries of 20 peaks are more than one buffer, so the file gets a first write before the
    // hook fails the second one.
    for (int i = 0; i < 8000; ++i) { // more than one buffer full
        lib.Add(Benzene());
        lib[i].Full.resize(20, {50, 100, 0});
    }
    const std::string path = dir / "out.xml";
    int writes = 0;
    // The hook sees every file operation, and it throws only on the second write to this path.
    SetFileOpHook([&](const char* operation, const std::string& p) {
        if (std::string(operation) == "write" && p == path && ++writes == 2)
            throw FileError(p, "network gone");
    });
    EXPECT_THROW(ExportToXml(lib, path, Options), FileError);
    // The hook is removed before the file is read back, so reading it does not go through the
    // failing hook.
    SetFileOpHook(nullptr);
    const std::string text = test::ReadText(path);
    // 19 is the length of "</LibraryDataSet>\r\n", so the closing line is written even after the
    // failed write, while the FileError still reaches the caller.
    EXPECT_EQ(text.substr(text.size() - 19), "</LibraryDataSet>\r\n");
    EXPECT_EQ(text.find(kXmlHeader), 0u);
}
