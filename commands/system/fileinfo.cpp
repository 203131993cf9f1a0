// The subcommands of file that ask what a path names: volumes, exepath,
// attributes, executable, readable, writeable, type, stat, runtype and crc.
#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "commands/system/filesubs.h"
#include "commands/system/pathwords.h"
#include "incw/filefind.h"
#include "incw/files.h"
#include "incw/format.h"
#include "incw/strings.h"
#include "interp/cmdtable.h"
#include "interp/interp.h"
#include "interp/varaccess.h"
#include "platform/binarytype.h"
#include "platform/files.h"

namespace {

// Names for the kinds binary_type reports, indexed by the kind value; oxlinFileRuntype reads it
// only for kinds from 0 to BINARY_64BIT, so its order has to follow those values.
const char* const k_binary_names[] = {"32bit", "dos", "wow", "pif", "posix", "os216", "64bit"};

// The digit carries its own trailing blank, so the next option word of the attributes text can be
// appended straight after it.
const char* bit(uint32_t attributes, uint32_t which) { return attributes & which ? "1 " : "0 "; }

// The extension list ends with nullptr and its entries carry the leading dot; the match ignores
// case, so "RUN.EXE" matches ".exe".
bool has_extension(const char* path, const char* const* extensions) {
    const char* ext = getextensionstatic(path);
    for (; *extensions; extensions++)
        if (strcasecmp(ext, *extensions) == 0) return true;
    return false;
}

}  // namespace

// Tries each drive letter from A to Z as a root such as "C:/" and keeps those isdrivevalid
// accepts, joined by blanks.
int oxlinFileVolumes(OxlinInterp* interp, int, char**) {
    std::string text;
    for (char letter = 'A'; letter <= 'Z'; letter++) {
        char root[4] = {letter, ':', '/', 0};
        if (!isdrivevalid(root)) continue;
        text += root;
        if (letter != 'Z') text += ' ';
    }
    return oxlinSetTextResult(interp, text.c_str());
}

// exedir hands back a text that is freed here with strfree; when it gives nothing the result is
// the empty text.
int oxlinFileExepath(OxlinInterp* interp, int, char**) {
    char* dir = exedir(nullptr);
    char full[PATHBUF + 1] = "";
    if (dir) fullpath(dir, full);
    strfree(&dir);
    return oxlinSetTextResult(interp, full);
}

// The path is unescaped in place first; a file part with wildcards, or a path with no match,
// returns OK without setting any text. A match gives, for example, "-archive 1 -hidden 0 -system 0
// -readonly 0 -longname a.txt -shortname a.txt ".
int oxlinFileAttributes(OxlinInterp* interp, int, char** argv) {
    oxlinUnescapePath(argv[2]);
    FileMatch m;
    if (haswildcards(getfilepartstatic(argv[2])) || !findfirstmatch(argv[2], &m)) return OXLIN_OK;
    std::string text = std::string("-archive ") + bit(m.attributes, FILE_ATTR_ARCHIVE) + "-hidden " +
                       bit(m.attributes, FILE_ATTR_HIDDEN) + "-system " +
                       bit(m.attributes, FILE_ATTR_SYSTEM) + "-readonly " +
                       bit(m.attributes, FILE_ATTR_READONLY);
    if (*m.name) text += std::string("-longname ") + m.name + " ";
    // This system keeps no short names: a name is its own.
    text += std::string("-shortname ") + (*m.name ? m.name : "{}") + " ";
    return oxlinSetTextResult(interp, text.c_str());
}

// A missing file returns OK without setting a result; otherwise the flag is 1 only for the four
// program extensions listed.
int oxlinFileExecutable(OxlinInterp* interp, int, char** argv) {
    static const char* const programs[] = {".com", ".exe", ".bat", ".cmd", nullptr};
    oxlinUnescapePath(argv[2]);
    if (!fileexists(argv[2])) return OXLIN_OK;
    return oxlinSetFlagResult(interp, has_extension(argv[2], programs));
}

