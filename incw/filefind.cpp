/*
 * Finds the directory entries for a name. A last level without wildcards is described directly.
 * Otherwise the folder is listed with files_list, its names are filtered with filenamematches and
 * sorted, and then files_describe fills a FileMatch for each chosen name. findfirstmatch keeps
 * only the first sorted name, while findallmatches describes every one. Both refuse an empty name
 * or one longer than PATHBUF.
 */
#include "incw/filefind.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "incw/search.h"
#include "incw/strings.h"
#include "platform/files.h"

// Callers add 1 to the answer to reach the last level, so -1 gives the whole name; "a/b" gives 1.
int lastslash(const char* path) {
    const char* p = strrchr(path, '/');
    return p ? (int)(p - path) : -1;
}

bool filenamematches(const char* name, const char* pattern) {
    if (wildcmp(name, pattern, 0)) return true;
    size_t len = strlen(pattern);
    // Only a name without a point gets the second try. For example, "README" fails "*.*" but
    // matches the stem "*". A dotted name that failed the whole pattern is not retried.
    if (len < 2 || strcmp(pattern + len - 2, ".*") != 0 || strchr(name, '.')) return false;
    std::string stem(pattern, len - 2);
    return wildcmp(name, stem.c_str(), 0) != 0;
}

namespace {

// An entry is marked as either directory or archive, never both; read-only and hidden are added on
// top.
uint32_t attributes_of(const char* name, const FilesEntry& entry) {
    uint32_t bits = entry.directory ? FILE_ATTR_DIRECTORY : FILE_ATTR_ARCHIVE;
    if (entry.readonly) bits |= FILE_ATTR_READONLY;
    if (name[0] == '.' && strcmp(name, ".") != 0 && strcmp(name, "..") != 0) bits |= FILE_ATTR_HIDDEN;
    return bits;
}

// Fills the match for the entry found under the path; name is its last level.
bool describe(const char* path, const char* name, FileMatch* match) {
    FilesEntry entry;
    // A name longer than PATHBUF would not fit in match->name.
    if (strlen(name) > (size_t)PATHBUF || !files_describe(path, &entry)) return false;
    strcpy(match->name, name);
    match->directory = entry.directory;
    match->link = entry.link;
    match->size = entry.size;
    match->attributes = attributes_of(name, entry);
    match->write_time = entry.write_time;
    match->create_time = entry.create_time;
    return true;
}

// The folder of a name whose last level begins after slash.
std::string folder_of(const char* name, int slash) {
    // "a/b" with slash 1 gives "a", "/x" with slash 0 gives the root "/", and a name without "/"
    // gives ".".
    return slash < 0 ? std::string(".") : std::string(name, slash == 0 ? 1 : slash);
}

// The names of the folder that match the pattern, in byte order.
bool matching_names(const char* name, int slash, std::vector<std::string>* found) {
    std::vector<std::string> names;
    if (!files_list(folder_of(name, slash).c_str(), &names)) return false;
    const char* pattern = name + slash + 1;
    for (std::string& entry : names)
        if (filenamematches(entry.c_str(), pattern)) found->push_back(std::move(entry));
    // std::string ordering compares bytes, which gives the byte order of the names that the header
    // promises.
    std::sort(found->begin(), found->end());
    return !found->empty();
}

}  // namespace

bool findfirstmatch(const char* name, FileMatch* match) {
    if (!name || !*name || strlen(name) > (size_t)PATHBUF) return false;
    int slash = lastslash(name);
    const char* pattern = name + slash + 1;
    if (!haswildcards(pattern)) return describe(name, pattern, match);
    std::vector<std::string> names;
    if (!matching_names(name, slash, &names)) return false;
    std::string whole = std::string(name, slash + 1) + names.front();
    return whole.size() <= (size_t)PATHBUF && describe(whole.c_str(), names.front().c_str(), match);
}

bool findallmatches(const char* name, std::vector<FileMatch>* matches) {
    matches->clear();
    if (!name || !*name || strlen(name) > (size_t)PATHBUF) return false;
    int slash = lastslash(name);
    const char* pattern = name + slash + 1;
    FileMatch m;
    if (!haswildcards(pattern)) {
        if (!describe(name, pattern, &m)) return false;
        matches->push_back(m);
        return true;
    }
    std::vector<std::string> names;
    if (!matching_names(name, slash, &names)) return false;
    // The folder is empty when the name has no "/", so each entry is described relative to the
    // current directory.
    std::string folder(name, slash + 1);
    for (const std::string& entry : names) {
        // An entry that went away since the folder was read is not listed.
        std::string whole = folder + entry;
        if (whole.size() <= (size_t)PATHBUF && describe(whole.c_str(), entry.c_str(), &m))
            matches->push_back(m);
    }
    return !matches->empty();
}
