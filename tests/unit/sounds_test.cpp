// The generated sound files: every bell file rings its code's beats, with a
// longer pause between groups, and ends within the time the simulation waits
// for it; every file is a WAV image the sound service can play.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/wavfile.h"

namespace {

const std::string dir = KESMOOR_SOUNDS_DIR;

std::vector<uint8_t> read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The start times (ms) of the strikes in a sound: the loudness over 5 ms
// windows rising through half the peak after having fallen below a fifth of it.
std::vector<int> onsets(const WavSound& w, int* length_ms) {
    const size_t n = w.bytes / w.frame_bytes;
    const size_t window = w.rate / 200;
    std::vector<double> env;
    for (size_t i = 0; i < n; i += window) {
        double m = 0;
        for (size_t j = i; j < i + window && j < n; j++) {
            const uint8_t* p = w.data + j * w.frame_bytes;
            const int16_t v = (int16_t)(p[0] | (p[1] << 8));
            m = std::fmax(m, std::fabs((double)v));
        }
        env.push_back(m);
    }
    double peak = 0;
    for (double e : env) peak = std::fmax(peak, e);
    std::vector<int> times;
    bool quiet = true;
    for (size_t k = 0; k < env.size(); k++) {
        if (quiet && env[k] > peak * 0.5) {
            times.push_back((int)(k * 5));
            quiet = false;
        } else if (env[k] < peak * 0.2) {
            quiet = true;
        }
    }
    *length_ms = (int)(n * 1000 / w.rate);
    return times;
}

struct BellCase {
    const char* code;              // the bell code
    std::vector<int> groups;       // its beats, group by group
};

const BellCase bell_cases[] = {
    {"1", {1}},        {"2", {2}},          {"2-1", {2, 1}},     {"2-3", {2, 3}},
    {"4", {4}},        {"1-1-3", {1, 1, 3}}, {"3-1", {3, 1}},    {"5", {5}},
    {"2-2-1", {2, 2, 1}}, {"3-2", {3, 2}},  {"1-4", {1, 4}},     {"4-1", {4, 1}},
    {"2-4", {2, 4}},   {"5-5-5", {5, 5, 5}},
};

void check_bell(const std::string& name, const BellCase& c) {
    SCOPED_TRACE(name);
    const std::vector<uint8_t> bytes = read_bytes(dir + "/" + name);
    ASSERT_FALSE(bytes.empty());
    WavSound w;
    ASSERT_TRUE(wav_parse(bytes.data(), bytes.size(), &w));
    int length_ms = 0;
    const std::vector<int> t = onsets(w, &length_ms);
    int beats = 0;
    for (int g : c.groups) beats += g;
    ASSERT_EQ((int)t.size(), beats);
    EXPECT_LE(length_ms, beats * 600 + 1500);
    // Inside a group the beats come quickly; between groups the pause is longer.
    size_t k = 0;
    int shortest_gap = 1 << 30, longest_beat = 0;
    for (size_t g = 0; g < c.groups.size(); g++) {
        for (int b = 0; b < c.groups[g]; b++, k++) {
            if (k == 0) continue;
            const int step = t[k] - t[k - 1];
            if (b == 0) shortest_gap = std::min(shortest_gap, step);
            else longest_beat = std::max(longest_beat, step);
        }
    }
    if (c.groups.size() > 1) {
        EXPECT_GT(shortest_gap, longest_beat + 300);
    }
}

TEST(Sounds, BellFilesRingTheirCodes) {
    for (const BellCase& c : bell_cases) {
        const std::string code = c.code;
        if (code == "4-1") {
            check_bell("ding-4-1.wav", c);
        } else if (code == "2-4" || code == "5-5-5") {
            check_bell("dong-" + code + ".wav", c);
        } else {
            check_bell("ding-" + code + ".wav", c);
            check_bell("dong-" + code + ".wav", c);
        }
    }
}

TEST(Sounds, NeighboursSoundDifferent) {
    const std::vector<uint8_t> ding = read_bytes(dir + "/ding-1.wav");
    const std::vector<uint8_t> dong = read_bytes(dir + "/dong-1.wav");
    ASSERT_FALSE(ding.empty());
    EXPECT_NE(ding, dong);
}

TEST(Sounds, BoxSoundsArePlayable) {
    for (const char* name : {"lever-normal.wav", "lever-reverse.wav", "annunciator.wav",
                             "circuit-holmcliff-jc.wav", "circuit-kesmoor.wav"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t> bytes = read_bytes(dir + "/" + name);
        WavSound w;
        ASSERT_TRUE(wav_parse(bytes.data(), bytes.size(), &w));
        EXPECT_GT(w.bytes, 0u);
    }
}

}  // namespace
