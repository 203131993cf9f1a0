// Sound service: one WAV sound at a time, played while the program goes on,
// as the system's asynchronous sound playing does. A new sound replaces the
// one playing, a stop ends it, a looping sound repeats until one of them.
// Tones (beeps) play on a voice of their own beside the WAV sound.
//
// Sounds are PCM WAV files or WAV images in memory (see platform/wavfile.h),
// played on the default sound device (platform/pcmout.h) from a background
// thread. A request is accepted (true) when the sound could be read and the
// device opened: a missing, unreadable or malformed file and a machine without
// a sound service are refused (false), and nothing plays. An image is copied:
// the caller may release it once the call returns.
//
// Two test modes replace the device; in both nothing is played:
// - In-process (sound_test_begin): the requests are recorded in a list and
//   answered with the given accept, without reading any file.
// - By the environment: KESMOOR_SOUND_TEST=record:FILE appends one line per
//   request to FILE (opened and closed for each line, so nothing is lost
//   when the process ends):
//       file NAME           play the file NAME once
//       file-loop NAME      play it in a loop
//       image SIZE          play a WAV image of SIZE bytes once
//       image-loop SIZE     play it in a loop
//       stop                stop the sound
//       tone FREQ MS        a tone of FREQ hertz for MS milliseconds
//   Plays are answered as the real service would answer them on a machine
//   with a sound device: accepted when the file or image is a WAV sound that
//   can be played. Tones are accepted. The variable is read at each request.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

bool sound_play_file(const char* path, bool loop);
bool sound_play_image(const void* image, size_t size, bool loop);
void sound_stop();
// Starts a tone (a sine wave) of the frequency for the duration and returns
// at once; false when no tone can be played.
bool sound_tone(uint32_t frequency, uint32_t ms);

struct SoundRequest {
    enum Kind { file, image, stop, tone } kind;
    std::string path;
    size_t size;
    bool loop;
    uint32_t frequency = 0;
    uint32_t ms = 0;
};
// Test mode: requests are recorded and answered with accept.
void sound_test_begin(bool accept);
std::vector<SoundRequest>& sound_test_requests();
void sound_test_end();
