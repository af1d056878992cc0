/*
 * Checks the JCAMP-DX writers against exact text. AppendJCampEntry writes one library compound,
 * and ExportToJCamp writes a whole library to a file. The import variant, AppendJCampImportHeader
 * plus AppendJCampImportPair, lays values out in padded columns with a chosen decimal character.
 * Every written line ends in CRLF.
 */
#include "exchange/JCampExport.h"

#include "ExportFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace pw;
using pw::test::Benzene;
using pw::test::Peaks;

TEST(JCampExport, LibraryBlock) {
    std::string out;
    // Index 0 becomes ##LE=0, and the pairs come from Full rather than Norm, so the base peak is
    // written as 9999.
    AppendJCampEntry(out, *Benzene(), 0, {});
    // Worked roundings: MW 78.046 gives 78.0 (one decimal), RT 3.456 gives 3.46 (two) and UI 12.5
    // gives 12.5000 (four).
    EXPECT_EQ(out, "##TITLE=Benzene\r\n"
                   "##JCAMPDX=Revision 4.10\r\n"
                   "##DATA TYPE=MASS SPECTRUM\r\n"
                   "##SAMPLE DESCRIPTION=Aromatic\r\n"
                   "##NAMES=NIST\r\n"
                   "##CAS NAME=Benzene\r\n"
                   "##MOLFORM=C6H6\r\n"
                   "##CAS REGISTRY NO=71-43-2\r\n"
                   "##LE=0\r\n"
                   "##MP=5.5\r\n"
                   "##BP=80.1\r\n"
                   "##MW=78.0\r\n"
                   "##Library_RI=650\r\n"
                   "##Library_RT=3.46\r\n"
                   "##Library_UI=12.5000\r\n"
                   "##NPOINTS=3\r\n"
                   "##XYDATA=(XY..XY)\r\n"
                   "51.0 1200\r\n"
                   "77.0 2000\r\n"
                   "78.0 9999\r\n");
}

TEST(JCampExport, LibraryFileOrderEmptySpectrumAndNoRetentionIndex) {
    test::TempDir dir;
    TLib lib;
    auto first = Benzene();
    first->Full.clear();
    lib.Add(std::move(first));
    lib.Add(Benzene());
    TExportOptions options;
    // riNone leaves out the ##Library_RI= line entirely.
    options.RetentionIndexField = riNone;
    ExportToJCamp(lib, dir / "lib.jdx", options);
    const std::string text = test::ReadText(dir / "lib.jdx");
    EXPECT_NE(text.find("##LE=0\r\n"), std::string::npos);
    EXPECT_NE(text.find("##LE=1\r\n"), std::string::npos);
    // An empty spectrum still writes NPOINTS=0 and the XYDATA label, and the next entry's TITLE
    // follows with no end label between.
    EXPECT_NE(text.find("##NPOINTS=0\r\n##XYDATA=(XY..XY)\r\n##TITLE=Benzene\r\n"), std::string::npos);
    EXPECT_EQ(text.find("##Library_RI="), std::string::npos);
    EXPECT_NE(text.find("##Library_RT=3.46\r\n##Library_UI=12.5000\r\n"), std::string::npos);
    // The file ends with the last pair line, which is 11 characters long including CRLF.
    EXPECT_EQ(text.substr(text.size() - 11), "78.0 9999\r\n");
}

TEST(JCampExport, ImportVariantBlock) {
    TMspEntry entry;
    entry.Name = "Benzene";
    entry.MolWeight = 9999;
    entry.RetentionIndex = 650.25;
    entry.RetentionTime = 3.4565;
    entry.StatedPeakCount = 2;
    std::string out;
    // Text fields left unset come out empty and MP and BP come out as 0.0, with values after a
    // space. RI 650.25 gives 650.3, RT 3.4565 gives 3.457, and NPOINTS comes from StatedPeakCount.
    AppendJCampImportHeader(out, entry, '.');
    AppendJCampImportPair(out, 41, 999, '.');
    EXPECT_EQ(out, "##TITLE=Benzene\r\n"
                   "##JCAMPDX=Revision 4.10\r\n"
                   "##DATA TYPE=MASS SPECTRUM\r\n"
                   "##SAMPLE DESCRIPTION=\r\n"
                   "##NAMES=\r\n"
                   "##CAS NAME=Benzene\r\n"
                   "##MOLFORM=\r\n"
                   "##CAS REGISTRY NO=\r\n"
                   "##MP= 0.0\r\n"
                   "##BP= 0.0\r\n"
                   "##MW= 9999.0\r\n"
                   "##$RETENTION INDEX=650.3\r\n"
                   "##Library_RI= 650.3\r\n"
                   "##Library_RT= 3.457\r\n"
                   "##$CONDENSED SPECTRUM=NO\r\n"
                   "##NPOINTS= 2\r\n"
                   "##XYDATA=(XY..XY)\r\n"
                   "  41.0        999\r\n");
    out.clear();
    // With ',' as the decimal character, 41.25 gives "41,3", and abundance 12.5 rounds to 13 in
    // its right-aligned column.
    AppendJCampImportPair(out, 41.25, 12.5, ',');
    EXPECT_EQ(out, "  41,3         13\r\n");
}
