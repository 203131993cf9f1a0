#include "platform/sound.h"

namespace {

bool g_test = false;
bool g_accept = false;
std::vector<SoundRequest> g_requests;

}  // namespace

bool sound_play_file(const char* path, bool loop) {
    if (!g_test) return false;
    g_requests.push_back(SoundRequest{SoundRequest::file, path ? path : "", 0, loop});
    return g_accept;
}

bool sound_play_image(const void* image, size_t size, bool loop) {
    if (!g_test) return false;
    (void)image;
    g_requests.push_back(SoundRequest{SoundRequest::image, "", size, loop});
    return g_accept;
}

void sound_stop() {
    if (g_test) g_requests.push_back(SoundRequest{SoundRequest::stop, "", 0, false});
}

void sound_test_begin(bool accept) {
    g_test = true;
    g_accept = accept;
    g_requests.clear();
}

std::vector<SoundRequest>& sound_test_requests() { return g_requests; }

void sound_test_end() {
    g_test = false;
    g_requests.clear();
}
