// Shell links (".lnk" files). This system has no shell-link service: the
// link is never read, as where the service cannot be started.
#include <strings.h>

#include <cstring>

#include "incw/filedlg.h"
#include "incw/files.h"
#include "incw/strings.h"

BSTR ResolveShortcut(const char* path) {
    if (!path || !*path || !fileexists(path)) return nullptr;
    // No shell-link service to load the link with.
    return nullptr;
}

int LinkToPath(const char* path, char* buffer, int size) {
    if (!path || !*path || !buffer || size <= 0) return 0;
    char ext[PATHBUF + 1];
    getextension(path, ext);
    if (strcasecmp(ext, ".lnk") != 0) return 0;
    BSTR target = ResolveShortcut(path);
    if (!target) return 0;
    int result = 0;
    size_t n = strlen(target);
    if ((int)n <= size) {
        strncpyz(buffer, target, (size_t)size);
        result = 1;
    }
    SysFreeString(target);
    return result;
}
