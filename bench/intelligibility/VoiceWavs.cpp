// Synthesises each word of a list with one voice at one rate, through the
// same engine the voice's speech server runs, and writes one 16 kHz mono
// WAV file per word (what the recogniser reads):
//   voice_wavs VOICE RATE WORDS OUTDIR
// Prints the mean synthesis time per word in milliseconds.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "speech/SpeechEngine.h"
#include "speech/VoiceEngines.h"

namespace {

constexpr int kOutRate = 16000;
constexpr double kPi = 3.14159265358979323846;

// Windowed-sinc resampling to kOutRate, low-passed below the lower Nyquist
// frequency.
std::vector<std::int16_t> Resample(const std::vector<std::int16_t>& in, int inRate) {
    if (inRate == kOutRate) return in;
    const double ratio = static_cast<double>(kOutRate) / inRate;
    const double cutoff = std::min(1.0, ratio) * 0.95;  // of the input's Nyquist
    const int halfWidth = 24;
    const auto outCount = static_cast<std::size_t>(static_cast<double>(in.size()) * ratio);
    std::vector<std::int16_t> out(outCount);
    for (std::size_t i = 0; i < outCount; ++i) {
        const double center = static_cast<double>(i) / ratio;
        const auto first = static_cast<long>(std::floor(center)) - halfWidth;
        double sum = 0;
        for (long j = first; j <= first + 2 * halfWidth; ++j) {
            if (j < 0 || j >= static_cast<long>(in.size())) continue;
            const double x = static_cast<double>(j) - center;
            const double sinc = x == 0 ? cutoff : std::sin(kPi * cutoff * x) / (kPi * x);
            const double window = 0.5 + 0.5 * std::cos(kPi * x / (halfWidth + 1));
            sum += in[static_cast<std::size_t>(j)] * sinc * window;
        }
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(sum, -32768.0, 32767.0)));
    }
    return out;
}

void PutLe(std::ofstream& f, std::uint32_t v, int bytes) {
    for (int b = 0; b < bytes; ++b) f.put(static_cast<char>((v >> (8 * b)) & 0xff));
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples) {
    std::ofstream f(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    PutLe(f, 36 + dataBytes, 4);
    f.write("WAVEfmt ", 8);
    PutLe(f, 16, 4);
    PutLe(f, 1, 2);  // PCM
    PutLe(f, 1, 2);  // mono
    PutLe(f, kOutRate, 4);
    PutLe(f, kOutRate * 2, 4);
    PutLe(f, 2, 2);
    PutLe(f, 16, 2);
    f.write("data", 4);
    PutLe(f, dataBytes, 4);
    for (std::int16_t s : samples) PutLe(f, static_cast<std::uint16_t>(s), 2);
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: voice_wavs VOICE RATE WORDS OUTDIR\n");
        return 1;
    }
    wl::SpeechEngine* engine = wl::EngineForVoice(argv[1]);
    if (!engine) {
        std::fprintf(stderr, "voice_wavs: voice %s is not available\n", argv[1]);
        return 2;
    }
    const int rate = std::stoi(argv[2]);
    std::ifstream list(argv[3]);
    std::string word;
    int n = 0;
    double synthMs = 0;
    while (std::getline(list, word)) {
        if (word.empty()) continue;
        const auto start = std::chrono::steady_clock::now();
        const std::vector<std::int16_t> pcm = engine->SynthesizeAll(word, rate);
        synthMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        // A short lead-in and tail of silence, as a recording would have.
        std::vector<std::int16_t> padded(kOutRate / 4, 0);
        const auto resampled = Resample(pcm, engine->SampleRate());
        padded.insert(padded.end(), resampled.begin(), resampled.end());
        padded.insert(padded.end(), kOutRate / 4, 0);
        char name[32];
        std::snprintf(name, sizeof name, "/%04d.wav", n);
        if (!WriteWav(argv[4] + std::string(name), padded)) {
            std::fprintf(stderr, "voice_wavs: cannot write %s%s\n", argv[4], name);
            return 1;
        }
        ++n;
    }
    std::printf("%.2f\n", n > 0 ? synthMs / n : 0.0);
    return 0;
}
