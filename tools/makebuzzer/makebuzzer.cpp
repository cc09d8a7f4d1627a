// Writes the board's buzzer sound: a loud, harsh basketball horn of one second followed by a
// quarter second of silence, 16-bit PCM mono at 44.1 kHz. The output is the same on every run.
//   makebuzzer <out.wav>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <vector>

namespace {

constexpr int SampleRate = 44100;
constexpr double Length = 1.0;      // seconds of horn
// Qt's sound effect on PulseAudio drops roughly the last tenth of a second it is given; the
// silence is what gets dropped, not the end of the horn.
constexpr double TrailingSilence = 0.25; // seconds
constexpr double Attack = 0.012;    // seconds
constexpr double Release = 0.060;   // seconds
constexpr double Peak = 0.89;       // of full scale, about -1 dBFS
constexpr double TopHarmonic = 9000.0; // Hz; partials stop below this, so nothing aliases

enum class Shape { Square, Saw };

struct Partial
{
    double frequency;
    double level;
    Shape shape;
};

// Slightly detuned partials beat against each other, which is what makes a horn sound
// rough rather than like a pure tone.
constexpr Partial Partials[] = {
    { 220.0, 1.00, Shape::Square },
    { 223.1, 0.80, Shape::Saw },
    { 277.2, 0.55, Shape::Square },
    { 329.6, 0.50, Shape::Saw },
    { 440.0, 0.35, Shape::Square },
};

// Band-limited oscillator by summing harmonics up to TopHarmonic.
double oscillator(const Partial &p, double t)
{
    double sum = 0.0;
    for (int k = 1; k * p.frequency < TopHarmonic; ++k) {
        if (p.shape == Shape::Square && k % 2 == 0)
            continue;
        sum += std::sin(2.0 * std::numbers::pi * k * p.frequency * t) / k;
    }
    return sum;
}

double envelope(double t)
{
    if (t < Attack)
        return t / Attack;
    if (t > Length - Release)
        return std::max(0.0, (Length - t) / Release);
    return 1.0;
}

void put16(std::vector<unsigned char> &out, std::uint16_t v)
{
    out.push_back(static_cast<unsigned char>(v & 0xff));
    out.push_back(static_cast<unsigned char>(v >> 8));
}

void put32(std::vector<unsigned char> &out, std::uint32_t v)
{
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

void putTag(std::vector<unsigned char> &out, const char (&tag)[5])
{
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: makebuzzer <out.wav>\n");
        return 2;
    }

    const int hornFrames = static_cast<int>(Length * SampleRate);
    const int frames = hornFrames + static_cast<int>(TrailingSilence * SampleRate);
    std::vector<double> mix(frames, 0.0);
    for (int i = 0; i < hornFrames; ++i) {
        const double t = double(i) / SampleRate;
        double s = 0.0;
        for (const Partial &p : Partials)
            s += p.level * oscillator(p, t);
        // Soft saturation adds the grit of an overdriven horn without hard clipping.
        mix[i] = std::tanh(0.7 * s) * envelope(t);
    }

    double peak = 0.0;
    for (double s : mix)
        peak = std::max(peak, std::abs(s));
    const double gain = peak > 0.0 ? Peak * 32767.0 / peak : 0.0;

    const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * 2;
    std::vector<unsigned char> file;
    file.reserve(44 + dataBytes);
    putTag(file, "RIFF");
    put32(file, 36 + dataBytes);
    putTag(file, "WAVE");
    putTag(file, "fmt ");
    put32(file, 16);
    put16(file, 1);               // PCM
    put16(file, 1);               // mono
    put32(file, SampleRate);
    put32(file, SampleRate * 2);  // bytes per second
    put16(file, 2);               // bytes per frame
    put16(file, 16);              // bits per sample
    putTag(file, "data");
    put32(file, dataBytes);
    for (double s : mix) {
        const long v = std::lround(s * gain);
        put16(file, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L))));
    }

    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(file.data()), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "makebuzzer: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
