// Drawing of the spectra views, offscreen. Targets: one full paint of a plot showing a 2,000-peak
// spectrum 5 ms or less; switching the comparison window's lower compound, paint included, 10 ms or
// less per change, so that arrowing down a library grid keeps up with key repeat.

#include "GuiBenchSupport.h"

#include "app/services/SettingsStore.h"
#include "app/spectra/SpectraWindow.h"
#include "app/spectra/SpectrumFrame.h"
#include "model/Compound.h"

#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// A spectrum of `peaks` peaks from mass 20 on, closer than one mass apart when there are many, with a
// few large peaks among many small ones, normalised to 10000.
pw::TMassRespArray Spectrum(int peaks, unsigned seed) {
    std::mt19937 random(seed);
    std::exponential_distribution<float> response(1.0f / 300);
    const float spacing = peaks > 600 ? 0.3f : 1.0f;
    pw::TMassRespArray spectrum;
    spectrum.reserve(static_cast<size_t>(peaks));
    for (int i = 0; i < peaks; ++i)
        spectrum.push_back(
            {20.0f + spacing * static_cast<float>(i), std::min(response(random), 10000.0f), 0});
    if (!spectrum.empty()) spectrum[spectrum.size() / 3].Resp = 10000;
    return spectrum;
}

// The size of one plot in the window at its first size.
const QSize kPlotSize(792, 240);

void BM_PaintPlot(benchmark::State& state) {
    pw::app::TfrSpectrum frame;
    frame.resize(kPlotSize);
    frame.SetData(Spectrum(static_cast<int>(state.range(0)), 1));
    frame.SetZoom(pw::SingleRect(20, 10000, 620, 0));
    frame.SetTitle("Benchmark spectrum");
    frame.show();
    QImage image(kPlotSize, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["peaks"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_PaintPlot)->Arg(26)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SwitchCompound2(benchmark::State& state) {
    const int peaks = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<pw::TCompound>> compounds;
    for (unsigned i = 0; i < 32; ++i) {
        auto compound = std::make_unique<pw::TCompound>();
        compound->SetName("Compound " + std::to_string(i));
        compound->Norm = Spectrum(peaks, i + 2);
        compounds.push_back(std::move(compound));
    }
    QTemporaryDir folder;
    pw::app::TSettingsStore settings(folder.filePath(QStringLiteral("Peakwright.XML")));
    pw::app::TfmSpectra window(settings);
    window.show();
    pw::TCompound reference;
    reference.Norm = Spectrum(150, 1);
    window.SetCompound1(reference, false);
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    size_t next = 0;
    for (auto _ : state) {
        window.SetCompound2(*compounds[next], false);
        window.render(&image);
        benchmark::DoNotOptimize(image.constBits());
        next = (next + 1) % compounds.size();
    }
    state.counters["peaks"] = peaks;
}
BENCHMARK(BM_SwitchCompound2)->Arg(150)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return pw::bench::RunGuiBenchmarks(argc, argv);
}
