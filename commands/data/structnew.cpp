// new: a second struct with the members of another, all zero.
#include <cstring>
#include <string>
#include <vector>

#include "commands/data/data.h"
#include "commands/data/structs.h"
#include "interp/guard.h"
#include "interp/interp.h"

// The text after the last "::", the whole text when it has none.
static std::string local_part(const char* name) {
    const char* rest = name;
    for (const char* p = strstr(name, "::"); p; p = strstr(p + 1, "::")) rest = p + 2;
    return rest;
}

static int new_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4122);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    const char* target = argv[2];
    if (OxlinVar* t = oxlinGetVar(interp, target, -1)) {
        oxlinReportError(interp, t->is_constant ? "%s: Constant '%s' already exists\r\n"
                                                : "%s: Variable '%s' already exists\r\n",
                         argv[0], target);
        return OXLIN_ERROR;
    }
    OxlinVar* source = oxlinGetVar(interp, argv[1], -1);
    if (!source || source->type != OXLIN_VAR_STRUCT) return OXLIN_ERROR;
    if (!source->list) {
        oxlinReportError(interp, "%s: %s source struct\r\n", argv[0], "Invalid");
        return OXLIN_ERROR;
    }
    // Each member's name with the source's own name and its point taken off
    // its front, and its width.
    std::string prefix = local_part(argv[1]) + ".";
    std::vector<std::string> fields;
    int64_t total = 0;
    oxlinEachMember(source, [&](OxlinVar* m) {
        std::string name = local_part(m->name ? m->name : "");
        if (name.compare(0, prefix.size(), prefix) == 0) name.erase(0, prefix.size());
        fields.push_back(name + " " + std::to_string(m->size));
        total += m->size;
        return true;
    });
    return oxlinStructCreate(interp, target, total, fields) ? OXLIN_OK : OXLIN_ERROR;
}

int oxlinCommandNew(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandNew", [&] { return new_command(interp, argc, argv); });
}
