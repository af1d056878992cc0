#pragma once

#include <QString>

namespace pw::app {

// What the program says about itself: in the window caption and the About box.
inline const QString kProgramName = QStringLiteral("Peakwright");
// A letter, a point and two two-digit numbers.
inline const QString kVersionText = QStringLiteral("A.01.00");
inline const QString kProgramPurpose =
    QStringLiteral("An editor for mass-spectral reference libraries in the PBM folder format.");

} // namespace pw::app
