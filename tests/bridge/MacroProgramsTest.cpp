/*
 * Pins the exact text of the generated macros: the spectrum transfer and search macro, FixLib,
 * GetInt, JCamp and Done. It also checks that MacroFileText and WriteMacroFile join the lines with
 * CR LF, and that writing replaces an earlier file.
 */
#include "bridge/MacroPrograms.h"
#include "bridge/MacroFile.h"

#include "platform/Error.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace pw;

TEST(MacroPrograms, EditTransferAndSearch) {
    // Each peak holds mass, abundance and a third value that does not appear in the macro lines.
    const TMassRespArray spectrum = {{41, 1200, 3}, {43, 9999, 0}};
    const TMacroLines transfer = {"Name MyLib_Edit",
                                  "  If Check(\"FUNCTION\",\"Mat2MS\")=0 Then",
                                  "    DLLINSTALL (_dllpath$+\"Mat2MS.DLL\")",
                                  "  EndIf",
                                  "  DIM XYpairs,2,2",
                                  "  XYpairs[1,1]=41.0",
                                  "  XYpairs[1,2]=1200",
                                  "  XYpairs[2,1]=43.0",
                                  "  XYpairs[2,2]=9999",
                                  "  X=Mat2MS(XYPairs)",
                                  "  Draw 1,X",
                                  "Return"};
    // The macro has 8 fixed lines plus two XYpairs lines per peak, so two peaks give 12 lines. The
    // DIM line takes the peak count.
    EXPECT_EQ(MacroEdit(spectrum, false), transfer);
    TMacroLines search = transfer;
    // Searching adds one macro call just before Return, which makes 13 lines.
    search.insert(search.end() - 1, "  Macro \"libsrch.mac\",go");
    EXPECT_EQ(MacroEdit(spectrum, true), search);
    EXPECT_EQ(search.size(), 13u);

    // With no peaks, DIM gets 0 rows and no XYpairs lines are written.
    const TMacroLines empty = MacroEdit({}, false);
    ASSERT_EQ(empty.size(), 8u);
    EXPECT_EQ(empty[4], "  DIM XYpairs,0,2");
    EXPECT_EQ(empty[5], "  X=Mat2MS(XYPairs)");

    // One decimal for the mass, none for the abundance, halves away from zero.
    const TMacroLines rounded = MacroEdit({{41.25f, 1200.5f, 0}}, false);
    // 41.25 is exact as a float, so it is a true half and rounds up to 41.3; 1200.5 rounds up to
    // 1201.
    EXPECT_EQ(rounded[5], "  XYpairs[1,1]=41.3");
    EXPECT_EQ(rounded[6], "  XYpairs[1,2]=1201");
}

TEST(MacroPrograms, FixLib) {
    const TMacroLines lines = MacroFixLib("C:\\DATABASE\\TEST.L");
    // Only some of the 82 lines are pinned. The library path goes into L$ exactly as given,
    // backslashes included.
    ASSERT_EQ(lines.size(), 82u);
    EXPECT_EQ(lines[0], "Name FixLib");
    EXPECT_EQ(lines[6], "  L$ = \"C:\\DATABASE\\TEST.L\"");
    EXPECT_EQ(lines[15], "  fn$=QUAL_EDIT$+\"\\Log.tab\"");
    EXPECT_EQ(lines[40],
              "      EditHeader x,6,,Hit_Name$,Mol_Formula$,Mol_Wt,Misc_Info$,Cas,Company_ID$,RET_INDEX,"
              "Melt_Pt,Boil_Pt,PbmExclude,LIBRARY_RT,LIBRARY_RI");
    EXPECT_EQ(lines[50], "        " + lines[40].substr(6));
    EXPECT_EQ(lines[58], lines[50]);
    EXPECT_EQ(lines[69],
              "        Print #fn,i,t$,n,t$,Entry,t$,LastErr1$,t$,LastErr2$,t$,Mol_Formula$,t$,Mol_Wt,t$,"
              "Cas_Num$");
    EXPECT_EQ(lines[72], "      Print \"Regenerate Condensed from Full spectra:\",i,\"of\",n");
    EXPECT_EQ(lines[80], "  Bye");
    EXPECT_EQ(lines[81], "Return");
}

TEST(MacroPrograms, GetInt) {
    const TMacroLines lines = MacroGetInt();
    ASSERT_EQ(lines.size(), 46u);
    EXPECT_EQ(lines[0], "Name MyLib_GetInt");
    EXPECT_EQ(lines[2],
              "Local Hit_Name$,Mol_Formula$,Mol_Wt,Misc_Info$,Cas,Company_ID$,RET_INDEX,Melt_Pt,Boil_Pt,"
              "PbmInclude,PbmExclude,LIBRARY_RT,LIBRARY_RI");
    EXPECT_EQ(lines[8], "");
    EXPECT_EQ(
        lines[30],
        "    SPrint Hit_Name$ Using \"%, (Rt #.##), \\% #.#\",_DataName$,Ret_Time,Peak_Area/SumArea*100");
    EXPECT_EQ(lines[35], "    Company_ID$ = \"\"");
    EXPECT_EQ(lines[43].substr(0, 17), "    EditHeader x,");
    EXPECT_EQ(lines[44], "  EndWhile");
    EXPECT_EQ(lines[45], "Return");
}

TEST(MacroPrograms, JCampAndDone) {
    // kMacro2File supplies the "LIB_EDIT2.MAC" line. Both paths are quoted as given, including the
    // blank in "NEW LIB.L".
    const TMacroLines jcamp = MacroJCamp("C:\\TEMP\\~PW.hpj", "D:\\LIBS\\NEW LIB.L", kMacro2File);
    const TMacroLines expected = {"Name MyLib_JCamp",
                                  "  VarLock off",
                                  "  _dllpath$=_exepath$",
                                  "  _button=1",
                                  "  macro \"jcamp.mac\"",
                                  "  macro \"LIB_EDIT2.MAC\"",
                                  "  Translate \"C:\\TEMP\\~PW.hpj\", \"D:\\LIBS\\NEW LIB.L\"",
                                  "Return"};
    EXPECT_EQ(jcamp, expected);
    EXPECT_EQ(MacroDone(), (TMacroLines{"Name Done", " On Error", " Bye", " close #1"}));
}

TEST(MacroFile, LinesEndWithCrLf) {
    // Every line ends in CR LF, the last one included, and an empty list gives empty text.
    EXPECT_EQ(MacroFileText(MacroDone()), "Name Done\r\n On Error\r\n Bye\r\n close #1\r\n");
    EXPECT_EQ(MacroFileText({}), "");
    test::TempDir dir;
    const std::string path = dir / kMacroFile;
    WriteMacroFile(path, {"Name X", "Return"});
    // The file then holds only the second list's text, so the earlier content is gone.
    WriteMacroFile(path, MacroGetInt()); // replaces the earlier file
    const TByteImage image = ReadWholeFile(path);
    EXPECT_EQ(std::string(image.begin(), image.end()), MacroFileText(MacroGetInt()));
    // A missing folder is not created; the write throws FileError.
    EXPECT_THROW(WriteMacroFile(dir / "missing/LIB_EDIT.MAC", MacroDone()), FileError);
}
