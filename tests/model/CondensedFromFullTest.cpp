#include "model/CondensedFromFull.h"
#include "formats/PbmCodes.h"

#include <gtest/gtest.h>

using namespace pw;

TEST(CondensedFromFull, KeepsThe26LargestInAscendingMassOnTheLibraryScale) {
    TCompound c;
    // 30 peaks at masses 40..69, the base peak at 40, abundances falling with mass from 42 on; 41 ties
    // with 66 for the last place.
    for (int m = 40; m < 70; ++m)
        c.Full.push_back({static_cast<float>(m), static_cast<float>(1000 - 10 * m), 0});
    c.Full[0].Resp = 2000;
    c.Full[1].Resp = 340;
    SetCondensedFromFull(c, 69);
    ASSERT_EQ(c.Condensed.size(), 26u);
    EXPECT_EQ(+c.Condensed.front().Mass, 40);
    EXPECT_EQ(+c.Condensed.front().Resp, 9999);
    EXPECT_EQ(+c.Condensed[1].Mass, 41); // of the equal pair the lower mass stays
    EXPECT_EQ(+c.Condensed.back().Mass, 65);
    for (size_t i = 1; i < c.Condensed.size(); ++i)
        EXPECT_LT(+c.Condensed[i - 1].Mass, +c.Condensed[i].Mass);
    for (const TMassResp& p : c.Condensed) {
        EXPECT_EQ(+p.Resp, CondenseRespFromCode(CondenseCodeFromResp(+p.Resp)))
            << +p.Mass; // reads back as is
        EXPECT_EQ(+p.Flag, 0);
    }
    EXPECT_EQ(c.CondSize(), 0x80 | 26);
    EXPECT_EQ(c.LowMass(), 40);
    EXPECT_EQ(c.HighFlagMass(), 65);
    // The molecular ion did not make the list: the highest mass stands in for it.
    EXPECT_EQ(c.MolecularIonIndex(), 25);
    EXPECT_EQ(c.SK2MI(), 25);
    EXPECT_EQ(c.KVMax(), 0);
}

TEST(CondensedFromFull, WholeMassesNoUnreadablePeaksAndTheLastReadableBucket) {
    TCompound c;
    c.Full = {{49.8f, 300, 0}, {50.2f, 100, 0}, {51, 0.1f, 0}, {60, 0, 0}, {78, 1000, 0}, {1500, 200, 0}};
    SetCondensedFromFull(c, 78);
    ASSERT_EQ(c.Condensed.size(), 3u); // 49.8 and 50.2 meet at 50; 51 would read back as 0; 60 has none
    EXPECT_EQ(+c.Condensed[0].Mass, 50);
    EXPECT_EQ(+c.Condensed[0].Resp, CondenseRespFromCode(CondenseCodeFromResp(3000)));
    EXPECT_EQ(+c.Condensed[2].Mass, 1500);
    EXPECT_EQ(c.MolecularIonIndex(), 1);
    EXPECT_EQ(c.HighFlagMass(), 1001);

    TCompound empty;
    SetCondensedFromFull(empty, 78);
    EXPECT_TRUE(empty.Condensed.empty());
    EXPECT_EQ(empty.CondSize(), 0x80);
    EXPECT_EQ(empty.HighFlagMass(), 1);
    EXPECT_EQ(empty.LowMass(), 0);
}
