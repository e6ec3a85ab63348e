// The six sound effects, synthesized from damped partials and enveloped tones and encoded
// as MP3 with LAME. A fixed noise seed and fixed encoder settings give the same bytes on
// every run.
#include "Jobs.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace assetgen {

namespace {

// Used for synthesis and for the encoder's input and output alike, so pitch and length carry over
// unchanged.
constexpr int kRate = 44100;

using Samples = std::vector<float>;

// Creates the buffer that an effect is mixed into. Its length is final: the generators add to
// existing samples and stop at the end, so a voice running past it is cut.
Samples silence(double seconds) {
    return Samples(size_t(seconds * kRate), 0.0f);
}

// Deterministic white noise in [-1, 1].
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    float next() {
        // Unsigned arithmetic wraps at 2^32, which is the generator's modulus. Reading the state
        // as signed and dividing by 2^31 centres the output on zero.
        state_ = state_ * 1664525u + 1013904223u;
        return float(int32_t(state_)) / 2147483648.0f;
    }

private:
    uint32_t state_;
};

// A struck partial: sine at `hz` starting at `at` seconds, exponential decay time `decay`.
void partial(Samples& s, double at, double hz, double amp, double decay) {
    const size_t start = size_t(at * kRate);
    for (size_t i = start; i < s.size(); ++i) {
        const double t = double(i - start) / kRate;
        const double env = std::exp(-t / decay) * std::min(1.0, t * kRate / 24.0);
        if (env < 1e-5)
            break;
        s[i] += float(amp * env * std::sin(2 * M_PI * hz * t));
    }
}

// A short burst of band-limited noise: the contact of the strike.
void click(Samples& s, double at, double amp, double decay, double brightness, uint32_t seed) {
    Noise noise(seed);
    const size_t start = size_t(at * kRate);
    double low = 0;
    for (size_t i = start; i < s.size(); ++i) {
        const double t = double(i - start) / kRate;
        // The envelope falls below the cut-off after about 9.2 decay times, so a decay of 0.004 s
        // is heard for some 37 ms.
        const double env = std::exp(-t / decay);
        if (env < 1e-4)
            break;
        // One-pole low-pass filter: low moves towards each new noise value by the fraction
        // brightness. A value of 1 would pass the noise as it is; smaller values give a duller
        // sound.
        low += (noise.next() - low) * brightness;
        s[i] += float(amp * env * low);
    }
}

// A sustained tone with harmonics, attack and release; pitch glides by `glide` (ratio).
void tone(Samples& s, double at, double length, double hz, double amp,
          std::initializer_list<double> harmonics, double glide = 1.0, double vibrato = 0.0) {
    const size_t start = size_t(at * kRate);
    // Limits the tone to the buffer, so a note may be asked to last longer than the effect.
    const size_t end = std::min(s.size(), start + size_t(length * kRate));
    double phase = 0;
    for (size_t i = start; i < end; ++i) {
        const double t = double(i - start) / kRate;
        const double u = t / length;
        const double f = hz * std::pow(glide, u) * (1 + vibrato * std::sin(2 * M_PI * 5.5 * t));
        // The phase is summed sample by sample because the frequency changes with glide and
        // vibrato; computing it from f * t would bend the pitch wrongly.
        phase += 2 * M_PI * f / kRate;
        // Rises over 15 ms, then falls to zero at the full length. u stays below 1 here, so the
        // power never gets a negative base.
        const double env = std::min(1.0, t / 0.015) * std::pow(1 - u, 1.6);
        double v = 0;
        // The first entry of harmonics weighs the fundamental, the next one twice its frequency,
        // and so on.
        int n = 1;
        for (double h : harmonics)
            v += h * std::sin(phase * n++);
        s[i] += float(amp * env * v);
    }
}

// Scales the loudest sample to peak, so the amplitudes inside an effect matter only relative to
// each other and their sum may exceed 1 before this step. It has to run last.
void normalize(Samples& s, double peak) {
    float m = 0;
    for (float v : s)
        m = std::max(m, std::abs(v));
    // An all-zero buffer is left alone rather than divided by zero.
    if (m > 0)
        for (float& v : s)
            v = float(v * peak / m);
    // Short fade at the end against a click.
    const size_t fade = std::min(s.size(), size_t(kRate / 100));
    // Works backwards over at most 441 samples (10 ms): the last sample is multiplied by 0, the
    // one 440 before it by 440/441.
    for (size_t i = 0; i < fade; ++i)
        s[s.size() - 1 - i] *= float(i) / float(fade);
}

Samples woodTap() {
    Samples s = silence(0.30);
    click(s, 0, 0.5, 0.004, 0.35, 11);
    partial(s, 0, 720, 0.9, 0.045);
    partial(s, 0, 1630, 0.45, 0.028);
    partial(s, 0, 2950, 0.2, 0.015);
    normalize(s, 0.55);
    return s;
}

Samples bambooClash() {
    Samples s = silence(0.55);
    // Two strikes 28 ms apart, the second at three quarters of the strength. The click's seed
    // depends on the time as well, so the two bursts differ.
    for (double at : {0.0, 0.028}) {
        const double a = at == 0 ? 1.0 : 0.75;
        click(s, at, 0.9 * a, 0.006, 0.7, 23 + uint32_t(at * 1000));
        partial(s, at, 1180 * (at == 0 ? 1 : 1.06), 0.8 * a, 0.09);
        partial(s, at, 2710 * (at == 0 ? 1 : 1.04), 0.5 * a, 0.06);
        partial(s, at, 4390, 0.3 * a, 0.035);
        partial(s, at, 6020, 0.15 * a, 0.02);
    }
    normalize(s, 0.85);
    return s;
}

