// Names for temporary files: a folder and a random name that names nothing yet.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>

#include "incw/files.h"
#include "platform/clock.h"

namespace {

constexpr int NAME_TRIES = 100;

char g_tempname[PATHBUF + 1];

// The random text of a temporary name, drawn from a Mersenne twister of its
// own that is seeded from the clock on first use. It keeps the kinds of the
// library's random texts (1: lower-case letters).
std::mt19937& twister() {
    static std::mt19937 mt((uint32_t)time(nullptr) * 2654435761u ^ clock_ticks_ms());
    return mt;
}

int draw(int lo, int hi) {
    if (lo == hi) return lo;
    if (lo > hi) std::swap(lo, hi);
    return lo + (int)(twister()() % (uint32_t)(hi - lo + 1));
}

char randomchar(int32_t kind) {
    static const char* const hexupper = "0123456789ABCDEF";
    static const char* const hexlower = "0123456789abcdef";
    static const char* const mixed =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-:#.-:#.-:#";
    static const char* const clear = "abcdefghijkmnopqrstuvwxyzACDEFGHIJKLMNPRSTUVWXYZ0123456789";
    static const char* const base36 = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    switch (kind) {
    case 0: {
        int lower = draw(0, 1);
        return (char)(draw('A', 'Z') + (lower ? 32 : 0));
    }
    case 1: return (char)draw('a', 'z');
    case 2: return (char)draw('A', 'Z');
    case 3: return (char)draw('0', '9');
    case 5: return (char)draw(0, 255);
    case 6: return hexupper[draw(0, 15)];
    case 7: return (char)draw('0', '1');
    case 8: return (char)draw('0', draw('0', '1'));
    case 9: return (char)draw('1', draw('0', '1'));
    case 10: return hexlower[draw(0, 15)];
    case 11: {
        int c;
        do c = draw(33, 126);
        while (c == '`');
        return (char)c;
    }
    case 12: {
        char c = hexupper[draw(0, 15)];
        if (c >= 'A' && !draw(0, 1)) c = (char)(c + 32);
        return c;
    }
    case 13: return (char)draw('0', '7');
    case 14: return mixed[draw(0, 73)];
    case 15: return clear[draw(0, 57)];
    case 16: return base36[draw(0, 35)];
    default:
        switch (draw(0, 2)) {
        case 0: return (char)draw('A', 'Z');
        case 1: return (char)draw('a', 'z');
        default: return (char)draw('0', '9');
        }
    }
}

// The folder of the temporary names, ending in "/", or "" when there is none.
std::string tempfolder(const char* folder, int create) {
    std::string dir;
    if (!folder || !*folder) {
        for (const char* name : {"temp", "TEMP", "TMPDIR"}) {
            const char* value = getenv(name);
            if (value && *value && isdirpath(value)) {
                dir = value;
                if (dir.back() != '/') dir += '/';
                return dir;
            }
        }
        if (isdirpath("/tmp")) return "/tmp/";
        return isdirpath("/") ? "/" : "";
    }
    if (folder[0] == '.') {
        char cwd[PATHBUF + 1];
        if (!getcwd(cwd, sizeof cwd)) return "";
        dir = cwd;
        if (dir.back() != '/') dir += '/';
        return dir;
    }
    // Any other folder stands under the root.
    while (*folder == '/') folder++;
    dir = "/";
    dir += folder;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    if (dir.size() > (size_t)PATHBUF) return "";
    if (!isdirpath(dir.c_str())) {
        if (create) makedirs(dir.c_str());
        if (!isdirpath(dir.c_str())) return "";
    }
    if (dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

char* MakeTempName(const char* folder, const char* extension, int32_t length, int create,
                   int32_t kind) {
    if (folder && folder[0] == '\\' && folder[1] == '\\') return nullptr;
    if (length > PATHBUF) length = PATHBUF;
    if (length < 0) length = 0;
    std::string dir = tempfolder(folder, create);
    if (dir.empty()) return nullptr;
    size_t extlen = 0;
    if (extension && *extension) extlen = strlen(extension) + (extension[0] == '.' ? 0 : 1);
    if (dir.size() + (size_t)length + extlen > (size_t)PATHBUF) return nullptr;
    for (int attempt = 0; attempt < NAME_TRIES; attempt++) {
        strcpy(g_tempname, dir.c_str());
        char* name = g_tempname + dir.size();
        for (int32_t i = 0; i < length; i++) name[i] = randomchar(kind);
        name[length] = 0;
        if (extension && *extension) addextension(g_tempname, extension);
        if (!fileexists(g_tempname)) return g_tempname;
    }
    return nullptr;
}
