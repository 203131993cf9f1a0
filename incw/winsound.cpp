// WAV playback and the tone of Beep.
#include <cstring>

#include "incw/winsys.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/sound.h"

namespace {

// The size of a WAV image from its RIFF header; 0 when it is none.
size_t image_size(const unsigned char* p) {
    if (memcmp(p, "RIFF", 4) != 0) return 0;
    uint32_t chunk = (uint32_t)p[4] | (uint32_t)p[5] << 8 | (uint32_t)p[6] << 16 | (uint32_t)p[7] << 24;
    return (size_t)chunk + 8;
}

}  // namespace

int PlayWav(const void* name_or_image, int loop, int isfile) {
    if (!name_or_image || (isfile && !*(const char*)name_or_image)) {
        sound_stop();
        return 0;
    }
    if (isfile) return sound_play_file((const char*)name_or_image, loop != 0) ? 1 : 0;
    size_t size = image_size((const unsigned char*)name_or_image);
    if (size == 0) return 0;
    return sound_play_image(name_or_image, size, loop != 0) ? 1 : 0;
}

int PlayWavImage(const void* image, uint32_t size, int loop) {
    if (!image || size == 0) {
        sound_stop();
        return 0;
    }
    return sound_play_image(image, size, loop != 0) ? 1 : 0;
}

int StopWav() { return PlayWav(nullptr, 0, 1); }

int Beep(uint32_t frequency, uint32_t ms) {
    if (frequency < 37 || frequency > 32767) return 0;
    if (ms == 0) return 1;
    // Without a tone the terminal's bell stands in; a redirected output gets nothing.
    if (!sound_tone(frequency, ms) && console_is_terminal()) console_write("\a", 1);
    clock_sleep(ms);
    return 1;
}
