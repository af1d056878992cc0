#include "grid/SortByField.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace pw {

namespace {

bool IsTextField(TDataField field) {
    return field == dfName || field == dfMiscInfo || field == dfFormula || field == dfCompany ||
           field == dfCasNumber;
}

const std::string& TextOf(const TCompound& c, TDataField field) {
    switch (field) {
    case dfName:
        return c.Name();
    case dfMiscInfo:
        return c.MiscInfo();
    case dfFormula:
        return c.Formula();
    case dfCompany:
        return c.Company();
    default:
        return c.CasNumber();
    }
}

// Order-preserving unsigned images of the numeric keys.
uint64_t IntegerKey(int64_t value) {
    return static_cast<uint64_t>(value) ^ (uint64_t{1} << 63);
}

// -0 equals 0; a value that is not a number counts as larger than every number, so the order stays total.
uint64_t FloatKey(double value) {
    if (std::isnan(value)) return UINT64_MAX;
    if (value == 0) value = 0;
    const auto bits = std::bit_cast<uint64_t>(value);
    return bits & (uint64_t{1} << 63) ? ~bits : bits | (uint64_t{1} << 63);
}

uint64_t NumericKey(const TCompound& c, TDataField field) {
    switch (field) {
    case dfRowIndex:
        return IntegerKey(c.Index);
    case dfMolWeight:
        return FloatKey(c.MolWeight());
    case dfBoilingPoint:
        return FloatKey(c.BoilingPoint());
    case dfMeltingPoint:
        return FloatKey(c.MeltingPoint());
    case dfLowMass:
        return FloatKey(c.LowMass());
    case dfHighFlagMass:
        return FloatKey(c.HighFlagMass());
    case dfUserIndex:
        return FloatKey(c.UserIndex());
    case dfRetentionIndex:
        return FloatKey(c.RetentionIndex());
    case dfRetentionTime:
        return FloatKey(c.RetentionTime());
    case dfCondenseIndex:
        return IntegerKey(c.CondenseIndex());
    case dfHeaderIndex:
        return IntegerKey(c.HeaderIndex());
    case dfSK2MI:
        return c.SK2MI();
    case dfKVMax:
        return c.KVMax();
    case dfMolecularIonIndex:
        return c.MolecularIonIndex();
    case dfInclude:
        return c.Off() ? 1 : 0; // included first
    case dfFull:
        return c.Full.size();
    case dfCondense:
        return c.Condensed.size();
    case dfMatch:
        return c.Match;
    default:
        return 0;
    }
}

char FoldCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

struct TNumberItem {
    uint64_t Key;
    uint32_t Order;
};

// The first sixteen folded bytes, most significant first and zero padded, decide most comparisons
// without touching the texts.
constexpr size_t kPrefixBytes = 16;

// How many entries ahead the key extraction asks for memory.
constexpr size_t kLookAhead = 8;

struct TTextItem {
    uint64_t Prefix[2];
    const char* Text; // the whole folded text
    uint32_t Length;
    uint32_t Order;
};

// Lexicographic comparison of the folded texts by unsigned byte code; a prefix of the other comes first.
int CompareTexts(const TTextItem& a, const TTextItem& b) {
    if (a.Prefix[0] != b.Prefix[0]) return a.Prefix[0] < b.Prefix[0] ? -1 : 1;
    if (a.Prefix[1] != b.Prefix[1]) return a.Prefix[1] < b.Prefix[1] ? -1 : 1;
    if (a.Length > kPrefixBytes && b.Length > kPrefixBytes) {
        const size_t common = std::min(a.Length, b.Length) - kPrefixBytes;
        const int byBytes = std::memcmp(a.Text + kPrefixBytes, b.Text + kPrefixBytes, common);
        if (byBytes != 0) return byBytes;
    }
    // Equal up to the shorter length (zero padding cannot hide a difference beyond it: a longer text
    // with a zero byte there has the same prefix, so the length decides).
    return a.Length == b.Length ? 0 : a.Length < b.Length ? -1 : 1;
}

// Asks for the memory of compound i + kLookAhead: its start, where most header fields lie, and its
// run-time fields at the end. The compounds lie scattered over the heap once sorted.
void PrefetchCompound(const TLib::TItems& list, size_t i) {
    if (i + kLookAhead >= list.size()) return;
    const TCompound* c = list[i + kLookAhead].get();
    __builtin_prefetch(c);
    __builtin_prefetch(&c->Order, 1);
}

// Each key extraction also numbers the compound with its position before the sort.
std::vector<uint32_t> NumericOrder(TLib& lib, TDataField field, bool Desc) {
    const auto& list = lib.Items();
    std::vector<TNumberItem> items(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        PrefetchCompound(list, i);
        TCompound& c = *list[i];
        c.Order = static_cast<int32_t>(i);
        const uint64_t key = NumericKey(c, field);
        items[i] = {Desc ? ~key : key, static_cast<uint32_t>(i)};
    }
    std::sort(items.begin(), items.end(), [](const TNumberItem& a, const TNumberItem& b) {
        return a.Key != b.Key ? a.Key < b.Key : a.Order < b.Order;
    });
    std::vector<uint32_t> order(items.size());
    for (size_t k = 0; k < items.size(); ++k)
        order[k] = items[k].Order;
    return order;
}

// Texts compare by byte code after folding only a..z to upper case; a prefix sorts first.
std::vector<uint32_t> TextOrder(TLib& lib, TDataField field, bool Desc) {
    std::vector<TTextItem> items(static_cast<size_t>(lib.Count()));
    size_t total = 0;
    for (const auto& c : lib)
        total += TextOf(*c, field).size();
    std::string folded(total, '\0');
    size_t offset = 0;
    const auto& list = lib.Items();
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        // The text bytes lie elsewhere again: ask for them once the compound itself has arrived.
        PrefetchCompound(list, i + kLookAhead);
        if (i + 2 * kLookAhead < count) __builtin_prefetch(&TextOf(*list[i + 2 * kLookAhead], field));
        if (i + kLookAhead < count) __builtin_prefetch(TextOf(*list[i + kLookAhead], field).data());
        list[i]->Order = static_cast<int32_t>(i);
        const std::string& text = TextOf(*list[i], field);
        TTextItem& item = items[i];
        item.Text = folded.data() + offset;
        item.Length = static_cast<uint32_t>(text.size());
        item.Order = static_cast<uint32_t>(i);
        item.Prefix[0] = item.Prefix[1] = 0;
        for (size_t k = 0; k < text.size(); ++k) {
            const char f = FoldCase(text[k]);
            folded[offset + k] = f;
            if (k < kPrefixBytes)
                item.Prefix[k / 8] |= uint64_t{static_cast<unsigned char>(f)} << (8 * (7 - k % 8));
        }
        offset += text.size();
    }
    const int sign = Desc ? -1 : 1;
    std::sort(items.begin(), items.end(), [&](const TTextItem& a, const TTextItem& b) {
        const int key = CompareTexts(a, b);
        if (key != 0) return sign * key < 0;
        return a.Order < b.Order;
    });
    std::vector<uint32_t> order(items.size());
    for (size_t k = 0; k < items.size(); ++k)
        order[k] = items[k].Order;
    return order;
}

