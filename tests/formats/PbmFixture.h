#pragma once

// Library folders built byte by byte, so that reader tests do not depend on our writer.

#include "formats/DataMsFixture.h"
#include "platform/BigEndian.h"
#include "platform/FileSystem.h"
#include "support/TempDir.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pw::test {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, size_t at, uint16_t v) {
    if (b.size() < at + 2) b.resize(at + 2);
    PutBE16(b.data() + at, v);
}
inline void Put32(Bytes& b, size_t at, uint32_t v) {
    if (b.size() < at + 4) b.resize(at + 4);
    PutBE32(b.data() + at, v);
}

struct HeaderFields {
    uint32_t Cas = 0, MolWeight = 0;
    int16_t MeltingPoint = 0, BoilingPoint = 0;
    uint32_t CondenseIndex = 1, RetentionIndex = 0, RetentionTime = 0, Off = 0, UserIndex = 0;
    std::string Company, Name = "X", Formula, Info;
    int NameLength = 255, FormulaLength = 255, InfoLength = 255; // stored length words
};

// One header record; texts are cut or zero-padded to their stated lengths.
inline Bytes HeaderRecord(const HeaderFields& f) {
    Bytes r(54, 0);
    Put32(r, 2, f.Cas);
    Put32(r, 6, f.MolWeight);
    Put16(r, 10, static_cast<uint16_t>(f.MeltingPoint));
    Put16(r, 12, static_cast<uint16_t>(f.BoilingPoint));
    Put32(r, 18, f.CondenseIndex);
    Put32(r, 26, f.RetentionIndex);
    Put32(r, 30, f.RetentionTime);
    Put32(r, 34, f.Off);
    Put32(r, 38, f.UserIndex);
    for (size_t i = 0; i < 12 && i < f.Company.size(); ++i)
        r[42 + i] = static_cast<uint8_t>(f.Company[i]);
    auto text = [&](const std::string& t, int length) {
        const size_t at = r.size();
        Put16(r, at, static_cast<uint16_t>(length));
        for (int i = 0; i < length; ++i)
            r.push_back(static_cast<size_t>(i) < t.size() ? static_cast<uint8_t>(t[static_cast<size_t>(i)])
                                                          : 0);
    };
    text(f.Name, f.NameLength);
    text(f.Formula, f.FormulaLength);
    text(f.Info, f.InfoLength);
    Put16(r, 0, static_cast<uint16_t>(r.size()));
    return r;
}

struct CondensePeak {
    uint16_t MassWord; // mass in bits 0-10, flag in bits 11-13
    uint16_t Code;
};

inline Bytes CondenseRecord(int32_t spectrumIndex, uint16_t sk2mi, uint16_t lowMass, uint16_t kvMax,
                            uint16_t massCount, const std::vector<CondensePeak>& peaks) {
    Bytes r(116, 0);
    Put32(r, 0, static_cast<uint32_t>(spectrumIndex));
    Put16(r, 4, sk2mi);
    Put16(r, 6, lowMass);
    Put16(r, 8, kvMax);
    Put16(r, 10, massCount);
    for (size_t i = 0; i < peaks.size() && i < 26; ++i) {
        Put16(r, 12 + 2 * i, peaks[i].MassWord);
        Put16(r, 64 + 2 * i, peaks[i].Code);
    }
    return r;
}

// The pieces of a library folder; Write puts them into `folder` under the given names.
struct LibraryFiles {
    std::vector<Bytes> Records;   // header records, in the order they lie in HEADER
    std::vector<uint32_t> Slots;  // HEADER.IND slots; empty: the records in order
    std::vector<Bytes> Condensed; // CONDENSE records
    std::vector<uint32_t> CondenseInd = std::vector<uint32_t>(1003, 0);
    std::vector<TMassRespArray> Spectra; // FULL.D spectra, in library order
    std::string HeaderName = "HEADER", HeaderIndName = "HEADER.IND", CondenseName = "CONDENSE",
                CondenseIndName = "CONDENSE.IND", FullName = "FULL.D";

    Bytes Header() const {
        Bytes b = {0x02, '2', '1', '*'};
        for (const Bytes& r : Records)
            b.insert(b.end(), r.begin(), r.end());
        return b;
    }
    Bytes HeaderInd() const {
        Bytes b = {0x02, '2', '2', '*'};
        std::vector<uint32_t> slots = Slots;
        if (slots.empty()) {
            uint32_t at = 5;
            for (const Bytes& r : Records) {
                slots.push_back(at);
                at += static_cast<uint32_t>(r.size());
            }
        }
        Put32(b, 4, static_cast<uint32_t>(slots.size()));
        for (size_t k = 0; k < slots.size(); ++k)
            Put32(b, 8 + 4 * k, slots[k]);
        return b;
    }
    void Write(const std::string& folder) const {
        std::filesystem::create_directories(folder);
        auto put = [&](const std::string& name, const Bytes& b) {
            WriteWholeFile(JoinPath(folder, name), b.data(), b.size());
        };
        put(HeaderName, Header());
        put(HeaderIndName, HeaderInd());
        Bytes condense;
        for (const Bytes& r : Condensed)
            condense.insert(condense.end(), r.begin(), r.end());
        put(CondenseName, condense);
        Bytes index;
        for (size_t m = 0; m < CondenseInd.size(); ++m)
            Put32(index, 4 * m, CondenseInd[m]);
        put(CondenseIndName, index);
        WriteDataMsFile(JoinPath(folder, FullName), Spectra);
        Bytes root(1660, 0);
        root[0] = 0x02, root[1] = '2', root[2] = '0';
        put("ROOT", root);
    }
};

// A library of n entries with default records: entry k has CondenseIndex k and one full-spectrum peak.
inline LibraryFiles SimpleLibrary(int n) {
    LibraryFiles files;
    for (int k = 1; k <= n; ++k) {
        HeaderFields f;
        f.Name = "Entry " + std::to_string(k);
        f.CondenseIndex = static_cast<uint32_t>(k);
        files.Records.push_back(HeaderRecord(f));
        files.Condensed.push_back(CondenseRecord(k, 0, 40, 0, 0x81, {{static_cast<uint16_t>(40 + k), 9210}}));
        files.Spectra.push_back({{static_cast<float>(40 + k), static_cast<float>(100 * k), 0}});
    }
    files.CondenseInd[0] = n > 0 ? 1 : 0;
    files.CondenseInd[1001] = static_cast<uint32_t>(n + 1);
    return files;
}

// Writes the files into the folder LIB.L of `dir` and returns its path.
inline std::string Built(const TempDir& dir, const LibraryFiles& files) {
    const std::string path = dir / "LIB.L";
    files.Write(path);
    return path;
}

inline Bytes ReadBytes(const std::string& path) {
    return ReadWholeFile(path);
}

} // namespace pw::test
