// Path texts: splitting, joining and the absolute form of a name.
#include <cstring>
#include <string>

#include "incw/files.h"
#include "incw/strings.h"
#include "platform/files.h"

namespace {

// Both "\" and "/" count as separators everywhere in this file, whatever the platform.
bool isseparator(char c) { return c == '\\' || c == '/'; }
bool isletter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// A path of exactly PATHBUF characters still passes. The callers that use this leave out empty for
// a longer one.
bool toolong(const char* path) { return strlen(path) > (size_t)PATHBUF; }

// Index of the last "\" or "/", or -1.
int lastseparator(const char* path) {
    // Each separator overwrites found, so the last one wins: "a/b\c" answers 3.
    int found = -1;
    for (int i = 0; path[i]; i++)
        if (isseparator(path[i])) found = i;
    return found;
}

// Shared results of the static variants. Each call overwrites the previous text, so a caller
// copies it before calling that variant again.
char g_extension[PATHBUF + 1];
char g_dirpart[PATHBUF + 1];
char g_filepart[PATHBUF + 1];

}  // namespace

// Cuts count directory levels off the end in place, after trailing blanks and separators. For
// "a/b/c/", count 1 gives "a/b" and count 2 gives "a". With fewer separators than count, the path
// becomes empty.
char* stripdirlevels(char* path, int32_t count) {
    if (!path || !*path || count <= 0) return path;
    size_t len = strlen(path);
    while (len > 0 && (path[len - 1] == ' ' || path[len - 1] == '\t')) len--;
    // Only trailing separators of the kind that ends the text are stripped. "a\b\" loses its
    // backslash, and a path ending in a character that is no separator loses nothing here.
    char trailing = len > 0 && path[len - 1] == '\\' ? '\\' : '/';
    while (len > 0 && path[len - 1] == trailing) len--;
    path[len] = 0;
    for (size_t i = len; i > 0; i--) {
        if (isseparator(path[i - 1]) && --count == 0) {
            path[i - 1] = 0;
            return path;
        }
    }
    path[0] = 0;
    return path;
}

char* addextension(char* path, const char* extension) {
    if (!path || !extension || !*path || !*extension) return path;
    // need counts the point that is added when the extension lacks one: "file" and "txt" give
    // "file.txt", 8 characters. Over PATHBUF, the path is left as it was.
    size_t need = strlen(path) + strlen(extension) + (extension[0] == '.' ? 0 : 1);
    if (need > (size_t)PATHBUF) return path;
    if (extension[0] != '.') strcat(path, ".");
    strcat(path, extension);
    return path;
}

char* getextension(const char* path, char* out) {
    out[0] = 0;
    if (!path || !*path || toolong(path)) return out;
    // The walk back ends at the first separator of either kind: a point in a
    // directory name is no extension of the file.
    for (size_t i = strlen(path); i > 0; i--) {
        char c = path[i - 1];
        if (isseparator(c)) break;
        if (c == '.') return strncpyz(out, path + i - 1, PATHBUF);
    }
    if (path[strlen(path) - 1] == '*') strcpy(out, ".*");
    return out;
}

char* getextensionstatic(const char* path) { return getextension(path, g_extension); }

// Roots are a lone "/" or "\", or a drive letter with colon and separator such as "C:\". A bare
// "C:" is not a root.
int isrootpath(const char* path) {
    if (!path) return 0;
    size_t len = strlen(path);
    if (len == 1) return isseparator(path[0]) ? 1 : 0;
    return len == 3 && isletter(path[0]) && path[1] == ':' && isseparator(path[2]) ? 1 : 0;
}

char* getdirpart(const char* path, char* out, int32_t n) {
    if (n <= 0) return out;
    out[0] = 0;
    // n bounds the path as well as out: a path of n characters or more gives an empty result.
    if (!path || !*path || toolong(path) || strlen(path) >= (size_t)n) return out;
    if (strcmp(path, ".") == 0 || strcmp(path, "..") == 0) return strcpy(out, path);
    int sep = lastseparator(path);
    // With no separator, a text with a drive colon such as "C:file" is kept whole, and any other
    // name has no directory part.
    if (sep >= 0)
        strncpyz(out, path, (size_t)sep + 1);
    else if (strchr(path, ':'))
        strcpy(out, path);
    else
        return out;
    size_t len = strlen(out);
    // Drive forms up to three characters and the lone root keep their separator. Any other result
    // loses its trailing "\" and then its trailing "/", so "a/b/c.txt" gives "a/b".
    bool driveroot = len <= 3 && len >= 2 && out[1] == ':';
    bool root = len == 1 && isseparator(out[0]);
    if (!driveroot && !root) {
        while (len > 0 && out[len - 1] == '\\') out[--len] = 0;
        while (len > 0 && out[len - 1] == '/') out[--len] = 0;
    }
    return out;
}