// Puts item order[k] (a position before the sort) at position k, in place, by exchanges.
void ApplyOrder(TLib& lib, const std::vector<uint32_t>& order) {
    const size_t n = order.size();
    std::vector<uint32_t> positionOf(n); // where each original item is now
    std::vector<uint32_t> itemAt(n);     // which original item is now at a position
    for (size_t i = 0; i < n; ++i)
        positionOf[i] = itemAt[i] = static_cast<uint32_t>(i);
    for (size_t k = 0; k < n; ++k) {
        const uint32_t item = order[k];
        const uint32_t from = positionOf[item];
        if (from == k) continue;
        const uint32_t displaced = itemAt[k];
        lib.Exchange(static_cast<int>(k), static_cast<int>(from));
        itemAt[from] = displaced;
        positionOf[displaced] = from;
        itemAt[k] = item;
        positionOf[item] = static_cast<uint32_t>(k);
    }
}

} // namespace

bool HasSortKey(TDataField DataField) {
    return DataField != dfNone && DataField < kDataFieldCount;
}

void SortByField(TLib& lib, TDataField DataField, bool Desc) {
    if (!HasSortKey(DataField)) {
        for (int i = 0; i < lib.Count(); ++i)
            lib[i].Order = i;
        return;
    }
    ApplyOrder(lib,
               IsTextField(DataField) ? TextOrder(lib, DataField, Desc) : NumericOrder(lib, DataField, Desc));
}

} // namespace pw
