// Reading a WAV image (RIFF/WAVE) for the sound service: PCM samples of 8 or
// 16 bits, mono or stereo, at any rate. Anything else, and every image whose
// chunks are malformed or run past its end, is refused.
#pragma once
#include <cstddef>
#include <cstdint>

struct WavSound {
    uint16_t channels;     // 1 or 2
    uint16_t bits;         // 8 (unsigned samples) or 16 (signed, little-endian)
    uint32_t rate;         // frames per second
    const uint8_t* data;   // the samples, inside the image
    size_t bytes;          // whole frames only
    size_t frame_bytes;    // channels x bits / 8
};

// Reads the image's format and finds its samples; false when it is no PCM
// WAV image that can be played. The sound points into the image.
bool wav_parse(const void* image, size_t size, WavSound* out);
