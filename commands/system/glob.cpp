// glob: the names in a folder that match a pattern, as a list.
#include <cstring>
#include <string>
#include <vector>

#include "commands/system/pathwords.h"
#include "commands/system/system.h"
#include "incw/filefind.h"
#include "incw/files.h"
#include "incw/search.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"

namespace {

// What glob was asked for.
struct GlobRequest {
    bool files = true;        // files are listed
    bool directories = true;  // directories are listed
    bool nocase = false;      // the name pattern matches without regard to case
    std::string folder;       // the search folder given by -directory, empty for none
};

GlobRequest read_options(int argc, char** argv) {
    GlobRequest req;
    for (int i = 1; i < argc - 1; i++) {
        if (strncmp(argv[i], "-type", 5) == 0) {
            req.files = req.directories = false;
            break;
        }
    }
    for (int i = 1; i < argc - 1; i++) {
        const char* w = argv[i];
        if (strncmp(w, "-type", 5) == 0) {
            const char* kinds = argv[++i];
            if (strchr(kinds, 'd')) req.directories = true;
            if (strchr(kinds, 'f')) req.files = true;
        } else if (strcmp(w, "-directory") == 0) {
            req.folder = argv[++i];
            if (!haswildcards(req.folder.c_str())) req.folder = oxlinWithSlash(req.folder) + "*.*";
        } else if (strcmp(w, "-nocase") == 0) {
            req.nocase = true;
        }
    }
    return req;
}

int glob_command(OxlinInterp* interp, int argc, char** argv) {
    const char* pattern = argc > 1 ? argv[argc - 1] : "*";
    GlobRequest req = read_options(argc, argv);

    // The names are listed under the pattern's own folder, as it was written.
    char dir[PATHBUF + 1];
    getdirpart(pattern, dir, PATHBUF);
    std::string prefix = dir;
    for (char& c : prefix)
        if (c == '\\') c = '/';
    if (!prefix.empty()) prefix = oxlinWithSlash(prefix);
    std::string search = req.folder;
    if (search.empty()) search = *dir ? oxlinWithSlash(dir) + "*.*" : std::string("*.*");
    char name[PATHBUF + 1];
    getfilepart(pattern, name);
    if (!*name) strcpy(name, "*.*");

    std::vector<FileMatch> entries;
    findallmatches(search.c_str(), &entries);
    std::string list;
    for (const FileMatch& m : entries) {
        if (strcmp(m.name, ".") == 0 || strcmp(m.name, "..") == 0) continue;
        if (!(m.directory ? req.directories : req.files)) continue;
        if (!wildcmp(m.name, name, req.nocase)) continue;
        if (!list.empty()) list += ' ';
        bool braced = strchr(m.name, ' ') != nullptr;
        if (braced) list += '{';
        list += prefix;
        list += m.name;
        if (braced) list += '}';
    }
    oxlinSetResult(interp, list.c_str(), 0);
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandGlob(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6231);
    return oxlinGuarded("oxlinCommandGlob", [&] { return glob_command(interp, argc, argv); });
}
