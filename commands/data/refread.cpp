// item and chain: reading through reference texts, with a default.
#include <cstring>
#include <set>
#include <string>

#include "commands/data/data.h"
#include "interp/guard.h"
#include "interp/numread.h"
#include "interp/varaccess.h"

static int item_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4158);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // With -literal last, argv[1] itself is the value and an empty argv[1] yields the default,
    // taken from argv[2] only when there are at least four words.
    bool literal = argc >= 3 && strcmp(argv[argc - 1], "-literal") == 0;
    oxlinSetResult(interp, "", 0);
    if (literal) {
        const char* dflt = argc >= 4 ? argv[2] : "";
        return oxlinSetResult(interp, argv[1][0] ? argv[1] : dflt, 0);
    }
    const char* value = oxlinResolveVarRef(interp, argv[1]);
    // An unresolved reference is not an error: the result is argv[2] when given, else empty.
    if (!value) return oxlinSetResult(interp, argc >= 3 ? argv[2] : "", 0);
    // The result may be the resolved text itself: oxlinSetResult copies first.
    return oxlinSetResult(interp, strcmp(value, "{}") == 0 ? "" : value, 0);
}

static int chain_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4159);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* dflt = nullptr;
    int64_t depth = 0;
    // -depth may appear anywhere from the third word; a third word that is not -depth is the
    // default, and depth 0 leaves the walk unlimited.
    for (int i = 2; i < argc; i++) {
        if (strcmp(argv[i], "-depth") == 0 && i + 1 < argc) {
            depth = oxlinLeadingWide(argv[++i]);
            if (depth < 0) depth = 0;
        } else if (i == 2) {
            dflt = argv[i];
        }
    }
    // Each value names the next variable; a name met before ends the walk.
    std::set<std::string> seen;
    std::string name(argv[1]), last;
    int64_t steps = 0;
    for (;;) {
        seen.insert(name);
        const char* value = oxlinResolveVarRef(interp, name.c_str());
        if (!value) break;
        last.assign(value);
        steps++;
        // The walk stops after depth steps or when a value names a visited variable: a holding "b"
        // and b holding "a" gives "a" after two steps.
        if ((depth && steps >= depth) || seen.count(last)) break;
        name = last;
    }
    // The last value read is the result; only when no step succeeded do the default or the error
    // apply.
    if (steps > 0) return oxlinSetResult(interp, last.c_str(), (int)last.size());
    if (dflt) return oxlinSetResult(interp, dflt, 0);
    oxlinSetResult(interp, "", 0);
    oxlinReportError(interp, "%s: No intermediate variable '%s'\r\n", argv[0], argv[1]);
    return OXLIN_ERROR;
}

int oxlinCommandItem(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandItem", [&] { return item_command(interp, argc, argv); });
}

int oxlinCommandChain(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandChain", [&] { return chain_command(interp, argc, argv); });
}