// files_access with false asks for reading, on the unescaped path.
int oxlinFileReadable(OxlinInterp* interp, int, char** argv) {
    oxlinUnescapePath(argv[2]);
    return oxlinSetFlagResult(interp, files_access(argv[2], false));
}

// files_access with true asks for writing; unlike readable, the path is passed as written, without
// unescaping.
int oxlinFileWriteable(OxlinInterp* interp, int, char** argv) {
    return oxlinSetFlagResult(interp, files_access(argv[2], true));
}

// A ".lnk" name counts as a link before the directory test runs, so a directory with that
// extension is reported as a link.
int oxlinFileType(OxlinInterp* interp, int, char** argv) {
    static const char* const links[] = {".lnk", nullptr};
    if (!fileexists(argv[2])) return oxlinSetTextResult(interp, "");
    if (has_extension(argv[2], links)) return oxlinSetTextResult(interp, "link");
    return oxlinSetTextResult(interp, isdirpath(argv[2]) ? "directory" : "file");
}

// Needs the array name as the fourth word and refuses an existing variable of that name. When
// files_status fails the result is "0" and no array is made; otherwise all twelve items are set
// and the result is "1".
int oxlinFileStat(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    const char* array = argv[3];
    if (oxlinGetVar(interp, array, -1)) {
        // "file" whatever word called it (an alias too), as its other messages.
        oxlinReportError(interp, "%s %s: Variable '%s' already exists\r\n", "file", argv[1], array);
        return OXLIN_ERROR;
    }
    FilesStatus st;
    if (!files_status(argv[2], &st)) return oxlinSetTextResult(interp, "0");
    // Times are the program's 32-bit seconds; the counts and ids are given in
    // full, as the system holds them. There are no drive letters.
    const std::pair<const char*, std::string> items[] = {
        {"atime", formatstr("%li", (int32_t)st.access_time)},
        {"ctime", formatstr("%li", (int32_t)st.create_time)},
        {"dev", formatstr("%I64u", st.device)},
        {"gid", formatstr("%I64u", st.group)},
        {"ino", formatstr("%I64u", st.inode)},
        {"mode", formatstr("%lu", st.mode)},
        {"mtime", formatstr("%li", (int32_t)st.write_time)},
        {"nlink", formatstr("%I64u", st.links)},
        {"size", formatstr("%I64i", st.size)},
        {"drive", ""},
        {"rdev", formatstr("%I64u", st.rdev)},
        {"uid", formatstr("%I64u", st.user)},
    };
    for (const auto& item : items)
        oxlinSetArrayItem(interp, array, item.first, item.second.c_str(), 0, 0, 0);
    return oxlinSetTextResult(interp, "1");
}

// A kind of -1 stands for a file binary_type cannot classify; "-v" anywhere after the path turns
// the number into its name, and any kind outside the table reads "unknown".
int oxlinFileRuntype(OxlinInterp* interp, int argc, char** argv) {
    if (!fileexists(argv[2])) {
        oxlinReportError(interp, "%s %s: Error checking file\r\n", "file", argv[1]);
        return OXLIN_ERROR;
    }
    int32_t kind = -1;
    if (!binary_type(argv[2], &kind)) kind = -1;
    bool named = false;
    for (int i = 3; i < argc; i++)
        if (strcmp(argv[i], "-v") == 0) named = true;
    if (!named) return oxlinSetTextResult(interp, formatstr("%li", kind).c_str());
    return oxlinSetTextResult(interp, kind >= 0 && kind <= BINARY_64BIT ? k_binary_names[kind] : "unknown");
}

// The file_crc command is looked up at each call, so this works only once something has registered
// it; it is then called with just the path.
int oxlinFileCrc(OxlinInterp* interp, int, char** argv) {
    OxlinCmdCall call;
    if (!oxlinLookupCommand(interp, "file_crc", &call)) {
        oxlinReportError(interp, "file %s: lib oxlin_crc is not loaded\r\n", argv[1]);
        return OXLIN_ERROR;
    }
    std::vector<std::string> words{"file_crc", argv[2]};
    return oxlinCallWords(interp, call, words);
}
