// ls: a listing of the entries that match a pattern, as lines, a list or an
// array, optionally long (times and sizes) and through every folder below.
#include <strings.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "commands/system/pathwords.h"
#include "commands/system/system.h"
#include "incw/filefind.h"
#include "incw/files.h"
#include "incw/format.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/varaccess.h"

namespace {

constexpr uint32_t MASK_FILES = FILE_ATTR_READONLY | FILE_ATTR_HIDDEN | FILE_ATTR_SYSTEM |
                                FILE_ATTR_ARCHIVE;

// What ls was asked for.
struct LsRequest {
    std::string pattern = "*.*";  // what is listed
    bool files = false;           // files are listed
    bool directories = false;     // directories are listed
    uint32_t mask = 0;            // the attribute bits listed by the walk through folders
    bool longform = false;        // -la: time and size before each name
    bool lower = false;           // -lc: names in lower case
    bool withpath = false;        // -path: each name preceded by its folder
    bool recursive = false;       // -r: every folder below too
    bool listmode = false;        // -list: a list in place of lines
    const char* listvar = nullptr;   // the variable that receives the list, or NULL
    const char* arrayname = nullptr;  // -array: the array that receives the names, or NULL
};

LsRequest read_ls_words(int argc, char** argv) {
    LsRequest req;
    for (int i = 1; i < argc; i++) {
        if (argv[i][0] != '-') {
            req.pattern = argv[i];
            break;
        }
    }
    // The first word is never an option.
    for (int i = 2; i < argc; i++) {
        const char* w = argv[i];
        bool next_is_name = i + 1 < argc && argv[i + 1][0] != '-';
        if (strcasecmp(w, "-af") == 0) {
            req.files = true;
            req.mask |= MASK_FILES;
        } else if (strcasecmp(w, "-ad") == 0) {
            req.directories = true;
            req.mask |= FILE_ATTR_DIRECTORY;
        } else if (strcasecmp(w, "-all") == 0) {
            req.files = req.directories = true;
            req.mask |= FILE_ATTR_DIRECTORY;
        } else if (strcasecmp(w, "-la") == 0) {
            req.longform = true;
        } else if (strcasecmp(w, "-lc") == 0) {
            req.lower = true;
        } else if (strcasecmp(w, "-path") == 0) {
            req.withpath = true;
        } else if (strcasecmp(w, "-r") == 0) {
            req.recursive = true;
        } else if (strcasecmp(w, "-list") == 0) {
            req.listmode = true;
            if (next_is_name) req.listvar = argv[++i];
        } else if (strcasecmp(w, "-array") == 0 && next_is_name) {
            req.arrayname = argv[++i];
        }
    }
    if (!req.files && !req.directories) {
        req.files = req.directories = true;
        req.mask = MASK_FILES | FILE_ATTR_DIRECTORY;
    }
    return req;
}

std::string lowered(std::string text) {
    for (char& c : text) c = lowerchar(c);
    return text;
}

// Where the listing goes: lines, a list or the elements of an array.
struct LsOutput {
    const LsRequest& req;  // the request, for its mode and array
    OxlinInterp* interp;   // the interpreter that holds the array
    std::string text;      // the lines or the list so far
    int32_t count = 0;     // the entries so far

    // One entry: its listed text, and for a list its text already braced.
    void add(const std::string& entry, const std::string& list_item, const std::string& name) {
        if (req.arrayname) {
            oxlinSetArrayItem(interp, req.arrayname, formatstr("%li", count).c_str(), name.c_str(), 0,
                              0, 0);
        } else if (req.listmode) {
            if (count) text += ' ';
            text += list_item;
        } else {
            text += entry;
            text += "\r\n";
        }
        count++;
    }
};

std::string time_text(int64_t seconds) {
    time_t t = (time_t)seconds;
    struct tm utc = {};
    gmtime_r(&t, &utc);
    return formatstr("%2.2i/%2.2i/%4.4i %2.2i:%2.2i:%2.2i ", utc.tm_mday, utc.tm_mon + 1,
                     utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
}

void list_here(const LsRequest& req, const std::string& pattern, LsOutput& out) {
    // The folder prefix of -path is the pattern's own folder; a pattern
    // without one gets none (a lone "/" would name the root).
    std::string prefix;
    if (req.withpath) {
        char dir[PATHBUF + 1];
        getdirpart(pattern.c_str(), dir, PATHBUF);
        if (*dir) prefix = oxlinWithSlash(replchr(dir, '\\', '/'));
    }
    std::vector<FileMatch> found;
    findallmatches(pattern.c_str(), &found);
    for (const FileMatch& m : found) {
        if (strcmp(m.name, ".") == 0 || strcmp(m.name, "..") == 0) continue;
        if (!(m.directory ? req.directories : req.files)) continue;
        std::string name = req.lower ? lowered(m.name) : std::string(m.name);
        std::string stamp = req.longform ? time_text(m.write_time) : std::string();
        std::string entry = stamp, item = "{" + stamp;
        if (req.longform) {
            entry += formatstr("%15I64i ", m.size);
            item += formatstr("%I64i ", m.size);
        }
        entry += prefix + name;
        item += prefix + (strchr(m.name, ' ') ? "{" + name + "}" : name) + "}";
        out.add(entry, item, name);
    }
}

void list_below(const LsRequest& req, const std::string& pattern, LsOutput& out) {
    std::vector<std::string> entries;
    ListDirectory(pattern.c_str(), req.withpath, req.longform, &entries, 0, req.mask);
    for (std::string& entry : entries) {
        if (req.lower) entry = lowered(entry);
        bool braced = entry.find(' ') != std::string::npos;
        out.add(entry, braced ? "{" + entry + "}" : entry, entry);
    }
}

int ls_command(OxlinInterp* interp, int argc, char** argv) {
    LsRequest req = read_ls_words(argc, argv);
    if (req.arrayname && oxlinGetVar(interp, req.arrayname, -1)) {
        oxlinReportError(interp, "%s: Variable '%s' exists\r\n", argv[0], req.arrayname);
        return OXLIN_ERROR;
    }
    LsOutput out{req, interp, std::string(), 0};
    std::string& pattern = req.pattern;
    while (!pattern.empty() && strchr("\r\n\t ", pattern.back())) pattern.pop_back();
    // A path past the bound is refused whole, never cut: nothing is listed.
    if (pattern.size() <= (size_t)PATHBUF) {
        if (isrootpath(pattern.c_str()) || direxistsnowild(pattern.c_str()))
            pattern = oxlinWithSlash(pattern) + "*.*";
        if (req.recursive)
            list_below(req, pattern, out);
        else
            list_here(req, pattern, out);
    }
    if (req.arrayname || (req.listmode && req.listvar)) {
        if (req.listvar) oxlinSetVar(interp, req.listvar, out.text.c_str(), 0);
        oxlinSetResult(interp, formatstr("%i", out.count).c_str(), 0);
    } else {
        oxlinSetResult(interp, out.text.c_str(), 0);
    }
    return OXLIN_OK;
}

}  // namespace

int oxlinCommandLs(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6241);
    return oxlinGuarded("oxlinCommandLs", [&] { return ls_command(interp, argc, argv); });
}
