/*
 * Implements the "dump" command: it opens the library and writes it as one JSON object. The
 * library flags come first, then an Entries array with one object per compound holding its texts,
 * numbers, flags and both spectra. TJsonOut collects the text and writes to stdout whenever it
 * passes 1 MiB and at the end, throwing on a short write. Callers, not TJsonOut, place keys and
 * separators.
 */
#include "cli/CliCommand.h"
#include "cli/CliLibrary.h"
#include "platform/Cp1252.h"
#include "platform/Error.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace pw::cli {

namespace {

// JSON written through one buffer that goes to stdout in large pieces: a big library dumps to gigabytes.
class TJsonOut {
public:
    TJsonOut() { FText.reserve(1 << 20); }

    void Raw(std::string_view text) {
        FText += text;
        // Flushing once the buffer reaches 1 MiB keeps memory near that size whatever the
        // library's size.
        if (FText.size() >= (1 << 20)) Flush();
    }
    // Shortest text that reads back to the same value; null for values JSON cannot hold.
    template <class T> void Number(T value) {
        if constexpr (std::is_floating_point_v<T>) {
            // NaN and infinities have no JSON form and become null; integer types skip this test.
            if (!std::isfinite(value)) return Raw("null");
        }
        // 40 bytes holds the shortest form to_chars gives for any double or 64-bit integer.
        char buffer[40];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        Raw(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
    }
    void Bool(bool value) { Raw(value ? "true" : "false"); }
    // A compound text: Windows-1252 bytes converted to UTF-8, escaped.
    void Text(const std::string& cp1252) {
        FText += '"';
        for (char c : Cp1252ToUtf8(cp1252)) {
            switch (c) {
            case '"':
                FText += "\\\"";
                break;
            case '\\':
                FText += "\\\\";
                break;
            case '\n':
                FText += "\\n";
                break;
            case '\r':
                FText += "\\r";
                break;
            case '\t':
                FText += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                    FText += escape;
                } else {
                    FText += c;
                }
            }
        }
        FText += '"';
    }
    // Key names are literals in the code and go out unescaped; Key writes no comma.
    void Key(const char* name) {
        FText += '"';
        FText += name;
        FText += "\":";
    }
    void Flush() {
        if (FText.empty()) return;
        if (std::fwrite(FText.data(), 1, FText.size(), stdout) != FText.size())
            throw PwError("cannot write the output");
        FText.clear();
    }

private:
    std::string FText;
};

void DumpSpectrum(TJsonOut& out, const TMassRespArray& peaks, bool withFlag) {
    out.Raw("[");
    for (size_t i = 0; i < peaks.size(); ++i) {
        // Each peak is [mass,response] or [mass,response,flag], and an empty spectrum gives [].
        out.Raw(i ? ",[" : "[");
        out.Number(peaks[i].Mass);
        out.Raw(",");
        out.Number(peaks[i].Resp);
        if (withFlag) {
            out.Raw(",");
            out.Number(peaks[i].Flag);
        }
        out.Raw("]");
    }
    out.Raw("]");
}

void DumpCompound(TJsonOut& out, const TCompound& c) {
    // Only the first field leaves out its leading comma; number always writes one because a text
    // field comes first.
    auto text = [&](const char* key, const std::string& value, bool first = false) {
        if (!first) out.Raw(",");
        out.Key(key);
        out.Text(value);
    };
    auto number = [&](const char* key, auto value) {
        out.Raw(",");
        out.Key(key);
        out.Number(value);
    };
    out.Raw("{");
    text("Name", c.Name(), true);
    text("MiscInfo", c.MiscInfo());
    text("Formula", c.Formula());
    text("Company", c.Company());
    text("CasNumber", c.CasNumber());
    number("MolWeight", c.MolWeight());
    number("BoilingPoint", c.BoilingPoint());
    number("MeltingPoint", c.MeltingPoint());
    number("RetentionIndex", c.RetentionIndex());
    number("UserIndex", c.UserIndex());
    number("RetentionTime", c.RetentionTime());
    out.Raw(",");
    out.Key("Off");
    out.Bool(c.Off());
    number("Index", c.Index);
    number("HeaderIndex", c.HeaderIndex());
    number("CondenseIndex", c.CondenseIndex());
    number("HighFlagMass", c.HighFlagMass());
    number("SK2MI", c.SK2MI());
    number("MolecularIonIndex", c.MolecularIonIndex());
    number("LowMass", c.LowMass());
    number("KVMax", c.KVMax());
    number("CondSize", c.CondSize());
    out.Raw(",");
    out.Key("Condensed");
    // The condensed spectrum carries each peak's flag; the full spectrum does not.
    DumpSpectrum(out, c.Condensed, true);
    out.Raw(",");
    out.Key("Full");
    DumpSpectrum(out, c.Full, false);
    out.Raw("}");
}

// Prints the library as one JSON object, entries in list order, numbers at full precision.
int RunDump(const std::vector<std::string>& args) {
    const CliArgs parsed(args, {"header-only"});
    if (parsed.Positional().size() != 1) throw PwError("usage: peakwright-cli dump LIB.L [--header-only]");
    const auto lib = OpenCliLibrary(parsed.Positional()[0], parsed.Has("header-only"));
    TJsonOut out;
    out.Raw("{");
    out.Key("ExpectedCount");
    out.Number(lib->Count());
    out.Raw(",");
    out.Key("ProcessRequired");
    out.Bool(lib->ProcessRequired);
    out.Raw(",");
    out.Key("VarLengthFields");
    out.Bool(lib->VarLengthFields);
    out.Raw(",");
    out.Key("HeaderOnly");
    out.Bool(lib->HeaderOnly);
    out.Raw(",");
    out.Key("Entries");
    out.Raw("[");
    for (int i = 0; i < lib->Count(); ++i) {
        // A newline before each entry puts every compound on its own line.
        out.Raw(i ? ",\n" : "\n");
        DumpCompound(out, (*lib)[i]);
    }
    out.Raw("\n]}\n");
    out.Flush();
    // A failed final flush also counts as a failed write.
    if (std::fflush(stdout) != 0) throw PwError("cannot write the output");
    return 0;
}

const CliRegistration registration({"dump", "dump LIB.L [--header-only]", RunDump});

} // namespace

} // namespace pw::cli
