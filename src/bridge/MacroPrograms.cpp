/*
 * Builds each macro program as a vector of lines ready for the macro file writer. Fixed lines are
 * literals; the spectrum, library path, file names and folders are spliced in, paths inside double
 * quotes and numbers through the shared number formatting. The EditHeader call with its field list
 * is one constant, so both library-building macros write the same fields.
 */
#include "bridge/MacroPrograms.h"

#include "exchange/NumberFormat.h"

namespace pw {

namespace {

// Both FixLib and GetInt write the fields in this order. GetInt declares these names, plus
// PbmInclude, as locals before using them.
const char* const kEditHeader =
    "EditHeader x,6,,Hit_Name$,Mol_Formula$,Mol_Wt,Misc_Info$,Cas,Company_ID$,RET_INDEX,Melt_Pt,Boil_Pt,"
    "PbmExclude,LIBRARY_RT,LIBRARY_RI";

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Gives one array assignment of the form "  XYpairs[k,column]=value", with the value written in
// fixed notation to `decimals` places.
std::string XYLine(size_t k, int column, float value, int decimals) {
    std::string line = "  XYpairs[";
    AppendInt(line, static_cast<int64_t>(k));
    line += ',';
    AppendInt(line, column);
    line += "]=";
    AppendFixedNotation(line, value, decimals);
    return line;
}

} // namespace

// Writes the peaks into a two-column macro array: mass in column 1 with one decimal, response in
// column 2 with none. It then passes the array to Mat2MS and draws the result. The DLL is
// installed first only when the Check call reports it missing.
TMacroLines MacroEdit(const TMassRespArray& spectrum, bool search) {
    TMacroLines lines = {"Name MyLib_Edit", "  If Check(\"FUNCTION\",\"Mat2MS\")=0 Then",
                         "    DLLINSTALL (_dllpath$+\"Mat2MS.DLL\")", "  EndIf"};
    std::string dim = "  DIM XYpairs,";
    AppendInt(dim, static_cast<int64_t>(spectrum.size()));
    dim += ",2";
    lines.push_back(dim);
    // Macro array rows count from 1, so row k takes peak k-1; an empty spectrum gives a DIM of 0
    // rows and no pair lines.
    for (size_t k = 1; k <= spectrum.size(); ++k) {
        lines.push_back(XYLine(k, 1, spectrum[k - 1].Mass, 1));
        lines.push_back(XYLine(k, 2, spectrum[k - 1].Resp, 0));
    }
    lines.push_back("  X=Mat2MS(XYPairs)");
    lines.push_back("  Draw 1,X");
    if (search) lines.push_back("  Macro \"libsrch.mac\",go");
    lines.push_back("Return");
    return lines;
}

// Embeds the quoted library path and walks every entry, writing included ones into the temporary
// ~PEAKS.L and logging those with errors to Log.tab as tab-separated lines. An invalid formula is
// retried with an empty formula, bad peaks with the condensed spectrum. Finally the library is
// deleted and replaced by a copy of the temporary one.
TMacroLines MacroFixLib(const std::string& libraryPath) {
    // A std::string copy lets "      " + editHeader concatenate, since two character pointers
    // cannot be added.
    const std::string editHeader = kEditHeader;
    return {
        "Name FixLib",
        "Local L$,LastErrCp,LastErr1$,LastErr2$",
        "Local i,n,l,NewEntry,fn$,fn,t$,HasErr,PbmExclude",
        "  EchoMode 0",
        "  t$=Chr$(9)",
        "  fn=11",
        "  L$ = " + Quoted(libraryPath),
        "  QUAL_EDIT$=_LibPath$+\"~PEAKS.L\"",
        "  On Error",
        "  Delete QUAL_EDIT$,DontAsk",
        "  On Error Generate Error",
        "  EditHeader ,7",
        "  PBM_DEFER_SORT=1",
        "  GetMsRef 0,L$",
        "  n=PbmDB_Entries",
        "  fn$=QUAL_EDIT$+\"\\Log.tab\"",
        "  Open fn$ For Output As #fn",
        "  Print #fn,\"Src\",t$,L$",
        "  Print #fn,\"Cnt\",t$,PbmDB_Entries",
        "  Print #fn,\"Src\",t$,t$,\"Dst\",t$,\"Err1\",t$,\"Err2\",t$,\"Formula\",t$,\"MW\",t$,\"CAS\"",
        "  Close #fn",
        "  i=0",
        "  On Error",
        "  VarLock Off",
        "  _ERRMSG$=\"\"",
        "  NewEntry=1",
        "  While i<n",
        "    HasErr=0",
        "    i=i+1",
        "    GetMsRef i,L$,x,FULLMS",
        "    If PbmInclude<>0 Then",
        "      PbmExclude=0",
        "    Else",
        "      PbmExclude=1",
        "    EndIf",
        "    If PbmInclude<>0 Then",
        "      Entry = NewEntry",
        "      l=Len(Cas_Num$)",
        "      Cas_Num$ = Val$(Val(Cas_Num$))+Cas_Num$[l-3:l-2]+Cas_Num$[l:l]",
        "      Cas = Val(Cas_Num$)",
        "      " + editHeader,
        "      If Len(_ERRMSG$)>0 Then",
        "        HasErr=1",
        "      EndIf",
        "      If EqStr(_ERRMSG$,\"Invalid molecular formula\")=1 Then",
        "        LastErrCp=i",
        "        LastErr1$=_ERRMSG$",
        "        LastErr2$=\"\"",
        "        _ERRMSG$=\"\"",
        "        Mol_Formula$=\"\"",
        "        " + editHeader,
        "      EndIf",
        "      If EqStr(_ERRMSG$,\"All peaks bad!\")=1 Then",
        "        LastErrCp=i",
        "        LastErr1$=_ERRMSG$",
        "        LastErr2$=\"\"",
        "        _ERRMSG$=\"\"",
        "        GetMsRef i,L$,x,CONDMS",
        "        " + editHeader,
        "        If Len(_ERRMSG$)>0 Then",
        "          LastErr2$=_ERRMSG$",
        "        EndIf",
        "      EndIf",
        "      If Len(_ERRMSG$)=0 Then",
        "        NewEntry=NewEntry+1",
        "      EndIf",
        "      If HasErr>0 Then",
        "        _ERRMSG$=\"\"",
        "        Open fn$ For Append As #fn",
        "        Print #fn,i,t$,n,t$,Entry,t$,LastErr1$,t$,LastErr2$,t$,Mol_Formula$,t$,Mol_Wt,t$,Cas_Num$",
        "        Close #fn",
        "      EndIf",
        "      Print \"Regenerate Condensed from Full spectra:\",i,\"of\",n",
        "    EndIf",
        "  EndWhile",
        "  VarLock On",
        "  Remove PBM_DEFER_SORT",
        "  Delete L$,DontAsk",
        "  Copy QUAL_EDIT$,L$",
        "  Delete QUAL_EDIT$,DontAsk",
        "  Bye",
        "Return"};
}

// Makes two passes over the integrated peaks. The first sums their areas; the second writes one
// entry per peak, named with its retention time and its percent of that sum, with formula, CAS and
// the other fields reset. PBM_DEFER_SORT is removed just before the last entry is written.
TMacroLines MacroGetInt() {
    return {
        "Name MyLib_GetInt",
        "Local i,n,SumArea",
        "Local Hit_Name$,Mol_Formula$,Mol_Wt,Misc_Info$,Cas,Company_ID$,RET_INDEX,Melt_Pt,Boil_Pt,PbmInclude,"
        "PbmExclude,LIBRARY_RT,LIBRARY_RI",
        "  QUAL_EDIT$=_LibPath$+\"~PEAKS.L\"",
        "  On Error",
        "  Delete QUAL_EDIT$,DontAsk",
        "  On Error Generate Error",
        "  EditHeader ,7",
        "",
        "  PeakVars 0,TOP,R0",
        "  n = NPeaks",
        "  i = 0",
        "  SumArea = 0",
        "  While i<n",
        "    i = i + 1",
        "    PeakVars i,TOP,R0",
        "    SumArea = SumArea + Peak_Area",
        "  EndWhile",
        "  i = 0",
        "  While i<n",
        "    i = i + 1",
        "    If i=n Then",
        "      Remove PBM_DEFER_SORT",
        "    EndIf",
        "    PeakNumber i,START,R0",
        "    PeakNumber i,END,R0",
        "    X=X+Y",
        "    X=X*0.5",
        "    PeakNumber i,TOP,R0",
        "    X=X-Y",
        "    SPrint Hit_Name$ Using \"%, (Rt #.##), \\% #.#\",_DataName$,Ret_Time,Peak_Area/SumArea*100",
        "    SPrint Misc_Info$ Using \"%, %\",_DataFile$,_MiscInfo$",
        "    Mol_Formula$=\"\"",
        "    Mol_Wt=9999",
        "    Cas=0",
        "    Company_ID$ = \"\"",
        "    RET_INDEX = 0",
        "    Melt_Pt = 0",
        "    Boil_Pt = 0",
        "    PbmInclude = 1",
        "    PbmExclude = 0",
        "    LIBRARY_RT = Ret_Time",
        "    LIBRARY_RI = 0",
        std::string("    ") + kEditHeader,
        "  EndWhile",
        "Return"};
}

// Each path goes inside double quotes; the JCAMP macro and the companion macro run before the
// Translate line.
TMacroLines MacroJCamp(const std::string& translateFile, const std::string& targetFolder,
                       const std::string& macro2File) {
    return {"Name MyLib_JCamp",
            "  VarLock off",
            "  _dllpath$=_exepath$",
            "  _button=1",
            "  macro \"jcamp.mac\"",
            "  macro " + Quoted(macro2File),
            "  Translate " + Quoted(translateFile) + ", " + Quoted(targetFolder),
            "Return"};
}

TMacroLines MacroDone() {
    return {"Name Done", " On Error", " Bye", " close #1"};
}

} // namespace pw
