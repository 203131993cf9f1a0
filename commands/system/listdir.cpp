// ListDirectory: the entries of a folder and of every folder below it that
// match a name pattern, for ls -r.
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "commands/system/pathwords.h"
#include "commands/system/system.h"
#include "incw/filefind.h"
#include "incw/files.h"
#include "incw/format.h"

namespace {

constexpr uint32_t LISTED_BITS = FILE_ATTR_READONLY | FILE_ATTR_HIDDEN | FILE_ATTR_SYSTEM |
                                 FILE_ATTR_DIRECTORY;

// How one walk lists its entries.
struct ListWalk {
    std::string names;                  // the name pattern of every folder
    bool withpath;                      // each name is preceded by its folder
    bool longform;                      // creation time and size come first
    int32_t maximum;                    // no descent once this many are listed; 0 for none
    uint32_t mask;                      // the attribute bits that are listed
    std::vector<std::string>* entries;  // what is listed so far
};

// An entry is taken when its test value shares a bit with the mask: its
// bits without the volume bit when it has any of LISTED_BITS, else its bits
// above the directory bit with the volume bit.
bool taken(uint32_t attributes, uint32_t mask) {
    uint32_t test = (attributes & LISTED_BITS) ? attributes & ~(uint32_t)FILE_ATTR_VOLUME
                                              : (attributes & ~0x1Fu) | FILE_ATTR_VOLUME;
    return (test & mask) != 0;
}

std::string entry_text(const ListWalk& walk, const std::string& folder, const FileMatch& m) {
    std::string text;
    if (walk.longform) {
        time_t t = (time_t)m.create_time;
        struct tm utc = {};
        gmtime_r(&t, &utc);
        text = formatstr("%2.2i/%2.2i/%2.2i %2.2i:%2.2i ", utc.tm_year + 1900, utc.tm_mon + 1,
                         utc.tm_mday, utc.tm_hour, utc.tm_min);
        text += formatstr("%I64i ", m.size);
    }
    std::string name = walk.withpath ? folder + m.name : std::string(m.name);
    if (strchr(m.name, ' ')) name = "{" + name + "}";
    return text + name;
}

void list_folder(ListWalk& walk, const std::string& folder) {
    std::vector<FileMatch> found;
    findallmatches((folder + walk.names).c_str(), &found);
    for (const FileMatch& m : found) {
        if (strcmp(m.name, ".") == 0 || strcmp(m.name, "..") == 0) continue;
        if (taken(m.attributes, walk.mask)) walk.entries->push_back(entry_text(walk, folder, m));
    }
    // Folders below, depth first. A link to a folder is listed but not
    // entered: two links that lead back up would never let the walk end.
    std::vector<FileMatch> below;
    findallmatches((folder + "*").c_str(), &below);
    for (const FileMatch& m : below) {
        if (!m.directory || m.link || strcmp(m.name, ".") == 0 || strcmp(m.name, "..") == 0) continue;
        if (walk.maximum > 0 && (int32_t)walk.entries->size() >= walk.maximum) return;
        list_folder(walk, folder + m.name + "/");
    }
}

}  // namespace

int32_t ListDirectory(const char* pattern, bool withpath, bool longform,
                      std::vector<std::string>* entries, int32_t maximum, uint32_t mask) {
    char part[PATHBUF + 1];
    getfilepart(pattern, part);
    ListWalk walk{*part ? part : "*.*", withpath, longform, maximum, mask, entries};
    getdirpart(pattern, part, PATHBUF);
    char folder[PATHBUF + 1] = "";
    fullpath(*part ? part : ".", folder);
    if (*folder) list_folder(walk, oxlinWithSlash(folder));
    return (int32_t)entries->size();
}
