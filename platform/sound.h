// Sound service: one WAV sound at a time, played while the program goes on.
// No player is bound on Linux yet: every request to play is refused (false),
// as when the system has no sound service. Tests record the requests.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

bool sound_play_file(const char* path, bool loop);
bool sound_play_image(const void* image, size_t size, bool loop);
void sound_stop();

struct SoundRequest {
    enum Kind { file, image, stop } kind;
    std::string path;
    size_t size;
    bool loop;
};
// Test mode: requests are recorded and answered with accept.
void sound_test_begin(bool accept);
std::vector<SoundRequest>& sound_test_requests();
void sound_test_end();
