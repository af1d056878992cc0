/*
 * Runs ImportToLibrary end to end. A synthetic library is exported to MSP or JCAMP-DX, imported
 * into a new library folder, reopened and compared entry by entry, with tolerances matching what
 * each export rounds. Further tests cover the state a fresh import leaves, imports that write
 * nothing, texts cut to fit their fields, the accepted text encodings and real sample files.
 */
#include "exchange/LibraryImport.h"

#include "exchange/JCampExport.h"
#include "exchange/MspExport.h"
#include "model/Synthetic.h"
#include "platform/Error.h"
#include "support/Files.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace pw;

namespace {

// The same user name goes to both import and open, so the lock an import takes is this user's, as
// LockedBy confirms later.
constexpr const char* kMe = "chemist@LAB";

TImportOptions Options() {
    TImportOptions options;
    options.UserName = kMe;
    return options;
}

std::unique_ptr<TLib> Open(const std::string& path) {
    TLibHost host;
    host.UserName = kMe;
    return std::make_unique<TLib>(false, path, host);
}

std::unique_ptr<TLib> Synthetic() {
    return MakeSyntheticLib({40, 30, 7});
}

// A synthetic library written by an export, imported into a new library and opened again.
struct TRoundTrip {
    std::unique_ptr<TLib> Original;
    std::unique_ptr<TLib> Imported;
};

// Exports into dir, imports into NEW.L, checks the detected format and that every entry was
// written with none refused, then reopens NEW.L.
TRoundTrip ThroughExport(const std::function<void(const TLib&, const std::string&)>& exportTo,
                         const test::TempDir& dir, const std::string& file, TImportFormat format) {
    TRoundTrip trip{Synthetic(), nullptr};
    exportTo(*trip.Original, dir / file);
    const TImportSummary summary = ImportToLibrary(dir / file, dir / "NEW.L", Options());
    EXPECT_EQ(summary.Format, format);
    EXPECT_EQ(summary.Written, trip.Original->Count());
    EXPECT_TRUE(summary.Refused.empty());
    trip.Imported = Open(dir / "NEW.L");
    EXPECT_EQ(trip.Imported->Count(), trip.Original->Count());
    return trip;
}

// Every imported entry against its original: the fields both the MSP and the JCAMP-DX export carry (the
// molecular weight with one decimal), then `check` for the rest; it stops at the first fatal failure.
void ExpectEveryEntry(
    const TRoundTrip& trip,
    const std::function<void(const TCompound& original, const TCompound& imported, int index)>& check) {
    const TLib& original = *trip.Original;
    const TLib& lib = *trip.Imported;
    ASSERT_EQ(lib.Count(), original.Count());
    for (int i = 0; i < lib.Count(); ++i) {
        const TCompound& o = original[i];
        const TCompound& c = lib[i];
        EXPECT_EQ(c.Name(), o.Name()) << i;
        EXPECT_EQ(c.MiscInfo(), o.MiscInfo()) << i;
        EXPECT_EQ(c.Formula(), o.Formula()) << i;
        EXPECT_EQ(c.CasNumber(), o.CasNumber()) << i;
        // MW is written with one decimal, so it may differ by up to 0.05, plus float slack.
        EXPECT_NEAR(c.MolWeight(), o.MolWeight(), 0.05 + 1e-4) << i;
        EXPECT_EQ(c.RetentionIndex(), o.RetentionIndex()) << i;
        check(o, c, i);
        // Stops the loop after a failed ASSERT inside check, instead of reporting every later
        // entry.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

} // namespace

// Every field the MSP carries comes back, and every peak as the export wrote it: the mass rounded to a
// whole number, the abundance on the 0..1000 scale, peaks below 0.1 % of the base peak left out.
TEST(LibraryImport, SyntheticLibraryThroughTheMspExport) {
    test::TempDir dir;
    const TRoundTrip trip = ThroughExport([](const TLib& l, const std::string& f) { ExportToMsp(l, f); }, dir,
                                          "lib.msp", TImportFormat::Msp);
    ExpectEveryEntry(trip, [](const TCompound& o, const TCompound& c, int i) {
        EXPECT_EQ(c.BoilingPoint(), -300.0f); // not in an MSP file
        std::vector<TMassResp> written;
        for (const TMassResp& p : o.Norm)
            if (p.Resp >= 10) written.push_back(p);
        ASSERT_EQ(c.Full.size(), written.size()) << i;
        for (size_t k = 0; k < written.size(); ++k) {
            EXPECT_EQ(+c.Full[k].Mass, std::round(written[k].Mass)) << i << "/" << k;
            // Worked: a Norm response of 10000 is written as 1000, within half a unit of rounding.
            EXPECT_NEAR(c.Full[k].Resp, written[k].Resp / 10, 0.5 + 1e-3) << i << "/" << k;
        }
    });
}

// The JCAMP-DX export writes every peak as stored and the header fields with fixed decimals.
TEST(LibraryImport, SyntheticLibraryThroughTheJCampExport) {
    test::TempDir dir;
    const TRoundTrip trip = ThroughExport([](const TLib& l, const std::string& f) { ExportToJCamp(l, f); },
                                          dir, "lib.jdx", TImportFormat::JCamp);
    ExpectEveryEntry(trip, [](const TCompound& o, const TCompound& c, int i) {
        EXPECT_EQ(c.Company(), o.Company()) << i;
        EXPECT_NEAR(c.BoilingPoint(), o.BoilingPoint(), 1e-4) << i;
        EXPECT_NEAR(c.MeltingPoint(), o.MeltingPoint(), 1e-4) << i;
        // RT is written with two decimals, so it may differ by up to 0.005.
        EXPECT_NEAR(c.RetentionTime(), o.RetentionTime(), 0.005 + 1e-9) << i;
        EXPECT_EQ(c.UserIndex(), o.UserIndex()) << i;
        ASSERT_EQ(c.Full.size(), o.Full.size()) << i;
        for (size_t k = 0; k < o.Full.size(); ++k) {
            EXPECT_EQ(+c.Full[k].Mass, +o.Full[k].Mass) << i << "/" << k;
            EXPECT_EQ(+c.Full[k].Resp, +o.Full[k].Resp) << i << "/" << k;
        }
    });
}

TEST(LibraryImport, NewLibraryNeedsProcessingMatchesFullSpectraAndSavesCompletely) {
    test::TempDir dir;
    const auto original = Synthetic();
    ExportToJCamp(*original, dir / "lib.jdx");
    ImportToLibrary(dir / "lib.jdx", dir / "NEW.L", Options());
    // A finished import leaves the new library locked by the importing user.
    EXPECT_EQ(TLib::LockedBy(dir / "NEW.L"), kMe);

    auto lib = Open(dir / "NEW.L");
    EXPECT_TRUE(lib->ProcessRequired);
    for (int i = 0; i < lib->Count(); ++i) {
        EXPECT_TRUE((*lib)[i].Condensed.empty());
        EXPECT_EQ((*lib)[i].CondSize(), 0x00FF);
    }
    // The same full spectra score as the originals do.
    for (int i = 1; i < lib->Count(); ++i)
        EXPECT_EQ((*lib)[0].XCorr((*lib)[i], false), (*original)[0].XCorr((*original)[i], false)) << i;
    // A spectrum scored against itself gives the top score of 1000.
    EXPECT_EQ((*lib)[3].XCorr((*lib)[3], false), 1000);

    lib->FreeStreams();
    lib->SaveAs(dir / "SAVED.L");
    const auto saved = Open(dir / "SAVED.L");
    // Saving keeps the needs-processing state and the empty condensed spectra.
    EXPECT_TRUE(saved->ProcessRequired);
    ASSERT_EQ(saved->Count(), lib->Count());
    for (int i = 0; i < saved->Count(); ++i) {
        EXPECT_EQ((*saved)[i].CondSize(), 0x00FF);
        EXPECT_TRUE((*saved)[i].Condensed.empty());
        EXPECT_EQ((*saved)[i].Full.size(), (*lib)[i].Full.size());
    }
}

TEST(LibraryImport, NothingWrittenWhenNothingImportsOrTheTargetIsLockedBySomebodyElse) {
    test::TempDir dir;
    const auto original = Synthetic();
    ExportToJCamp(*original, dir / "lib.jdx");
    ImportToLibrary(dir / "lib.jdx", dir / "OLD.L", Options());
    const std::string before = test::ReadText(dir / "OLD.L/HEADER");

    // Num Peaks says 3 but one pair follows, so the only entry is refused and the HEADER file must
    // stay byte for byte the same.
    test::WriteText(dir / "junk.msp", "Name: nothing good\nNum Peaks: 3\n1 2\n");
    const TImportSummary none = ImportToLibrary(dir / "junk.msp", dir / "OLD.L", Options());
    EXPECT_EQ(none.Written, 0);
    ASSERT_EQ(none.Refused.size(), 1u);
    EXPECT_EQ(test::ReadText(dir / "OLD.L/HEADER"), before);

    TLib::ClearLock(dir / "OLD.L");
    ASSERT_TRUE(TLib::LockBy(dir / "OLD.L", "other@PC"));
    // A lock held by another user makes the import throw PwError before anything is written.
    EXPECT_THROW(ImportToLibrary(dir / "lib.jdx", dir / "OLD.L", Options()), PwError);
    EXPECT_EQ(test::ReadText(dir / "OLD.L/HEADER"), before);
    // A missing source throws FileError.
    EXPECT_THROW(ImportToLibrary(dir / "missing.msp", dir / "NEW.L", Options()), FileError);
}

// A text longer than its field goes in cut to the field, and the entry is named with what was cut.
TEST(LibraryImport, TextsLongerThanTheirFieldsAreCutAndSaid) {
    test::TempDir dir;
    const std::string name(300, 'n');
    // Source becomes Company, 24 characters cut to 12, and the 300-character name is cut to 255.
    test::WriteText(dir / "long.msp", "Name: " + name + "\nSource: Analytical Standards Ltd\nNum Peaks: 1\n"
                                      "43 999\n\nName: Short\nFormula: C2H6O\nNum Peaks: 1\n31 999\n");
    std::vector<std::string> reported;
    TImportOptions options = Options();
    options.Report = [&](const std::string& text) { reported.push_back(text); };
    const TImportSummary summary = ImportToLibrary(dir / "long.msp", dir / "NEW.L", options);

    EXPECT_EQ(summary.Written, 2);
    EXPECT_TRUE(summary.Refused.empty());
    ASSERT_EQ(summary.Shortened.size(), 1u);
    EXPECT_EQ(summary.Shortened[0].Entry, 1);
    EXPECT_EQ(summary.Shortened[0].Line, 1);
    EXPECT_EQ(summary.Shortened[0].Reason,
              "Name cut from 300 to 255 characters, Company cut from 24 to 12 characters");
    // The Report callback gets exactly the text ImportRefusalText builds for the shortened entry.
    EXPECT_EQ(reported, std::vector<std::string>{ImportRefusalText(dir / "long.msp", summary.Shortened[0])});
    const auto lib = Open(dir / "NEW.L");
    EXPECT_EQ(lib->operator[](0).Name(), name.substr(0, 255));
    EXPECT_EQ(lib->operator[](0).Company(), "Analytical S");
    EXPECT_EQ(lib->operator[](1).Name(), "Short");
}

TEST(LibraryImport, EncodingsOfFilesWithoutByteOrderMark) {
    test::TempDir dir;
    std::string utf16;
    // Putting a zero byte after each byte gives UTF-16LE for every character in this text,
    // including 0xE9.
    for (const char c : std::string("Name: Caf\xE9\nNum Peaks: 1\n41 999\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    const struct {
        std::string Bytes;
        TTextEncoding Encoding;
        std::string Name;
    } cases[] = {
        {"Name: Caf\xC3\xA9\nNum Peaks: 1\n41 999\n", TTextEncoding::Auto, "Caf\xE9"},
        {"Name: Caf\xE9\nNum Peaks: 1\n41 999\n", TTextEncoding::Auto, "Caf\xE9"},
        {"Name: Caf\xC3\xA9\nNum Peaks: 1\n41 999\n", TTextEncoding::Windows1252, "Caf\xC3\xA9"},
        {"\xEF\xBB\xBFName: Caf\xC3\xA9\nNum Peaks: 1\n41 999\n", TTextEncoding::Windows1252, "Caf\xE9"},
        {utf16, TTextEncoding::Utf16LE, "Caf\xE9"},
    };
    for (const auto& c : cases) {
        test::WriteText(dir / "in.msp", c.Bytes);
        TImportOptions options = Options();
        options.Encoding = c.Encoding;
        ASSERT_EQ(ImportToLibrary(dir / "in.msp", dir / "E.L", options).Written, 1);
        EXPECT_EQ((*Open(dir / "E.L"))[0].Name(), c.Name);
        // Releases the lock this import left before the next case imports into E.L again.
        TLib::ClearLock(dir / "E.L");
    }
}

TEST(LibraryImport, RealFilesBecomeLibraries) {
    const std::string data = test::SharedDataDir();
    if (data.empty()) GTEST_SKIP() << "no shared sample files";
    test::TempDir dir;
    const struct {
        const char* File;
        int Entries;
    } files[] = {{"msp/MoNA-export-GC-MS-first10.msp", 10},
                 {"msp/golm.msp", 3},
                 {"msp/GolmDB-Test.MSP", 3},
                 {"msl/alkanes.msl", 36},
                 {"jcamp/1-propanol_ms.jdx", 6},
                 {"jcamp/ISAS_MS1.DX", 1}};
    for (const auto& f : files) {
        // Each file goes into the same R.L, with the lock cleared after each one.
        const TImportSummary summary = ImportToLibrary(data + "/" + f.File, dir / "R.L", Options());
        EXPECT_EQ(summary.Written, f.Entries) << f.File;
        EXPECT_TRUE(summary.Refused.empty()) << f.File;
        const auto lib = Open(dir / "R.L");
        EXPECT_EQ(lib->Count(), f.Entries) << f.File;
        EXPECT_TRUE(lib->ProcessRequired) << f.File;
        TLib::ClearLock(dir / "R.L");
    }
}
