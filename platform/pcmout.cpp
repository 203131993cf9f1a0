/*
 * Plays PCM through ALSA entry points that are looked up at run time. The first pcm_open loads
 * libasound under a lock and binds the routines it needs, and the outcome is remembered for the
 * rest of the run. Each PcmOut pairs a device handle with its frame size in bytes. pcm_write uses
 * that size to advance through the caller's buffer, and pcm_close drains or drops the stream,
 * closes it and frees it.
 */
#include "platform/pcmout.h"

#include <dlfcn.h>

#include <new>
#include <mutex>

#include "platform/modules.h"

namespace {

// The few entry points of the ALSA library that playback needs, with the
// library's own argument types (its frame counts are the platform's long).
typedef struct snd_pcm snd_pcm_t;
typedef ptrdiff_t snd_sframes;
typedef size_t snd_uframes;
typedef void (*snd_error_handler)(const char* file, int line, const char* function, int err,
                                  const char* fmt, ...);

// These are the values of the library's enumerations for playback, interleaved read-write access
// and the two sample formats. They are passed as plain ints because the entry points above are
// typed with int.
const int k_stream_playback = 0;
const int k_access_rw_interleaved = 3;
const int k_format_u8 = 1;
const int k_format_s16_le = 2;
// The latency asked of the device: 100000 microseconds, a tenth of a second.
const unsigned k_latency_us = 100000;

struct AlsaLibrary {
    bool tried = false;
    bool ready = false;
    int (*open)(snd_pcm_t**, const char*, int, int) = nullptr;
    int (*set_params)(snd_pcm_t*, int, int, unsigned, unsigned, int, unsigned) = nullptr;
    snd_sframes (*writei)(snd_pcm_t*, const void*, snd_uframes) = nullptr;
    int (*recover)(snd_pcm_t*, int, int) = nullptr;
    int (*drain)(snd_pcm_t*) = nullptr;
    int (*drop)(snd_pcm_t*) = nullptr;
    int (*close)(snd_pcm_t*) = nullptr;
    int (*set_error_handler)(snd_error_handler) = nullptr;
};

AlsaLibrary g_alsa;
std::mutex g_alsa_lock;

// The library's own complaints would land on standard error: they are dropped.
void quiet(const char*, int, const char*, int, const char*, ...) {}

bool alsa() {
    std::lock_guard<std::mutex> hold(g_alsa_lock);
    // tried makes loading a one-time attempt, so after a failure every later open fails at once
    // without calling dlopen again.
    if (g_alsa.tried) return g_alsa.ready;
    g_alsa.tried = true;
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return false;
    bool ok = module_bind(lib, "snd_pcm_open", g_alsa.open) &&
              module_bind(lib, "snd_pcm_set_params", g_alsa.set_params) &&
              module_bind(lib, "snd_pcm_writei", g_alsa.writei) &&
              module_bind(lib, "snd_pcm_recover", g_alsa.recover) &&
              module_bind(lib, "snd_pcm_drain", g_alsa.drain) && module_bind(lib, "snd_pcm_drop", g_alsa.drop) &&
              module_bind(lib, "snd_pcm_close", g_alsa.close);
    if (!ok) {
        dlclose(lib);
        return false;
    }
    // The error handler is optional: it is set only when the library exports it, and its absence
    // does not fail the load.
    if (module_bind(lib, "snd_lib_error_set_handler", g_alsa.set_error_handler)) g_alsa.set_error_handler(quiet);
    // The library stays loaded for the rest of the run.
    g_alsa.ready = true;
    return true;
}

}  // namespace

struct PcmOut {
    snd_pcm_t* pcm;
    size_t frame_bytes;
};

PcmOut* pcm_open(unsigned channels, unsigned bits, unsigned rate) {
    if ((channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate == 0) return nullptr;
    if (!alsa()) return nullptr;
    snd_pcm_t* pcm = nullptr;
    if (g_alsa.open(&pcm, "default", k_stream_playback, 0) < 0 || !pcm) return nullptr;
    int format = bits == 8 ? k_format_u8 : k_format_s16_le;
    if (g_alsa.set_params(pcm, format, k_access_rw_interleaved, channels, rate, 1, k_latency_us) < 0) {
        g_alsa.close(pcm);
        return nullptr;
    }
    // Frame size example: 2 channels of 16 bits give 2 * 16 / 8 = 4 bytes per frame.
    PcmOut* out = new (std::nothrow) PcmOut{pcm, (size_t)channels * bits / 8};
    if (!out) g_alsa.close(pcm);
    return out;
}

bool pcm_write(PcmOut* out, const void* frames, size_t count) {
    if (!out) return false;
    const uint8_t* p = (const uint8_t*)frames;
    while (count > 0) {
        // writei may take fewer frames than asked, and the loop goes on with the rest.
        snd_sframes n = g_alsa.writei(out->pcm, p, count);
        if (n < 0) {
            // An underrun or a suspended device is mended; anything else ends the play.
            if (g_alsa.recover(out->pcm, (int)n, 1) < 0) return false;
            continue;
        }
        p += (size_t)n * out->frame_bytes;
        count -= (size_t)n;
    }
    return true;
}

void pcm_close(PcmOut* out, bool drain) {
    if (!out) return;
    if (drain) g_alsa.drain(out->pcm);
    else g_alsa.drop(out->pcm);
    g_alsa.close(out->pcm);
    delete out;
}