char* getdirpartstatic(const char* path) { return getdirpart(path, g_dirpart, PATHBUF); }

// Yields the file name without directory and without its last extension, so
// "C:\dir\report.old.txt" gives "report.old". A path ending in a separator or colon names no file
// and gives empty.
char* getbasename(const char* path, char* out) {
    out[0] = 0;
    if (!path || !*path || toolong(path)) return out;
    char last = path[strlen(path) - 1];
    if (last == '/' || last == ':' || last == '\\') return out;
    // The file name starts after the last separator or drive colon; its
    // extension starts at its last point.
    const char* name = path;
    for (const char* p = path; *p; p++)
        if (isseparator(*p) || *p == ':') name = p + 1;
    const char* point = strrchr(name, '.');
    size_t len = point ? (size_t)(point - name) : strlen(name);
    return strncpyz(out, name, len);
}

// Unlike getbasename, a drive colon does not split here and the extension stays. With no
// separator, lastseparator's -1 makes the whole path the answer.
char* getfilepart(const char* path, char* out) {
    out[0] = 0;
    if (!path || !*path || toolong(path)) return out;
    if (strcmp(path, ".") == 0 || strcmp(path, "..") == 0) return out;
    return strcpy(out, path + lastseparator(path) + 1);
}

char* getfilepartstatic(const char* path) { return getfilepart(path, g_filepart); }

int haswildcards(const char* text) {
    return text && (strchr(text, '*') || strchr(text, '?')) ? 1 : 0;
}

// A separator is appended only when the path does not already end in one, is not a bare drive such
// as "C:", and is shorter than PATHBUF. The added character and its NUL then stay within PATHBUF +
// 1 bytes.
char* addpathsep(char* path, char separator) {
    if (!path || !*path) return path;
    size_t len = strlen(path);
    if (len == 2 && isletter(path[0]) && path[1] == ':') return path;
    if (isseparator(path[len - 1]) || len >= (size_t)PATHBUF) return path;
    path[len] = separator;
    path[len + 1] = 0;
    return path;
}

// Builds an absolute "/" path. With current directory "/home/u", "../x/./y/" walks the levels
// "home", "u", "..", "x", ".", "y" to "/home/x/y/", keeping the trailing "/". A null or empty name
// leaves out untouched.
char* fullpath(const char* name, char* out) {
    if (!name || !*name) return out;
    out[0] = 0;
    if (toolong(name)) return out;
    std::string whole;
    if (name[0] != '/') {
        char cwd[4096];
        // When the current directory cannot be read, out stays empty.
        if (!files_current_dir(cwd, sizeof cwd)) return out;
        whole = cwd;
        whole += '/';
    }
    whole += name;
    // Walk the levels: "." and empty levels vanish, ".." drops the level
    // before it (never above the root). A trailing "/" stays.
    std::string result;
    size_t i = 0;
    while (i < whole.size()) {
        size_t end = whole.find('/', i);
        if (end == std::string::npos) end = whole.size();
        std::string level = whole.substr(i, end - i);
        // ".." at the root erases everything, and the empty result below becomes "/", so "/.."
        // answers "/".
        if (level == "..") {
            size_t cut = result.rfind('/');
            result.erase(cut == std::string::npos ? 0 : cut);
        } else if (!level.empty() && level != ".") {
            result += '/';
            result += level;
        }
        i = end + 1;
    }
    if (result.empty()) result = "/";
    else if (whole.back() == '/') result += '/';
    // A normalised path longer than PATHBUF leaves out empty rather than truncated.
    if (result.size() > (size_t)PATHBUF) return out;
    return strcpy(out, result.c_str());
}
