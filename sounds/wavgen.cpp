// Writes the simulation's sound files into a folder: the block bells of the two
// neighbouring boxes, one file per bell code, and five box sounds. They are our
// own synthesized stand-ins: a bell beat is a struck tone with a few decaying
// partials, the beats of a group follow each other quickly and a longer pause
// parts the groups, as a signalman rings them. Brackenholm's bell ("ding-")
// sounds higher than Holmcliff's ("dong-").
//
// The output depends on nothing but this file: no clock, no random seed, so two
// builds write the same bytes.
//
// Usage: wavgen FOLDER
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int rate = 22050;            // samples per second, mono, 16 bits
const double pi = 3.14159265358979323846;

// Timing of a bell code, in milliseconds.
const int beat_ms = 320;           // from one beat to the next inside a group
const int group_ms = 900;          // from the last beat of a group to the first of the next
const int ring_ms = 700;           // how long the last beat is left to ring

// The codes rung in the simulation: the fixed ones of the block working and the
// eight different codes a train may be described by.
const char* const bell_codes[] = {"1",   "2",     "2-1", "2-3", "4",   "1-1-3",
                                  "3-1", "5",     "2-2-1", "3-2", "1-4"};

// One sound being built: samples as doubles in -1..1.
struct Track {
    std::vector<double> samples;   // the whole sound
};

// Our own small noise source (a linear congruential generator), so the box
// sounds never depend on the C library's.
struct Noise {
    uint32_t state;                // the generator's state
    double next() {
        state = state * 1664525u + 1013904223u;
        return (double)(state >> 8) / 8388608.0 - 1.0;
    }
};

void ensure_length(Track& t, size_t n) {
    if (t.samples.size() < n) t.samples.resize(n, 0.0);
}

// A struck bell beat at `at_ms`: a fundamental with two inharmonic partials,
// each dying away at its own rate.
void add_beat(Track& t, int at_ms, double freq, double gain) {
    const size_t start = (size_t)at_ms * rate / 1000;
    const size_t len = (size_t)ring_ms * rate / 1000;
    ensure_length(t, start + len);
    static const double ratio[] = {1.0, 2.76, 5.40};
    static const double level[] = {0.60, 0.28, 0.12};
    static const double decay[] = {7.0, 11.0, 18.0};   // per second
    for (size_t i = 0; i < len; i++) {
        const double s = (double)i / rate;
        double v = 0;
        for (int p = 0; p < 3; p++)
            v += level[p] * std::exp(-decay[p] * s) * std::sin(2 * pi * freq * ratio[p] * s);
        // a 2 ms attack keeps the strike from clicking
        const double attack = i < (size_t)(rate / 500) ? (double)i / (rate / 500) : 1.0;
        t.samples[start + i] += gain * attack * v;
    }
}

// The beats of a code such as "3-1": returns their start times in milliseconds.
std::vector<int> beat_times(const std::string& code) {
    std::vector<int> times;
    int at = 0;
    bool first_group = true;
    size_t pos = 0;
    while (pos <= code.size()) {
        const size_t dash = code.find('-', pos);
        const std::string group = code.substr(pos, dash == std::string::npos ? std::string::npos
                                                                              : dash - pos);
        const int count = std::atoi(group.c_str());
        if (!first_group) at += group_ms - beat_ms;
        for (int b = 0; b < count; b++) {
            times.push_back(at);
            at += beat_ms;
        }
        first_group = false;
        if (dash == std::string::npos) break;
        pos = dash + 1;
    }
    return times;
}

Track bell(const std::string& code, double freq) {
    Track t;
    for (int at : beat_times(code)) add_beat(t, at, freq, 0.9);
    return t;
}

// A lever moving in the frame: the catch lifting (a short click), the lever
// swinging (a low rumble of filtered noise) and the heavy thump at the end.
Track lever(int swing_ms, double thump_freq, uint32_t seed) {
    Track t;
    Noise n{seed};
    const size_t total = (size_t)(swing_ms + 500) * rate / 1000;
    ensure_length(t, total);
    double low = 0;
    const size_t click = (size_t)rate / 100;
    const size_t swing_start = (size_t)rate / 20, swing_end = (size_t)swing_ms * rate / 1000;
    for (size_t i = 0; i < total; i++) {
        const double s = (double)i / rate;
        double v = 0;
        if (i < click) v += 0.5 * n.next() * (1.0 - (double)i / click);
        const double r = n.next();
        low += 0.02 * (r - low);   // a one-pole low pass: the rumble
        if (i >= swing_start && i < swing_end) {
            const double x = (double)(i - swing_start) / (swing_end - swing_start);
            v += 3.0 * low * std::sin(pi * x);
        }
        if (i >= swing_end) {
            const double d = s - (double)swing_ms / 1000;
            v += 0.8 * std::exp(-14.0 * d) * std::sin(2 * pi * thump_freq * d) +
                 0.3 * std::exp(-40.0 * d) * r;
        }
        t.samples[i] = v;
    }
    return t;
}

