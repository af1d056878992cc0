/*
 * Checks ReadJCampCompounds, which reads JCAMP-DX text into compounds through a TImportCollector.
 * The local Import helper runs it via test::ImportWith and returns the library it filled and the
 * blocks it refused. The tests cover how labels and values are normalised, how LINK blocks lend
 * header values to the spectra inside them, and which blocks are refused at which line. When a
 * shared data folder exists, a set of real files is read as well.
 */
#include "exchange/JCampImport.h"

#include "ImportFixtures.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace pw;
using pw::test::Imported;
using pw::test::Pairs;

namespace {

Imported Import(std::string_view text) {
    return test::ImportWith([](std::string_view t, TImportCollector& c) { ReadJCampCompounds(t, c); }, text);
}

} // namespace

TEST(JCampImport, LabelsAnyCaseAndSpacingCommentsAndContinuedTexts) {
    // Labels match regardless of case, spaces or underscores, and text after $$ is dropped. A line
    // without a label continues the previous label's text, keeping the line break between the
    // parts.
    const Imported a = Import("##TITLE= Tetrachloroethylene $$ a comment\n"
                              "##JCAMP-DX=4.24\n"
                              "##data_type= Mass Spectrum\n"
                              "##OWNER=NIST\n"
                              "Collection continued on a line without label\n"
                              "##SAMPLE DESCRIPTION=first line\r\n"
                              "second line\r\n"
                              "##CAS REGISTRY NO=127-18-4\n"
                              "##MOLFORM=C 2 Cl 4 H 1\n"
                              "##MW=164\n"
                              "##BP= 121.1\n"
                              "##XFACTOR=0.5\n"
                              "##YFACTOR=10\n"
                              "##NPOINTS=3\n"
                              "##PEAk TABLE=(XY..XY)\n"
                              "24,14 70,100; 12, 2  $$ pairs in any layout\n"
                              "##END=\n");
    ASSERT_EQ(a.Lib->Count(), 1) << testing::PrintToString(test::RefusalLines(a));
    const TCompound& c = a[0];
    EXPECT_EQ(c.Name(), "Tetrachloroethylene");
    EXPECT_EQ(c.MiscInfo(), "first line\r\nsecond line");
    EXPECT_EQ(c.CasNumber(), "127-18-4");
    // Spaces in MOLFORM are removed and a count of 1 is dropped, so "C 2 Cl 4 H 1" gives C2Cl4H.
    EXPECT_EQ(c.Formula(), "C2Cl4H");
    EXPECT_EQ(c.MolWeight(), 164.0f);
    EXPECT_EQ(c.BoilingPoint(), 121.1f);
    EXPECT_EQ(c.MeltingPoint(), -300.0f);
    // Worked: each pair is multiplied by XFACTOR 0.5 and YFACTOR 10, then ordered by mass. So
    // (12,2) gives (6,20), (24,14) gives (12,140) and (70,100) gives (35,1000).
    EXPECT_EQ(Pairs(c.Full), (std::vector<std::pair<float, float>>{{6, 20}, {12, 140}, {35, 1000}}));
    // 0x00FF is the value LibraryImportTest also finds on imported entries that have no condensed
    // spectrum.
    EXPECT_EQ(c.CondSize(), 0x00FF);
}

TEST(JCampImport, LinkBlocksLendTheirValuesToTheSpectraTheyHold) {
    // The LINK block holds CAS, formula and MW, and its two inner blocks are the spectra; the last
    // block lies after the link's own END.
    const Imported a =
        Import("##TITLE= series\n##DATA TYPE= LINK\n##BLOCKS= 2\n"
               "##CAS REGISTRY NO= 71-23-8\n##MOLFORM= C 3 H 8 O 1\n##MW= 60.10\n"
               "##TITLE= 70 eV\n##DATA TYPE= MASS SPECTRUM\n##PEAK TABLE= (XY..XY)\n31, 100\n##END=\n"
               "##TITLE= 20 eV\n##DATA TYPE= MASS SPECTRUM\n##MW= 61\n##PEAK TABLE= (XY..XY)\n"
               "31, 50\n##END=\n"
               "##END=\n"
               "##TITLE= after the link\n##DATA TYPE= MASS SPECTRUM\n##PEAK TABLE= (XY..XY)\n1 2\n");
    // The LINK block itself adds no compound, so three spectra give three entries.
    ASSERT_EQ(a.Lib->Count(), 3) << testing::PrintToString(test::RefusalLines(a));
    EXPECT_EQ(a[0].Name(), "70 eV");
    EXPECT_EQ(a[0].CasNumber(), "71-23-8");
    EXPECT_EQ(a[0].Formula(), "C3H8O");
    EXPECT_EQ(a[0].MolWeight(), 60.1f);
    // A value given inside the inner block wins over the one lent by the link.
    EXPECT_EQ(a[1].MolWeight(), 61.0f); // its own value
    EXPECT_EQ(a[2].CasNumber(), "");    // outside the link
}

