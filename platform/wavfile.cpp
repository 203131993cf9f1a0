#include "platform/wavfile.h"

#include <cstring>

namespace {

uint16_t get16(const uint8_t* p) { return (uint16_t)(p[0] | p[1] << 8); }

uint32_t get32(const uint8_t* p) {
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

const uint16_t k_format_pcm = 1;
const uint16_t k_format_extensible = 0xFFFE;
// The rates a sound card might be asked for; beyond them the header is taken as damaged.
const uint32_t k_rate_max = 768000;

// The fmt chunk's payload: false when it names no format the player takes.
bool read_format(const uint8_t* p, uint32_t n, WavSound* out) {
    if (n < 16) return false;
    uint16_t tag = get16(p);
    if (tag == k_format_extensible) {
        // The extended record: the sub-format's first two bytes hold the tag.
        if (n < 40 || get16(p + 16) < 22) return false;
        tag = get16(p + 24);
    }
    if (tag != k_format_pcm) return false;
    uint16_t channels = get16(p + 2);
    uint32_t rate = get32(p + 4);
    uint16_t align = get16(p + 12);
    uint16_t bits = get16(p + 14);
    if (channels != 1 && channels != 2) return false;
    if (bits != 8 && bits != 16) return false;
    if (rate == 0 || rate > k_rate_max) return false;
    size_t frame = (size_t)channels * bits / 8;
    if (align != frame) return false;
    out->channels = channels;
    out->bits = bits;
    out->rate = rate;
    out->frame_bytes = frame;
    return true;
}

}  // namespace

bool wav_parse(const void* image, size_t size, WavSound* out) {
    if (!image || !out || size < 12) return false;
    const uint8_t* p = (const uint8_t*)image;
    if (memcmp(p, "RIFF", 4) != 0 || memcmp(p + 8, "WAVE", 4) != 0) return false;
    // The chunks run to the end of the RIFF chunk or of the bytes there are,
    // whichever comes first.
    uint64_t end = (uint64_t)get32(p + 4) + 8;
    if (end > size) end = size;
    WavSound found = {};
    bool have_format = false, have_data = false;
    uint64_t at = 12;
    while (at + 8 <= end && !(have_format && have_data)) {
        const uint8_t* chunk = p + at;
        uint32_t n = get32(chunk + 4);
        uint64_t body = at + 8;
        bool whole = body + n <= end;
        if (memcmp(chunk, "fmt ", 4) == 0) {
            if (!whole || have_format || !read_format(chunk + 8, n, &found)) return false;
            have_format = true;
        } else if (memcmp(chunk, "data", 4) == 0) {
            // Samples before the format cannot be read: the format must come first.
            if (!whole || !have_format) return false;
            found.data = chunk + 8;
            found.bytes = (size_t)n - (size_t)n % found.frame_bytes;
            have_data = true;
        } else if (!whole) {
            break;
        }
        at = body + n + (n & 1);  // chunks are padded to an even length
    }
    if (!have_format || !have_data) return false;
    *out = found;
    return true;
}
