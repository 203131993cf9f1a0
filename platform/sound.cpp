/*
 * Plays WAV clips and sine tones in the background. Each Voice owns at most one thread, which
 * writes PCM frames to the device. A request builds a shared Clip, holding either samples copied
 * from a parsed WAV image or tone settings. start_voice then halts the voice's running thread,
 * opens the device with all signals blocked, and starts run_voice with the clip and the voice's
 * stop flag. WAV sounds and tones use separate voices, so a tone never cuts a WAV sound short. In
 * both test modes start_voice is never reached.
 */
#include "platform/sound.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "platform/pcmout.h"
#include "platform/wavfile.h"

namespace {

// What one voice plays: WAV samples, or a tone made while it plays.
struct Clip {
    // These defaults (mono, 16-bit, 44100 Hz) are what tones play with; clip_of overwrites them
    // from the WAV header.
    unsigned channels = 1, bits = 16, rate = 44100;
    size_t frame_bytes = 2;
    std::vector<uint8_t> samples;
    bool loop = false;
    // A nonzero tone_frequency makes run_voice play tone_frames frames of sine instead of samples.
    uint32_t tone_frequency = 0;
    uint64_t tone_frames = 0;
};

// A voice plays one clip at a time on a thread of its own.
struct Voice {
    std::thread thread;
    // The playing thread polls this flag between chunks through a pointer, so the Voice must
    // outlive its thread; halt and the destructor ensure that by joining.
    std::atomic<bool> stopping{false};

    // The flag is cleared after the join so that the next thread starts unstopped; a voice without
    // a thread is left as it is.
    void halt() {
        if (!thread.joinable()) return;
        stopping = true;
        thread.join();
        stopping = false;
    }
    ~Voice() { halt(); }
};

const unsigned k_tone_rate = 44100;
const double k_tone_level = 0.3 * 32767;
const double k_tone_fade_s = 0.005;
const double k_two_pi = 6.283185307179586;

void play_samples(PcmOut* out, const Clip& clip, const std::atomic<bool>& stopping, bool& failed) {
    // Only whole frames are counted; a trailing partial frame is never written.
    size_t total = clip.samples.size() / clip.frame_bytes;
    size_t chunk = clip.rate / 20 + 1;  // about 50 ms: the most a stop waits for
    // The total > 0 test in the loop condition keeps a looping empty clip from repeating without
    // end.
    do {
        for (size_t at = 0; at < total && !stopping; at += chunk) {
            size_t n = total - at < chunk ? total - at : chunk;
            if (!pcm_write(out, clip.samples.data() + at * clip.frame_bytes, n)) {
                failed = true;
                return;
            }
        }
    } while (clip.loop && total > 0 && !stopping);
}

void play_tone(PcmOut* out, const Clip& clip, const std::atomic<bool>& stopping, bool& failed) {
    const uint64_t total = clip.tone_frames;
    // This is the phase advance per frame in radians: 440 Hz at 44100 Hz gives about 0.0627.
    const double step = k_two_pi * clip.tone_frequency / clip.rate;
    double fade = k_tone_fade_s * clip.rate;
    // Each fade lasts 5 ms (220.5 frames at 44100 Hz) but takes at most half of a short tone, so
    // the two fades never overlap.
    if (fade > total / 2.0) fade = total / 2.0;
    // A 100 ms tone is 4410 frames, written as 2206 frames and then 2204.
    std::vector<int16_t> buf(clip.rate / 20 + 1);
    for (uint64_t at = 0; at < total && !stopping;) {
        size_t n = total - at < buf.size() ? (size_t)(total - at) : buf.size();
        for (size_t i = 0; i < n; i++) {
            uint64_t k = at + i;
            double gain = 1.0;
            if (fade > 0 && k < fade) gain = k / fade;
            if (fade > 0 && total - k < fade) gain = (total - k) / fade;
            // Taking k modulo the rate keeps the sine's argument small; with a whole-number
            // frequency, one second holds whole periods, so the wave has no jump at the wrap.
            buf[i] = (int16_t)lrint(k_tone_level * gain * sin(step * (double)(k % clip.rate)));
        }
        if (!pcm_write(out, buf.data(), n)) {
            failed = true;
            return;
        }
        at += n;
    }
}

void run_voice(PcmOut* out, std::shared_ptr<Clip> clip, const std::atomic<bool>* stopping) {
    bool failed = false;
    if (clip->tone_frequency) play_tone(out, *clip, *stopping, failed);
    else play_samples(out, *clip, *stopping, failed);
    // The flag is true only for a clip that ran to its end with no failed write and no stop.
    pcm_close(out, !failed && !*stopping);
}

// Starts the clip on the voice in place of what it plays; false when the
// device cannot be opened.
// Every signal blocked while it lives: what the sound library starts and
// the voice's thread inherit the mask, so no signal is handled on them.
struct SignalsBlocked {
    sigset_t saved;  // the caller's mask
    SignalsBlocked() {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &saved);
    }
    ~SignalsBlocked() { pthread_sigmask(SIG_SETMASK, &saved, nullptr); }
};

