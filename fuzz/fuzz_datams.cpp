// The DATA.MS reader on any bytes: header, directory, every spectrum and the header texts.
#include "formats/DataMs.h"
#include "platform/Error.h"

// Feeds the input to the DATA.MS reader as an in-memory image under a made-up name, then calls
// every accessor: retention time and total signal of each spectrum, mass and abundance of each
// peak when the spectrum reads, reads at -1 and at NumSpectra, and the header texts. Only PwError
// is caught.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        pw::TDataMs reader("fuzz-input-that-is-no-file.ms", std::span<const uint8_t>(data, size), {});
        pw::TMassRespArray spectrum;
        for (int32_t i = 0; i < reader.NumSpectra(); ++i) {
            reader.RetTime(i);
            reader.TotalSignal(i);
            if (!reader.ReadSpectrum(i, spectrum)) continue;
            for (int32_t p = 0; p < reader.SpecPeakCount(); ++p) {
                reader.SpecMass(p);
                reader.SpecAbundance(p);
            }
        }
        reader.ReadSpectrum(-1);
        reader.ReadSpectrum(reader.NumSpectra());
        reader.SampleName();
        reader.MiscInfo();
        reader.Chemist();
        reader.AcqMethod();
        reader.AcqTime();
    } catch (const pw::PwError&) {
    }
    return 0;
}
