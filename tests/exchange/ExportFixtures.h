#pragma once

#include "model/Compound.h"
#include "model/Lib.h"
#include "support/Files.h"
#include "support/Spectra.h"

#include <memory>
#include <string>

namespace pw::test {

// Benzene as a library holds it: full spectrum, its normalised copy, header values.
inline std::unique_ptr<TCompound> Benzene() {
    auto c = std::make_unique<TCompound>();
    c->SetName("Benzene");
    c->SetMiscInfo("Aromatic");
    c->SetFormula("C6H6");
    c->SetCompany("NIST");
    c->SetCasNumber("71-43-2");
    c->SetMolWeight(78.046f);
    c->SetBoilingPoint(80.1f);
    c->SetMeltingPoint(5.5f);
    c->SetRetentionIndex(650);
    c->SetRetentionTime(3.456);
    c->SetUserIndex(12.5);
    c->Full = Peaks({{51, 1200}, {77, 2000}, {78, 9999}});
    c->Norm = Peaks({{51, 1200.12f}, {77, 2000.2f}, {78, 10000}});
    return c;
}

} // namespace pw::test
