/*
 * Checks the synthetic library generator. Equal arguments give equal libraries, and a changed
 * third argument changes the compound names. A second test walks 400 generated compounds and
 * checks each one's fields, spectra and condensed data for plausible ranges and agreement with
 * each other. It then checks that ordering by CondenseIndex also sorts HighFlagMass.
 */
#include "model/Synthetic.h"
#include "formats/PbmCodes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Drops the dashes and weights every digit but the last by its position from the right, starting
// at 1. The sum modulo 10 must equal the last digit: for 50-00-0 the sum is 5*4 = 20, matching the
// final 0. Callers pass only non-empty numbers.
bool CasCheckDigitValid(const std::string& cas) {
    std::string digits;
    for (char c : cas)
        if (c != '-') digits += c;
    int sum = 0;
    for (size_t i = 1; i < digits.size(); ++i)
        sum += (digits[digits.size() - 1 - i] - '0') * static_cast<int>(i);
    return sum % 10 == digits.back() - '0';
}

} // namespace

TEST(Synthetic, SameSeedSameLibraryOtherSeedOther) {
    auto a = pw::MakeSyntheticLib({50, 40, 7});
    auto b = pw::MakeSyntheticLib({50, 40, 7});
    auto c = pw::MakeSyntheticLib({50, 40, 8});
    ASSERT_EQ(a->Count(), 50);
    bool differs = false;
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ((*a)[i].Name(), (*b)[i].Name());
        EXPECT_EQ((*a)[i].Full.size(), (*b)[i].Full.size());
        differs |= (*a)[i].Name() != (*c)[i].Name();
    }
    EXPECT_TRUE(differs);
}

TEST(Synthetic, EntriesArePlausible) {
    auto lib = pw::MakeSyntheticLib({400, 150, 3});
    std::set<int> condenseIndexes;
    int withCas = 0, missingBp = 0, off = 0;
    float lastHighFlagMass = 0;
    // Indexed by CondenseIndex minus one; unique indexes for 400 compounds fill all 400 slots, so
    // the later loop visits every compound.
    std::vector<const pw::TCompound*> byCondense(400);
    for (int i = 0; i < lib->Count(); ++i) {
        const pw::TCompound& c = (*lib)[i];
        EXPECT_EQ(c.Index, i + 1);
        EXPECT_EQ(c.HeaderIndex(), i + 1);
        EXPECT_FALSE(c.Name().empty());
        EXPECT_FALSE(c.Formula().empty());
        EXPECT_GT(c.MolWeight(), 0);
        EXPECT_LE(c.Company().size(), 12u);
        if (!c.CasNumber().empty()) {
            ++withCas;
            EXPECT_TRUE(CasCheckDigitValid(c.CasNumber())) << c.CasNumber();
            EXPECT_EQ(pw::FormatCas(pw::CasTextToNumber(c.CasNumber())), c.CasNumber());
        }
        // -300 marks a missing boiling point, and the generator must leave a sizeable share of
        // them unset.
        missingBp += c.BoilingPoint() == -300.0f;
        off += c.Off();
        EXPECT_GE(c.Full.size(), 120u);
        EXPECT_LE(c.Full.size(), 180u);
        for (size_t p = 1; p < c.Full.size(); ++p)
            EXPECT_LT(+c.Full[p - 1].Mass, +c.Full[p].Mass);
        ASSERT_EQ(c.Norm.size(), c.Full.size());
        float top = 0;
        for (const auto& peak : c.Norm)
            top = std::max(top, +peak.Resp);
        EXPECT_EQ(top, 10000.0f);
        EXPECT_LE(c.Condensed.size(), 26u);
        for (const auto& peak : c.Condensed)
            EXPECT_LE(peak.Flag, 7);
        EXPECT_EQ(c.CondSize(), c.Condensed.size() | 0x80);
        EXPECT_EQ(c.MolecularIonIndex(), c.SK2MI() & 31);
        EXPECT_TRUE(condenseIndexes.insert(c.CondenseIndex()).second);
        byCondense[static_cast<size_t>(c.CondenseIndex() - 1)] = &c;
    }
    for (const pw::TCompound* c : byCondense) {
        EXPECT_GE(c->HighFlagMass(), lastHighFlagMass);
        lastHighFlagMass = c->HighFlagMass();
    }
    EXPECT_GT(withCas, 300);
    EXPECT_GT(missingBp, 50);
    EXPECT_GT(off, 0);
}
