// The path-text subcommands of file: dirname, name, extension, normalize,
// isroot, pathcount, pathstrip, resolve and split. Only normalize and
// resolve ask the file system (for the current directory); the others are
// rules on the text, which take both "\" and "/" as separators.
#include <cstring>
#include <string>

#include "commands/system/filesubs.h"
#include "commands/system/pathwords.h"
#include "incw/files.h"
#include "incw/numbers.h"
#include "incw/search.h"
#include "incw/strings.h"
#include "interp/interp.h"
#include "interp/listtext.h"

namespace {

bool is_separator(char c) { return c == '/' || c == '\\'; }

// An escaping failure leaves the result empty rather than unset.
int set_escaped(OxlinInterp* interp, const char* text) {
    char* escaped = EscapeString(text);
    oxlinSetResult(interp, escaped ? escaped : "", 0);
    strfree(&escaped);
    return OXLIN_OK;
}

// A part of a split path: braced when it holds a blank or a tab.
std::string split_part(const std::string& part) {
    // For example "my dir/" becomes "{my dir/}", while "docs/" stays as it is.
    return part.find_first_of(" \t") == std::string::npos ? part : "{" + part + "}";
}

}  // namespace

// getdirpart writes at most PATHBUF characters into the buffer.
int oxlinFileDirname(OxlinInterp* interp, int, char** argv) {
    char dir[PATHBUF + 1];
    return oxlinSetTextResult(interp, getdirpart(argv[2], dir, PATHBUF));
}

int oxlinFileName(OxlinInterp* interp, int, char** argv) {
    char name[PATHBUF + 1];
    return oxlinSetTextResult(interp, getfilepart(argv[2], name));
}

// A lone "." is answered as no extension here instead of being passed to getextension.
int oxlinFileExtension(OxlinInterp* interp, int, char** argv) {
    if (strcmp(argv[2], ".") == 0) return oxlinSetTextResult(interp, "");
    char ext[PATHBUF + 1];
    return oxlinSetTextResult(interp, getextension(argv[2], ext));
}

// fullpath makes a relative path absolute against the current directory, after the path is
// unescaped.
int oxlinFileNormalize(OxlinInterp* interp, int, char** argv) {
    oxlinUnescapePath(argv[2]);
    char full[PATHBUF + 1] = "";
    return oxlinSetTextResult(interp, fullpath(argv[2], full));
}

// Accepts "/" or "\", a drive root such as "C:/" or "C:\", and the four-character form "C:\\"; the
// first character is never checked to be a letter.
int oxlinFileIsroot(OxlinInterp* interp, int, char** argv) {
    const char* p = argv[2];
    size_t len = strlen(p);
    bool root = (len == 1 && is_separator(p[0])) || (len == 3 && p[1] == ':' && is_separator(p[2])) ||
                (len == 4 && p[1] == ':' && p[2] == '\\' && p[3] == '\\');
    return oxlinSetFlagResult(interp, root);
}

// The unescaped text can only be shorter, so the string is cut back to its new terminator before
// backslashes become slashes and splitbystr counts the pieces.
int oxlinFilePathcount(OxlinInterp* interp, int, char** argv) {
    std::string path = argv[2];
    UnescapeString(path.data());
    path.resize(strlen(path.c_str()));
    replchr(path.data(), '\\', '/');
    char** pieces = nullptr;
    int32_t count = splitbystr(path.c_str(), &pieces, "/", 0);
    strarrayfree(&pieces, count);
    return oxlinSetIntResult(interp, count);
}

// Doubled backslashes are replaced first, so an escaped "\\" turns into one slash, not two. A
// negative level count is taken as 0; without "-unix" the separators go back to backslashes and
// the result is escaped.
int oxlinFilePathstrip(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    std::string path = argv[2];
    replaces_all(path.data(), "\\\\", "/", 0);
    replaces_all(path.data(), "\\", "/", 0);
    path.resize(strlen(path.c_str()));
    int32_t count = strtoint32(argv[3]);
    if (count < 0) count = 0;
    bool unix_form = false;
    for (int i = 4; i < argc; i++)
        if (strcmp(argv[i], "-unix") == 0) unix_form = true;
    stripdirlevels(path.data(), count);
    path.resize(strlen(path.c_str()));
    if (path.empty()) return oxlinSetTextResult(interp, "");
    if (!unix_form) replchr(path.data(), '/', '\\');
    return set_escaped(interp, path.c_str());
}

// Options may appear anywhere after the path, but only the third word can be a name to append.
int oxlinFileResolve(OxlinInterp* interp, int argc, char** argv) {
    const char* path = argv[2];
    bool addslash = false, unix_form = false;
    for (int i = 3; i < argc; i++) {
        if (strcmp(argv[i], "-addslash") == 0) addslash = true;
        if (strcmp(argv[i], "-unix") == 0) unix_form = true;
    }
    // The first word after the path is a name to append, whatever it is,
    // unless it is empty or "-".
    const char* name = argc > 3 && *argv[3] && strcmp(argv[3], "-") != 0 ? argv[3] : nullptr;
    char full[PATHBUF + 1] = "";
    // An empty path resolves the current directory.
    fullpath(*path ? path : ".", full);
    // When fullpath yields nothing, the result is the appended name alone, or empty.
    if (!*full) return oxlinSetTextResult(interp, name ? name : "");
    size_t len = strlen(full);
    if (name) {
        addpathsep(full, '/');
        // A name past the bound is refused, never cut.
        if (strlen(full) + strlen(name) > (size_t)PATHBUF) return oxlinSetTextResult(interp, "");
        strcat(full, name);
    } else if (addslash) {
        addpathsep(full, '/');
    } else if (*path && len > 1 && is_separator(full[len - 1])) {
        full[len - 1] = 0;
    }
    if (unix_form) replchr(full, '\\', '/');
    return oxlinSetTextResult(interp, full);
}

// For example "C:/a b/x.tar.gz" gives "C: {/a b/} x.tar .gz": the drive, the folder with its last
// separator, the name up to its last dot, and the extension with the dot. Without a drive the text
// starts with a blank.
int oxlinFileSplit(OxlinInterp* interp, int, char** argv) {
    std::string rest = argv[2];
    std::string drive;
    if (rest.size() >= 2 && rest[1] == ':') {
        drive = rest.substr(0, 2);
        rest.erase(0, 2);
    }
    size_t sep = rest.find_last_of("/\\");
    std::string dir = sep == std::string::npos ? "" : rest.substr(0, sep + 1);
    std::string name = sep == std::string::npos ? rest : rest.substr(sep + 1);
    size_t point = name.rfind('.');
    std::string ext = point == std::string::npos ? "" : name.substr(point);
    if (point != std::string::npos) name.erase(point);
    std::string text = drive + " " + split_part(dir) + " " + split_part(name) + " " + ext;
    return oxlinSetTextResult(interp, text.c_str());
}