// The crossing annunciator: a two-tone warble.
Track annunciator() {
    Track t;
    const size_t total = (size_t)rate * 19 / 10;
    ensure_length(t, total);
    for (size_t i = 0; i < total; i++) {
        const double s = (double)i / rate;
        const double f = ((int)(s * 4) % 2) ? 660.0 : 880.0;
        const double fade = std::fmin(1.0, std::fmin(s * 50, (1.9 - s) * 50));
        t.samples[i] = 0.35 * fade * (std::sin(2 * pi * f * s) > 0 ? 1.0 : -1.0) * 0.6;
    }
    return t;
}

// A track circuit relay: the relay picking up (clicks) and its hum while held.
Track circuit(int length_ms, double hum_freq, int clicks) {
    Track t;
    Noise n{(uint32_t)(hum_freq * 7)};
    const size_t total = (size_t)length_ms * rate / 1000;
    ensure_length(t, total);
    const size_t click_len = (size_t)rate / 80;
    for (size_t i = 0; i < total; i++) {
        const double s = (double)i / rate;
        const double fade = std::fmin(1.0, std::fmin(s * 20, ((double)length_ms / 1000 - s) * 20));
        double v = 0.15 * fade * (std::sin(2 * pi * hum_freq * s) + 0.3 * std::sin(4 * pi * hum_freq * s));
        for (int c = 0; c < clicks; c++) {
            const size_t at = (size_t)(c * 180 + 30) * rate / 1000;
            if (i >= at && i < at + click_len) v += 0.6 * n.next() * (1.0 - (double)(i - at) / click_len);
        }
        t.samples[i] = v;
    }
    return t;
}

void put16(std::string& out, uint32_t v) {
    out += (char)(v & 0xff);
    out += (char)((v >> 8) & 0xff);
}
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

// The track as a 16-bit mono PCM WAV file.
bool write_wav(const std::string& path, const Track& t) {
    std::string data;
    data.reserve(t.samples.size() * 2);
    for (double v : t.samples) {
        const double c = std::fmax(-1.0, std::fmin(1.0, v));
        put16(data, (uint32_t)(int32_t)std::lround(c * 32000.0) & 0xffff);
    }
    std::string out = "RIFF";
    put32(out, (uint32_t)(36 + data.size()));
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);                 // PCM
    put16(out, 1);                 // mono
    put32(out, rate);
    put32(out, rate * 2);          // bytes per second
    put16(out, 2);                 // bytes per frame
    put16(out, 16);                // bits per sample
    out += "data";
    put32(out, (uint32_t)data.size());
    out += data;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wavgen FOLDER\n");
        return 2;
    }
    const std::string dir = argv[1];
    struct Named {
        std::string name;          // file name in the folder
        Track track;               // its sound
    };
    std::vector<Named> files;
    const double ding = 1180.0, dong = 820.0;   // the two neighbours' bells
    for (const char* code : bell_codes) {
        files.push_back({std::string("ding-") + code + ".wav", bell(code, ding)});
        files.push_back({std::string("dong-") + code + ".wav", bell(code, dong)});
    }
    files.push_back({"ding-4-1.wav", bell("4-1", ding)});
    files.push_back({"dong-2-4.wav", bell("2-4", dong)});
    files.push_back({"dong-5-5-5.wav", bell("5-5-5", dong)});
    files.push_back({"lever-normal.wav", lever(1100, 95.0, 11)});
    files.push_back({"lever-reverse.wav", lever(1000, 120.0, 23)});
    files.push_back({"annunciator.wav", annunciator()});
    files.push_back({"circuit-holmcliff-jc.wav", circuit(2800, 100.0, 2)});
    files.push_back({"circuit-kesmoor.wav", circuit(1900, 150.0, 3)});
    for (const Named& f : files) {
        if (!write_wav(dir + "/" + f.name, f.track)) {
            std::fprintf(stderr, "wavgen: cannot write %s/%s\n", dir.c_str(), f.name.c_str());
            return 1;
        }
    }
    return 0;
}
