// WAV images built for tests: a RIFF/WAVE header, a fmt chunk, any chunks
// between, and a data chunk.
#pragma once
#include <cstdint>
#include <string>

inline void put16(std::string& s, uint32_t v) {
    s += (char)(v & 0xFF);
    s += (char)(v >> 8 & 0xFF);
}

inline void put32(std::string& s, uint32_t v) {
    put16(s, v & 0xFFFF);
    put16(s, v >> 16);
}

inline std::string wav_chunk(const char* id, const std::string& body) {
    std::string c(id, 4);
    put32(c, (uint32_t)body.size());
    c += body;
    if (body.size() & 1) c += '\0';
    return c;
}

inline std::string wav_format(uint32_t tag, uint32_t channels, uint32_t rate, uint32_t bits) {
    std::string f;
    put16(f, tag);
    put16(f, channels);
    put32(f, rate);
    put32(f, rate * channels * bits / 8);
    put16(f, channels * bits / 8);
    put16(f, bits);
    return f;
}

// The whole image around the chunks.
inline std::string wav_riff(const std::string& chunks) {
    std::string s = "RIFF";
    put32(s, (uint32_t)chunks.size() + 4);
    return s + "WAVE" + chunks;
}

inline std::string wav_image(uint32_t channels, uint32_t rate, uint32_t bits, const std::string& samples) {
    return wav_riff(wav_chunk("fmt ", wav_format(1, channels, rate, bits)) + wav_chunk("data", samples));
}
