// New GUID texts (info guid, the names of apply's procedures).
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/format.h"
#include "incw/winsys.h"
#include "platform/guid.h"

char* GetGuidString() {
    Guid g;
    if (!guid_new(&g)) return nullptr;
    const uint8_t* b = g.data4;
    // Upper-case hex in groups of 8-4-4-4-12: data1, data2, data3, then data4's first two bytes
    // and its last six.
    std::string s = formatstr("%08.8X-%04.4X-%04.4X-%02X%02X-%02X%02X%02X%02X%02X%02X",
                              (unsigned)g.data1, (unsigned)g.data2, (unsigned)g.data3, b[0], b[1],
                              b[2], b[3], b[4], b[5], b[6], b[7]);
    // The caller owns the malloc'd copy; the answer is nullptr when guid_new or malloc fails.
    char* out = (char*)malloc(s.size() + 1);
    if (out) memcpy(out, s.c_str(), s.size() + 1);
    return out;
}