Samples fallingSting() {
    Samples s = silence(1.5);
    // Played an octave lower, as the frequencies are halved below. The last note starts at 0.6 s
    // and would end at 1.8 s, so the buffer cuts it at about 11% of its envelope and the fade in
    // normalize hides the cut.
    const double notes[] = {392.0, 311.1, 261.6}; // G4, E flat 4, C4
    for (int i = 0; i < 3; ++i)
        tone(s, i * 0.3, i == 2 ? 1.2 : 0.5, notes[i] / 2, 0.5, {1.0, 0.45, 0.25, 0.1},
             i == 2 ? 0.94 : 1.0, 0.004);
    normalize(s, 0.7);
    return s;
}

Samples fanfare() {
    Samples s = silence(1.35);
    const double notes[] = {523.3, 659.3, 784.0, 1046.5}; // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        const double at = i * 0.12;
        // The notes overlap, and the last one, begun at 0.36 s, runs just past the buffer's 1.35
        // s.
        const double len = i == 3 ? 1.1 : 0.4;
        tone(s, at, len, notes[i], 0.35, {1.0, 0.6, 0.45, 0.3, 0.2, 0.12}, 1.0,
             i == 3 ? 0.006 : 0.0);
    }
    normalize(s, 0.75);
    return s;
}

Samples startChime() {
    Samples s = silence(1.45);
    // Bell partials over two strikes, a fifth apart.
    const double ratios[] = {1.0, 2.0, 2.76, 5.4, 8.9};
    const double amps[] = {1.0, 0.5, 0.35, 0.2, 0.1};
    for (int strike = 0; strike < 2; ++strike) {
        const double base = strike == 0 ? 987.8 : 1318.5; // B5, E6
        for (int i = 0; i < 5; ++i)
            partial(s, strike * 0.16, base * ratios[i], amps[i] * (strike ? 0.8 : 1.0),
                    0.5 / (1 + i * 0.6));
    }
    normalize(s, 0.65);
    return s;
}

// Check: two quick, bright strikes a tritone apart, sharper than a move.
Samples checkAlarm() {
    Samples s = silence(0.6);
    for (int strike = 0; strike < 2; ++strike) {
        const double base = strike == 0 ? 880.0 : 1244.5; // A5, D sharp 6
        partial(s, strike * 0.11, base, 1.0, 0.12);
        partial(s, strike * 0.11, base * 2.01, 0.45, 0.07);
        partial(s, strike * 0.11, base * 3.02, 0.2, 0.05);
    }
    normalize(s, 0.7);
    return s;
}

// Encodes one mono effect completely in memory. The LAME handle is a plain pointer, so the error
// checks below close it before they throw.
std::vector<unsigned char> encodeMp3(const Samples& samples) {
    lame_global_flags* lame = lame_init();
    if (!lame)
        throw std::runtime_error("lame_init failed");
    lame_set_in_samplerate(lame, kRate);
    lame_set_out_samplerate(lame, kRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 128);
    lame_set_quality(lame, 2);
    // Reserves the first frame for the tag filled in at the end.
    lame_set_bWriteVbrTag(lame, 1);
    // Settings take effect here, so they must all be made before this call and encoding must
    // follow it.
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        throw std::runtime_error("lame_init_params failed");
    }
    // Converts to 16 bits with rounding; the clamp keeps a sample outside [-1, 1] from wrapping
    // round.
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = short(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    // LAME's bound for one call is 1.25 bytes per sample plus 7200; the second 7200 is room for
    // the flush.
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 * 2);
    int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), int(pcm.size()), out.data(),
                               int(out.size()));
    if (n < 0) {
        lame_close(lame);
        throw std::runtime_error("mp3 encoding failed");
    }
    // LAME holds back samples until a frame is full, so the end of the sound comes out here, right
    // after the first n bytes.
    const int tail = lame_encode_flush(lame, out.data() + n, int(out.size()) - n);
    out.resize(size_t(n + std::max(tail, 0)));
    // The first frame was kept free for the Info tag, which gives decoders the exact length.
    unsigned char tag[2880];
    // Asked for after the flush, when the totals are known, and before the handle is closed. It
    // then overwrites the reserved frame at the start.
    const size_t tagSize = lame_get_lametag_frame(lame, tag, sizeof tag);
    if (tagSize > 0 && tagSize <= out.size())
        std::memcpy(out.data(), tag, tagSize);
    lame_close(lame);
    return out;
}

} // namespace

void addSoundJobs(std::vector<Job>& jobs) {
    struct Effect {
        const char* name;
        Samples (*make)();
    };
    static const Effect effects[] = {{"Button_2.mp3", woodTap},
                                     {"BambooStickClash01.mp3", bambooClash},
                                     {"event3.mp3", fallingSting},
                                     {"event7.mp3", fanfare},
                                     {"Stinger11.mp3", startChime},
                                     {"check_alarm.mp3", checkAlarm}};
    for (const Effect& e : effects)
        jobs.push_back([e](AssetWriter& out) { out.bytes("sounds", e.name, encodeMp3(e.make())); });
}

} // namespace assetgen
