// The sound device: PCM frames out to the system's default playback device,
// through the ALSA library loaded at run time ("libasound.so.2"). A machine
// without the library or without a device has no sound service: opening
// fails. One device stream per open; writes block until the device takes the
// frames.
#pragma once
#include <cstddef>
#include <cstdint>

struct PcmOut;

// A stream for interleaved frames of 8-bit unsigned or 16-bit signed
// little-endian samples; NULL when there is no sound service.
PcmOut* pcm_open(unsigned channels, unsigned bits, unsigned rate);
// Writes the frames, waiting while the device is full; false when the device
// failed and cannot go on.
bool pcm_write(PcmOut* out, const void* frames, size_t count);
// Ends the stream: after the frames written have played (drain) or at once.
void pcm_close(PcmOut* out, bool drain);
