// The five sound effects, synthesised at 22050 Hz, 16-bit mono. Each is a few partials with
// exponential decays; a short fade-in keeps every onset free of clicks.
#include <cmath>
#include <functional>

#include "soundgen.h"
#include "core/le_bytes.h"

namespace {

constexpr int kRate = 22050;
// The effects' overall level: about 6 dB under the loudest the partials allow, so that they sit
// within a few dB of the music (which plays louder to meet them) and never clip when both sound.
constexpr double kLevel = 0.5;
constexpr double kPi = 3.14159265358979323846;

// One partial: frequency sliding from f0 to f1 (exponentially over `slide` seconds), amplitude
// `amp`, decay time constant `tau` seconds, starting `at` seconds into the effect.
struct Partial {
    double f0, f1, slide, amp, tau, at;
};

Bytes wave(double seconds, const std::vector<Partial>& partials) {
    int n = static_cast<int>(seconds * kRate);
    std::vector<double> mix(static_cast<std::size_t>(n), 0.0);
    for (const Partial& p : partials) {
        double phase = 0;
        int start = static_cast<int>(p.at * kRate);
        for (int i = start; i < n; ++i) {
            double t = double(i - start) / kRate;
            double k = p.slide > 0 ? std::min(t / p.slide, 1.0) : 1.0;
            double f = p.f0 * std::pow(p.f1 / p.f0, k);
            phase += 2 * kPi * f / kRate;
            double attack = std::min(t / 0.004, 1.0);
            mix[static_cast<std::size_t>(i)] += p.amp * attack * std::exp(-t / p.tau) * std::sin(phase);
        }
    }
    // Fade the last 10 ms to zero so nothing clicks when the sound ends.
    int fade = kRate / 100;
    for (int i = 0; i < fade && i < n; ++i) mix[static_cast<std::size_t>(n - 1 - i)] *= double(i) / fade;

    Bytes out;
    out.reserve(44 + static_cast<std::size_t>(n) * 2);
    auto put32 = [&](std::uint32_t v) { core::appendLe32(out, v); };
    auto put16 = [&](std::uint16_t v) { core::appendLe16(out, v); };
    auto tag = [&](const char* s) { out.insert(out.end(), s, s + 4); };
    std::uint32_t dataBytes = static_cast<std::uint32_t>(n) * 2;
    tag("RIFF"); put32(36 + dataBytes); tag("WAVE");
    tag("fmt "); put32(16); put16(1); put16(1); put32(kRate); put32(kRate * 2); put16(2); put16(16);
    tag("data"); put32(dataBytes);
    for (double v : mix) {
        long s = std::lround(std::max(-1.0, std::min(1.0, v * kLevel)) * 32767.0);
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(s)));
    }
    return out;
}

// A struck bell: the slightly inharmonic partials of a small metal bar.
std::vector<Partial> bell(double f, double amp, double at, double tau) {
    return {{f, f, 0, amp, tau, at},
            {f * 2.76, f * 2.76, 0, amp * 0.35, tau * 0.45, at},
            {f * 5.40, f * 5.40, 0, amp * 0.12, tau * 0.25, at}};
}

void append(std::vector<Partial>& to, const std::vector<Partial>& more) { to.insert(to.end(), more.begin(), more.end()); }

}  // namespace

std::vector<GeneratedFile> makeWaveEffects() {
    // PUT: a soft wooden "tock" when a cell is filled.
    std::vector<Partial> put{{900, 620, 0.03, 0.55, 0.030, 0}, {1800, 1240, 0.03, 0.18, 0.015, 0}};
    // MARK: a light, higher tick, two bright partials.
    std::vector<Partial> mark{{1760, 1760, 0, 0.38, 0.022, 0}, {2640, 2640, 0, 0.16, 0.014, 0}};
    // TAKE: a short falling blip, like lifting a piece off the board.
    std::vector<Partial> take{{760, 380, 0.07, 0.50, 0.045, 0}, {1520, 760, 0.07, 0.10, 0.03, 0}};
    // STAGE: a rising chime over C major, C5 E5 G5 C6, ringing out to silence within its second.
    std::vector<Partial> stage;
    const double notes[] = {523.25, 659.26, 783.99, 1046.50};
    for (int i = 0; i < 4; ++i) append(stage, bell(notes[i], 0.22, i * 0.09, 0.13));
    // HINT: two quick sparkling dings, E6 then B6, dying away before the end of the file.
    std::vector<Partial> hint;
    append(hint, bell(1318.51, 0.28, 0, 0.11));
    append(hint, bell(1975.53, 0.24, 0.11, 0.13));

    return {{"PUT.WAV", wave(0.12, put)},
            {"MARK.WAV", wave(0.10, mark)},
            {"TAKE.WAV", wave(0.14, take)},
            {"STAGE.WAV", wave(1.0, stage)},
            {"HINT.WAV", wave(0.9, hint)}};
}
