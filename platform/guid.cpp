/*
 * Fills a Guid with 16 bytes from the kernel's random source, marked as a random identifier.
 */
#include "platform/guid.h"

#include <sys/random.h>

#include <cerrno>

bool guid_new(Guid* guid) {
    uint8_t b[16];
    size_t got = 0;
    // getrandom may be interrupted or return fewer bytes than asked, so it loops until all 16
    // arrive; 0 or any other error fails.
    while (got < sizeof b) {
        ssize_t n = getrandom(b + got, sizeof b - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += (size_t)n;
    }
    // Bytes 0 to 3 make data1, most significant first.
    guid->data1 = (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3];
    guid->data2 = (uint16_t)(b[4] << 8 | b[5]);
    // Version 4 (random) and the standard variant, as the system's own
    // identifiers carry them.
    guid->data3 = (uint16_t)(((b[6] << 8 | b[7]) & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; i++) guid->data4[i] = b[8 + i];
    guid->data4[0] = (uint8_t)((guid->data4[0] & 0x3F) | 0x80);
    return true;
}