bool start_voice(Voice& voice, std::shared_ptr<Clip> clip) {
    // The old thread is joined before the device is opened again, so a voice never has two playing
    // threads.
    voice.halt();
    SignalsBlocked blocked;
    PcmOut* out = pcm_open(clip->channels, clip->bits, clip->rate);
    if (!out) return false;
    try {
        voice.thread = std::thread(run_voice, out, clip, &voice.stopping);
    } catch (...) {
        // The thread never started, so the device opened for it is closed here.
        pcm_close(out, false);
        return false;
    }
    return true;
}

// The WAV voice is halted by play and stop requests; the tone voice only by the next tone.
Voice g_wav;
Voice g_tone;

// The in-process test mode.
bool g_sound_test = false;
bool g_accept = false;
std::vector<SoundRequest> g_requests;

// The file named by KESMOOR_SOUND_TEST=record:FILE, or NULL.
const char* record_file() {
    const char* v = getenv("KESMOOR_SOUND_TEST");
    // The value must start with "record:" and name a nonempty file; anything else means no
    // recording.
    if (!v || strncmp(v, "record:", 7) != 0 || !v[7]) return nullptr;
    return v + 7;
}

void record_line(const char* file, const std::string& line) {
    FILE* f = fopen(file, "ab");
    if (!f) return;
    fwrite(line.data(), 1, line.size(), f);
    fputc('\n', f);
    fclose(f);
}

// The whole file; false when it cannot be read or is too large to be a WAV file.
bool read_file(const char* path, std::vector<uint8_t>& out) {
    FILE* f = fopen(path, "rb");
    if (!f) return false;
    // A RIFF size field is 32 bits and counts the bytes after the 8-byte header, so no WAV file is
    // larger than this.
    const uint64_t most = (uint64_t)UINT32_MAX + 8;
    uint8_t buf[65536];
    size_t n;
    bool ok = true;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0) {
        if (out.size() + n > most) {
            ok = false;
            break;
        }
        out.insert(out.end(), buf, buf + n);
    }
    if (ferror(f)) ok = false;
    fclose(f);
    return ok;
}

// A clip of the image's samples; NULL when the image is no WAV sound.
std::shared_ptr<Clip> clip_of(const void* image, size_t size, bool loop) {
    WavSound w;
    if (!wav_parse(image, size, &w)) return nullptr;
    auto clip = std::make_shared<Clip>();
    clip->channels = w.channels;
    clip->bits = w.bits;
    clip->rate = w.rate;
    clip->frame_bytes = w.frame_bytes;
    // The samples are copied, so the caller's image may be freed once the call returns.
    clip->samples.assign(w.data, w.data + w.bytes);
    clip->loop = loop;
    return clip;
}

}  // namespace

bool sound_play_file(const char* path, bool loop) {
    if (g_sound_test) {
        g_requests.push_back(SoundRequest{SoundRequest::file, path ? path : "", 0, loop});
        return g_accept;
    }
    const char* record = record_file();
    // The line is written before the file is read, so refused plays are recorded too; without
    // recording, the playing sound stops even when the new one is refused.
    if (record) record_line(record, std::string(loop ? "file-loop " : "file ") + (path ? path : ""));
    else g_wav.halt();
    std::vector<uint8_t> bytes;
    if (!path || !*path || !read_file(path, bytes)) return false;
    std::shared_ptr<Clip> clip = clip_of(bytes.data(), bytes.size(), loop);
    if (!clip) return false;
    return record ? true : start_voice(g_wav, clip);
}

bool sound_play_image(const void* image, size_t size, bool loop) {
    if (g_sound_test) {
        g_requests.push_back(SoundRequest{SoundRequest::image, "", size, loop});
        return g_accept;
    }
    const char* record = record_file();
    if (record) record_line(record, (loop ? "image-loop " : "image ") + std::to_string(size));
    else g_wav.halt();
    std::shared_ptr<Clip> clip = clip_of(image, size, loop);
    if (!clip) return false;
    return record ? true : start_voice(g_wav, clip);
}

void sound_stop() {
    if (g_sound_test) {
        g_requests.push_back(SoundRequest{SoundRequest::stop, "", 0, false});
        return;
    }
    const char* record = record_file();
    if (record) record_line(record, "stop");
    else g_wav.halt();
}

bool sound_tone(uint32_t frequency, uint32_t ms) {
    if (g_sound_test) {
        g_requests.push_back(SoundRequest{SoundRequest::tone, "", 0, false, frequency, ms});
        return g_accept;
    }
    const char* record = record_file();
    // Recorded tones are accepted before the zero checks, so zero values answer true as well.
    if (record) {
        record_line(record, "tone " + std::to_string(frequency) + " " + std::to_string(ms));
        return true;
    }
    if (frequency == 0 || ms == 0) return false;
    auto clip = std::make_shared<Clip>();
    clip->rate = k_tone_rate;
    clip->tone_frequency = frequency;
    // The product is taken in 64 bits before dividing; 1000 ms gives 44100 frames.
    clip->tone_frames = (uint64_t)ms * k_tone_rate / 1000;
    return start_voice(g_tone, clip);
}

void sound_test_begin(bool accept) {
    g_sound_test = true;
    g_accept = accept;
    g_requests.clear();
}

std::vector<SoundRequest>& sound_test_requests() { return g_requests; }

void sound_test_end() {
    g_sound_test = false;
    g_requests.clear();
}
