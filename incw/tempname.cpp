// Names for temporary files: a folder and a random name that names nothing yet.
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "incw/files.h"
#include "incw/random.h"
#include "platform/files.h"

namespace {

constexpr int NAME_TRIES = 100;

// MakeTempName returns this buffer, so each call overwrites the name it returned before.
char g_tempname[PATHBUF + 1];

// The folder of the temporary names, ending in "/", or "" when there is none.
std::string tempfolder(const char* folder, int create) {
    std::string dir;
    if (!folder || !*folder) {
        // The variables are tried in this order, and the first one that names an existing
        // directory wins.
        for (const char* name : {"temp", "TEMP", "TMPDIR"}) {
            const char* value = getenv(name);
            if (value && *value && isdirpath(value)) {
                dir = value;
                if (dir.back() != '/') dir += '/';
                return dir;
            }
        }
        if (isdirpath("/tmp")) return "/tmp/";
        // The root is the last fallback; without it there is no folder and the result is "".
        return isdirpath("/") ? "/" : "";
    }
    // Any folder starting with '.' means the current directory, so "./sub" also gives the current
    // directory and the rest is ignored.
    if (folder[0] == '.') {
        char cwd[PATHBUF + 1];
        if (!files_current_dir(cwd, sizeof cwd)) return "";
        dir = cwd;
        if (dir.back() != '/') dir += '/';
        return dir;
    }
    // A ":" may only follow a drive letter.
    for (const char* colon = strchr(folder, ':'); colon; colon = strchr(colon + 1, ':'))
        if (colon - folder != 1) return "";
    // Any other folder stands under the root.
    while (*folder == '/') folder++;
    // Leading slashes were stripped, so "a/b" and "//a/b///" both become "/a/b".
    dir = "/";
    dir += folder;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // The length is checked before anything is created, so an over-long path makes no directories.
    if (dir.size() > (size_t)PATHBUF) return "";
    if (!isdirpath(dir.c_str())) {
        // The result of makedirs is not used: the second isdirpath test decides.
        if (create) makedirs(dir.c_str());
        if (!isdirpath(dir.c_str())) return "";
    }
    if (dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

char* MakeTempName(const char* folder, const char* extension, int32_t length, int create,
                   int32_t kind) {
    // A folder beginning with two backslashes is refused with NULL.
    if (folder && folder[0] == '\\' && folder[1] == '\\') return nullptr;
    if (length > PATHBUF) length = PATHBUF;
    if (length < 0) length = 0;
    std::string dir = tempfolder(folder, create);
    if (dir.empty()) return nullptr;
    size_t extlen = 0;
    // One more byte is reserved when the extension has no leading dot.
    if (extension && *extension) extlen = strlen(extension) + (extension[0] == '.' ? 0 : 1);
    // E.g. folder "/tmp/" (5) plus length 8 plus ".txt" (4) needs 17 bytes, which must not exceed
    // PATHBUF.
    if (dir.size() + (size_t)length + extlen > (size_t)PATHBUF) return nullptr;
    seedrand(0);
    // Up to NAME_TRIES names are drawn; NULL comes back when every one already exists.
    for (int attempt = 0; attempt < NAME_TRIES; attempt++) {
        strcpy(g_tempname, dir.c_str());
        randomstring(g_tempname + dir.size(), length, kind, 1);
        if (extension && *extension) addextension(g_tempname, extension);
        if (!fileexists(g_tempname)) return g_tempname;
    }
    return nullptr;
}
