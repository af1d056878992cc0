/*
 * Parses JCAMP-DX text line by line into compounds handed to an import collector. TJCampReader
 * keeps a stack of open blocks: a title opens one and an end label closes one. Any other label
 * line ends a table being read and sets a value of the innermost block. Other lines either feed
 * the current (XY..XY) table as mass and abundance tokens or continue the last text value. Closing
 * a block fills its missing values from the link blocks around it, then accepts it as a compound
 * or refuses it with the first problem found.
 */
#include "exchange/JCampImport.h"

#include "exchange/NumberParse.h"
#include "exchange/TextLines.h"
#include "platform/Blanks.h"

#include <optional>

namespace pw {

namespace {

// Boiling and melting points that a block does not give are stored as -300, which the library
// takes as none.
constexpr float kNoTemperature = -300;

// Upper case without blanks, "-", "/" and "_": the form in which the standard compares labels.
std::string NormalLabel(std::string_view label) {
    // For example, "CAS Registry-No" becomes "CASREGISTRYNO" and "Library_RI" becomes "LIBRARYRI";
    // "$" is kept, so "$RETENTION INDEX" compares as "$RETENTIONINDEX".
    std::string out;
    for (char c : label) {
        if (c == ' ' || c == '\t' || c == '-' || c == '/' || c == '_') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        out += c;
    }
    return out;
}

std::string_view WithoutComment(std::string_view text) {
    const size_t comment = text.find("$$");
    return comment == std::string_view::npos ? text : text.substr(0, comment);
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// "C 3 H 8 O 1" and "C2 H5 Cl1" as "C3H8O" and "C2H5Cl"; a formula without blanks stays as it is.
std::string CompactFormula(std::string_view formula) {
    if (formula.find(' ') == std::string_view::npos) return std::string(formula);
    std::string out;
    size_t i = 0;
    while (i < formula.size()) {
        while (i < formula.size() && formula[i] == ' ')
            ++i;
        const size_t start = i;
        while (i < formula.size() && formula[i] != ' ')
            ++i;
        std::string_view part = formula.substr(start, i - start);
        // A part "1" is dropped only after a letter, so "O 1" gives "O" while "C 11" keeps its 11.
        // A longer part loses a final 1 only after a letter, so "Cl1" gives "Cl" but "C21" stays.
        const bool countOfOne =
            part.size() >= 1 && part.back() == '1' &&
            (part.size() == 1 ? !out.empty() && IsLetter(out.back()) : IsLetter(part[part.size() - 2]));
        if (countOfOne) part.remove_suffix(1);
        out += part;
    }
    return out;
}

// Characters that the compressed forms of a table use for digits and signs.
bool IsCompressionCharacter(char c) {
    return c == '@' || c == '%' || (IsLetter(c) && c != 'e' && c != 'E');
}

bool IsTableSeparator(char c) {
    return IsBlank(c) || c == ',' || c == ';';
}

// The values of one block, each absent until a line gives it.
struct TBlockValues {
    std::optional<std::string> Title, CasName, Cas, Formula, Info, Company;
    std::optional<double> MolWeight, Boiling, Melting, Ri, Rt, Ui;
};

template <class T> void Inherit(std::optional<T>& value, const std::optional<T>& from) {
    if (!value && from) value = from;
}

void InheritAll(TBlockValues& v, const TBlockValues& from) {
    Inherit(v.Title, from.Title);
    Inherit(v.CasName, from.CasName);
    Inherit(v.Cas, from.Cas);
    Inherit(v.Formula, from.Formula);
    Inherit(v.Info, from.Info);
    Inherit(v.Company, from.Company);
    Inherit(v.MolWeight, from.MolWeight);
    Inherit(v.Boiling, from.Boiling);
    Inherit(v.Melting, from.Melting);
    Inherit(v.Ri, from.Ri);
    Inherit(v.Rt, from.Rt);
    Inherit(v.Ui, from.Ui);
}

struct TBlock {
    int64_t Line = 0;
    bool Link = false;
    std::optional<std::string> DataType;
    TBlockValues Values;
    // The factors multiply tokens as they are read, so a factor line that comes after the table
    // leaves that table unscaled.
    double XFactor = 1;
    double YFactor = 1;
    bool HaveTable = false;
    int64_t TableLine = 0;
    // -1 when there is no ##NPOINTS= line or its value is not a non-negative whole number; the
    // peak count is then not checked.
    int64_t Stated = -1;
    std::string Problem;
    int64_t ProblemLine = 0;
};

class TJCampReader {
public:
    TJCampReader(std::string_view text, TImportCollector& collector, const TTextPositionFn& position)
        : FCursor(text), FCollector(collector), FPosition(position) {}

    void Run() {
        std::string_view line;
        std::string_view previous;
        while (FCursor.Next(line)) {
            const std::string_view trimmed = TrimBlanks(line);
            if (trimmed.substr(0, 2) == "##") {
                EndTable();
                Record(trimmed);
            } else if (FInTable) {
                // Comments are cut before tokenizing; a table ends only at the next label line or
                // at the end of the text.
                TableLine(WithoutComment(line));
            } else if (FContinued) {
                // The line break inside a text, as the file has it.
                const char* from = previous.data() + previous.size();
                // The gap between the previous line's end and this line's start is the CR LF, LF
                // or CR the file used; the trimmed line without its comment follows.
                FContinued->append(from, static_cast<size_t>(line.data() - from));
                const std::string_view text = TrimBlanks(WithoutComment(line));
                FContinued->append(text.data(), text.size());
            }
            previous = line;
        }
        // An open table is ended and every open block is closed innermost first, so a block that
        // lacks ##END= is still emitted.
        EndTable();
        while (!FStack.empty())
            Close();
    }

private:
    void Record(std::string_view trimmed) {
        // Any label line ends the text that plain lines continue, so a line after ##CAS REGISTRY
        // NO= or ##MOLFORM=, which are not text values, is dropped.
        FContinued = nullptr;
        const size_t equals = trimmed.find('=');
        if (equals == std::string_view::npos) return;
        const std::string label = NormalLabel(trimmed.substr(2, equals - 2));
        const std::string_view value = TrimBlanks(WithoutComment(trimmed.substr(equals + 1)));
        if (label == "TITLE") return Open(value);
        if (label == "END") {
            if (!FStack.empty()) Close();
            return;
        }
        if (FStack.empty()) return;
        TBlock& b = FStack.back();
        TBlockValues& v = b.Values;
        if (label == "DATATYPE") {
            b.DataType = NormalLabel(value);
            // A data type containing LINK marks a block that only lends its values to the blocks
            // inside it and is never emitted.
            b.Link = b.DataType->find("LINK") != std::string::npos;
        } else if (label == "CASNAME") {
            Text(v.CasName, value);
        } else if (label == "SAMPLEDESCRIPTION") {
            Text(v.Info, value);
        } else if (label == "NAMES") {
            Text(v.Company, value);
        } else if (label == "CASREGISTRYNO") {
            v.Cas = std::string(value);
        } else if (label == "MOLFORM") {
            v.Formula = CompactFormula(value);
        } else if (label == "MW") {
            Number(v.MolWeight, value);
        } else if (label == "BP") {
            Number(v.Boiling, value);
        } else if (label == "MP") {
            Number(v.Melting, value);
        } else if (label == "LIBRARYRI" || label == "$RETENTIONINDEX") {
            Number(v.Ri, value);
        } else if (label == "LIBRARYRT") {
            Number(v.Rt, value);
        } else if (label == "LIBRARYUI") {
            Number(v.Ui, value);
        } else if (label == "XFACTOR" || label == "YFACTOR") {
            std::optional<double> factor;
            Number(factor, value);
            (label == "XFACTOR" ? b.XFactor : b.YFactor) = factor.value_or(1);
        } else if (label == "NPOINTS") {
            int count = 0;
            b.Stated = ParseDecimalInt(value, count) && count >= 0 ? count : -1;
        } else if (label == "PEAKTABLE" || label == "XYDATA") {
            StartTable(b, value);
        }
    }

    // A text value: the one after "=" and the lines that continue it, joined by their own line ends.
    void Text(std::optional<std::string>& field, std::string_view value) {
        field = std::string(value);
        // FContinued points into a string held by a block on the stack, so it must be cleared
        // before the stack changes; Record and Close do so.
        FContinued = &*field;
    }

    static void Number(std::optional<double>& field, std::string_view value) {
        double number = 0;
        // The decimal separator is always "."; a value that fails to parse leaves the field as it
        // was, absent or holding an earlier value.
        if (ParseLocaleDouble(value, '.', number)) field = number;
    }

    void Open(std::string_view title) {
        // A title after a link opens a child inside it, while a title after a child closes that
        // child first.
        if (!FStack.empty() && !FStack.back().Link) Close();
        FStack.emplace_back();
        FStack.back().Line = FCursor.Line();
        Text(FStack.back().Values.Title, title);
    }

    void Close() {
        TBlock block = std::move(FStack.back());
        FStack.pop_back();
        FContinued = nullptr;
        if (block.Link) return;
        // Parents are walked innermost first and only absent values are filled, so the nearest
        // link giving a value wins, and a block's own value, even an empty text, beats them all.
        for (auto parent = FStack.rbegin(); parent != FStack.rend(); ++parent)
            InheritAll(block.Values, parent->Values);
        Emit(block);
        if (FPosition) FPosition(FCursor.Position());
    }

    void Fail(TBlock& b, int64_t line, std::string problem) {
        if (!b.Problem.empty()) return;
        b.Problem = std::move(problem);
        b.ProblemLine = line;
    }

    void StartTable(TBlock& b, std::string_view form) {
        const int64_t line = FCursor.Line();
        if (b.HaveTable) return Fail(b, line, "a second table in the same block");
        b.HaveTable = true;
        b.TableLine = line;
        // The peak list is shared by all blocks and cleared only here. A block without a table is
        // refused in Emit before the peaks of an earlier block could be used.
        FPeaks.clear();
        FHaveMass = false;
        std::string compact;
        // Blanks are removed before comparing, so "( XY .. XY )" is accepted. A form such as
        // "(X++(Y..Y))" is refused, and its data lines are skipped because FInTable stays false.
        for (const char c : form)
            if (!IsBlank(c)) compact += c;
        if (compact != "(XY..XY)")
            return Fail(b, line,
                        "the table form " + QuotedForMessage(form) +
                            " is not read; only (XY..XY) tables of mass and abundance are");
        FInTable = true;
    }

    void TableLine(std::string_view line) {
        TBlock& b = FStack.back();
        size_t i = 0;
        // Tokens are taken until the line ends or a token stops the table on an error; the rest of
        // that line and later data lines are then ignored.
        while (FInTable) {
            while (i < line.size() && IsTableSeparator(line[i]))
                ++i;
            if (i >= line.size()) return;
            const size_t start = i;
            while (i < line.size() && !IsTableSeparator(line[i]))
                ++i;
            Token(b, line.substr(start, i - start));
        }
    }

    void Token(TBlock& b, std::string_view token) {
        double value = 0;
        if (!ParseLocaleDouble(token, '.', value)) {
            FInTable = false;
            for (const char c : token)
                if (IsCompressionCharacter(c))
                    return Fail(
                        b, FCursor.Line(),
                        "compressed table data (SQZ, DIF or DUP forms) is not read; only plain numbers "
                        "(AFFN) are");
            return Fail(b, FCursor.Line(), QuotedForMessage(token) + " in the table is not a number");
        }
        // Tokens alternate mass and abundance across line ends: "41 999 43" followed by "120"
        // gives the pairs (41, 999) and (43, 120).
        if (!FHaveMass) {
            FMass = value * b.XFactor;
            FMassLine = FCursor.Line();
            FHaveMass = true;
            return;
        }
        FHaveMass = false;
        const double abundance = value * b.YFactor;
        if (!PeakFits(FMass, abundance)) {
            FInTable = false;
            return Fail(b, FCursor.Line(), PeakProblem(FMass, abundance));
        }
        FPeaks.push_back({static_cast<float>(FMass), static_cast<float>(abundance), 0});
    }

    void EndTable() {
        if (!FInTable) return;
        FInTable = false;
        TBlock& b = FStack.back();
        // An odd number of tokens leaves a mass without an abundance, reported at the line where
        // that mass was read.
        if (FHaveMass) Fail(b, FMassLine, "the table ends with a mass without abundance");
    }

    void Emit(TBlock& b) {
        // FEntry counts every non-link block, accepted or refused, giving the 1-based entry number
        // the collector records.
        ++FEntry;
        TBlockValues& v = b.Values;
        // An empty or missing title falls back to the CAS name, then to an empty name.
        const std::string name = v.Title && !v.Title->empty() ? *v.Title : v.CasName.value_or("");
        auto refuse = [&](int64_t line, std::string reason) {
            FCollector.Refuse({line, FEntry, name, std::move(reason)});
        };
        // The checks run in this order and the first that fails gives the reason: a missing data
        // type, not a mass spectrum, a problem met while reading, no table, and then a peak count
        // unlike ##NPOINTS=.
        if (!b.DataType) return refuse(b.Line, "no ##DATA TYPE= line; only mass spectra are read");
        if (b.DataType->find("MASSSPECTRUM") == std::string::npos)
            return refuse(b.Line,
                          "the data type " + QuotedForMessage(*b.DataType) + " is not a mass spectrum");
        if (!b.Problem.empty()) return refuse(b.ProblemLine, std::move(b.Problem));
        if (!b.HaveTable) return refuse(b.Line, "no peak table (##PEAK TABLE= or ##XYDATA=)");
        if (b.Stated >= 0 && static_cast<size_t>(b.Stated) != FPeaks.size())
            return refuse(b.TableLine, "##NPOINTS= states " + std::to_string(b.Stated) +
                                           " peaks but the table holds " + std::to_string(FPeaks.size()));
        auto c = std::make_unique<TCompound>();
        c->SetName(name);
        c->SetCasNumber(v.Cas.value_or(""));
        c->SetFormula(v.Formula.value_or(""));
        c->SetMiscInfo(v.Info.value_or(""));
        c->SetCompany(v.Company.value_or(""));
        c->SetMolWeight(static_cast<float>(v.MolWeight.value_or(0)));
        c->SetBoilingPoint(static_cast<float>(v.Boiling.value_or(kNoTemperature)));
        c->SetMeltingPoint(static_cast<float>(v.Melting.value_or(kNoTemperature)));
        c->SetRetentionIndex(v.Ri.value_or(0));
        c->SetRetentionTime(v.Rt.value_or(0));
        c->SetUserIndex(v.Ui.value_or(0));
        FCollector.Accept(std::move(c), FPeaks, FEntry, b.Line);
    }

    TLineCursor FCursor;
    TImportCollector& FCollector;
    const TTextPositionFn& FPosition;
    std::vector<TBlock> FStack; // the open blocks, links below the block being read
    std::vector<TMassResp> FPeaks;
    std::string* FContinued = nullptr; // the text that a line without "##" continues
    bool FInTable = false;
    bool FHaveMass = false;
    double FMass = 0;
    int64_t FMassLine = 0;
    int FEntry = 0;
};

} // namespace

void ReadJCampCompounds(std::string_view text, TImportCollector& collector, const TTextPositionFn& position) {
    TJCampReader reader(text, collector, position);
    reader.Run();
}

bool LooksLikeJCamp(std::string_view text) {
    // Leading blank lines are skipped; an empty or all-blank text gives false.
    TLineCursor cursor(text);
    std::string_view line;
    while (cursor.Next(line)) {
        const std::string_view trimmed = TrimBlanks(line);
        if (!trimmed.empty()) return trimmed.substr(0, 2) == "##";
    }
    return false;
}

} // namespace pw
