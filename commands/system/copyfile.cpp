// copyfile: copies a file, the files a pattern matches, or every file of a
// folder, to a file or into a folder.
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/system/pathwords.h"
#include "commands/system/system.h"
#include "incw/filefind.h"
#include "incw/files.h"
#include "incw/format.h"
#include "incw/stdout.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "platform/filewrite.h"

namespace {

// The absolute form of a path word, without trailing line ends, tabs and
// blanks; empty when it has none.
std::string absolute(const char* word) {
    char full[PATHBUF + 1] = "";
    fullpath(word, full);
    std::string path = full;
    while (!path.empty() && strchr("\r\n\t ", path.back())) path.pop_back();
    return path;
}

// What one copyfile works on.
struct CopyPlan {
    std::string folder;   // the source's folder, with a final "/"
    std::string pattern;  // the names to copy, with their folder
    std::string target;   // a file, or a folder when it ends in "/"
    bool replace;         // existing targets are replaced
};

bool plan_copy(const char* source_word, const char* target_word, bool replace, CopyPlan* plan) {
    std::string source = absolute(source_word);
    std::string target = absolute(target_word);
    if (source.empty() || target.empty()) return false;
    size_t slash = source.rfind('/');
    plan->folder = source.substr(0, slash + 1);
    // A folder named with its final "/" stands for every file in it.
    plan->pattern = slash + 1 == source.size() ? source + "*.*" : source;
    if (target.back() != '/' && isdirpath(target.c_str())) target += '/';
    if (target.back() == '/' && !direxists(target.c_str())) makedirs(target.c_str());
    plan->target = target;
    plan->replace = replace;
    return true;
}

// Copies every file the pattern matches; answers how many were copied.
int32_t copy_matches(const CopyPlan& plan) {
    std::vector<FileMatch> found;
    findallmatches(plan.pattern.c_str(), &found);
    bool into_folder = plan.target.back() == '/';
    int32_t count = 0;
    for (const FileMatch& m : found) {
        if (m.directory || (m.attributes & FILE_ATTR_VOLUME)) continue;
        if (strcmp(m.name, ".") == 0 || strcmp(m.name, "..") == 0) continue;
        std::string from = plan.folder + m.name;
        std::string to = into_folder ? plan.target + m.name : plan.target;
        if (files_copy(from.c_str(), to.c_str(), plan.replace)) count++;
    }
    return count;
}

int copyfile(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    bool replace = argc > 3 && strcasecmp(argv[3], "-y") == 0;
    oxlinUnescapePath(argv[1]);
    oxlinUnescapePath(argv[2]);
    if (haswildcards(argv[2])) {
        out_printf("%s: %s target filespec '%s'\r\n", argv[0], "Invalid", argv[2]);
        return OXLIN_ERROR;
    }
    CopyPlan plan;
    int32_t count = plan_copy(argv[1], argv[2], replace, &plan) ? copy_matches(plan) : 0;
    oxlinSetResult(interp, formatstr("%li", count).c_str(), 0);
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandCopyfile(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6257);
    return oxlinGuarded("oxlinCommandCopyfile", [&] { return copyfile(interp, argc, argv); });
}