TEST(JCampImport, BlocksThatCannotBeReadAreRefusedWithLineAndReason) {
    // A refused block does not stop the reader, which goes on at the next TITLE; the trailing
    // numbers mark the line each refusal names.
    const Imported a = Import("##TITLE=Infrared\n" // 1
                              "##DATA TYPE=INFRARED SPECTRUM\n##XYDATA=(XY..XY)\n1 2\n"
                              "##TITLE=Compressed\n##DATA TYPE=MASS SPECTRUM\n"
                              "##XYDATA=(XY..XY)\n"
                              "15A23\n" // 8
                              "##TITLE=Continuous\n##DATA TYPE=MASS SPECTRUM\n"
                              "##XYDATA=(X++(Y..Y))\n" // 11
                              "1 2 3 4\n"
                              "##TITLE=No table\n##DATA TYPE=MASS SPECTRUM\n" // 13
                              "##TITLE=Count\n##DATA TYPE=MASS SPECTRUM\n##NPOINTS=3\n"
                              "##PEAK TABLE=(XY..XY)\n" // 18
                              "1,2 3,4\n"
                              "##TITLE=Missing\n##DATA TYPE=MASS SPECTRUM\n##PEAK TABLE=(XY..XY)\n"
                              "1,2 3,?\n" // 23
                              "##TITLE=Absurd\n##DATA TYPE=MASS SPECTRUM\n##PEAK TABLE=(XY..XY)\n"
                              "1,2\n-3,4\n" // 28
                              "##TITLE=Odd\n##DATA TYPE=MASS SPECTRUM\n##PEAK TABLE=(XY..XY)\n"
                              "1,2 3\n"                                       // 32
                              "##TITLE=No type\n##PEAK TABLE=(XY..XY)\n1 2\n" // 33
                              "##TITLE=Good\n##DATA TYPE=MASS SPECTRUM\n##PEAK TABLE=(XY..XY)\n1 2\n");
    ASSERT_EQ(a.Lib->Count(), 1);
    EXPECT_EQ(a[0].Name(), "Good");
    // The data type is quoted with its spaces removed. Type and missing-table faults name the
    // block's first line, while the table form and NPOINTS faults name the table label. Faults in
    // the data name the data line itself.
    EXPECT_EQ(
        test::RefusalLines(a),
        (std::vector<std::string>{
            "1: the data type \"INFRAREDSPECTRUM\" is not a mass spectrum",
            "8: compressed table data (SQZ, DIF or DUP forms) is not read; only plain numbers (AFFN) are",
            "11: the table form \"(X++(Y..Y))\" is not read; only (XY..XY) tables of mass and abundance are",
            "13: no peak table (##PEAK TABLE= or ##XYDATA=)",
            "18: ##NPOINTS= states 3 peaks but the table holds 2",
            "23: \"?\" in the table is not a number",
            "28: mass -3 is outside 0 to 3276.75, the range a library stores",
            "32: the table ends with a mass without abundance",
            "33: no ##DATA TYPE= line; only mass spectra are read",
        }));
}

TEST(JCampImport, RealFiles) {
    const std::string data = test::SharedDataDir();
    // The test is skipped rather than failed when no shared data folder is set.
    if (data.empty()) GTEST_SKIP() << "no shared sample files";
    const struct {
        const char* File;
        int Entries;
        const char* FirstName;
        size_t FirstPeaks;
        const char* Cas;
    } files[] = {
        {"118-96-7-Mass.jdx", 1, "Trinitrotoluene", 116, "118-96-7"},
        {"Tetrachloroethylene_ms.jdx", 1, "Tetrachloroethylene", 45, "127-18-4"},
        {"ethanol_ms.jdx", 1, "ethanol", 12, ""},
        {"1-propanol_ms.jdx", 6, "1-Propanol (70 eV EI)", 44, "71-23-8"},
        {"ISAS_MS1.DX", 1, "2-Chlorphenol", 26, ""},
    };
    for (const auto& f : files) {
        const Imported a = Import(test::ReadText(data + "/jcamp/" + f.File));
        ASSERT_EQ(a.Lib->Count(), f.Entries) << f.File << testing::PrintToString(test::RefusalLines(a));
        EXPECT_EQ(a[0].Name(), f.FirstName) << f.File;
        EXPECT_EQ(a[0].Full.size(), f.FirstPeaks) << f.File;
        EXPECT_EQ(a[0].CasNumber(), f.Cas) << f.File;
    }
    const Imported tnt = Import(test::ReadText(data + "/jcamp/118-96-7-Mass.jdx"));
    EXPECT_EQ(tnt[0].Formula(), "C7H5N3O6");
    EXPECT_EQ(tnt[0].MolWeight(), 227.0f);
    EXPECT_EQ(+tnt[0].Full[0].Mass, 15.0f);
    EXPECT_EQ(+tnt[0].Full[0].Resp, 10.0f);
    EXPECT_EQ(+tnt[0].Full[109].Mass, 210.0f);
    EXPECT_EQ(+tnt[0].Full[109].Resp, 9999.0f);
    // The fourth block of the series writes "##PEAk TABLE=" and intensities in exponent notation.
    const Imported series = Import(test::ReadText(data + "/jcamp/1-propanol_ms.jdx"));
    // Block names are taken from each block's own TITLE, while formula and BP are taken from the
    // link.
    EXPECT_EQ(series[3].Name(), "1-Propanol (13 eV EI)");
    EXPECT_EQ(series[0].Formula(), "C3H8O");
    EXPECT_EQ(series[0].BoilingPoint(), 97.0f);
}
