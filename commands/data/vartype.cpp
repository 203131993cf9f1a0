// type, is_array and varname: what kind a variable is, and the name part of
// a reference.
#include <cstring>
#include <string>

#include "commands/data/data.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/subst.h"

// The answer of type: a kind name for the kinds 1 to 8 ("const " before it
// for a constant), "const" for a constant of another kind, else the class of
// the value, or of the name itself when it is no variable; "undefined" when
// -var asks for variables only and there is none, or no class comes out.
static std::string type_of(OxlinInterp* interp, const char* name, bool variables_only) {
    const OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (v && v->type >= OXLIN_VAR_CONST && v->type <= OXLIN_VAR_STACK)
        return std::string(v->is_constant ? "const " : "") + oxlinVarKindName(v->type);
    if (v && v->is_constant) return "const";
    const char* classified = v ? v->val : (variables_only ? nullptr : name);
    char buf[256];
    if (!classified || !oxlinValueType(classified, buf, sizeof buf)) return "undefined";
    return buf;
}

int oxlinCommandType(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(4164);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded("type", [&] {
        const bool variables_only = argc > 2 && strcmp(argv[2], "-var") == 0;
        const std::string answer = type_of(interp, argv[1], variables_only);
        oxlinSetResult(interp, answer.c_str(), (int)answer.size());
        return OXLIN_OK;
    });
}

int oxlinCommandIsArray(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(4165);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const OxlinVar* v = oxlinGetVar(interp, argv[1], -1);
    oxlinSetResult(interp, v && v->type == OXLIN_VAR_ARRAY ? "1" : "0", 0);
    return OXLIN_OK;
}

int oxlinCommandVarname(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(4166);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* ref = argv[1];
    if (ref[0] == ':' && ref[1] == ':') ref += 2;
    const char* open = strchr(ref, '(');
    const std::string name = open ? std::string(ref, (size_t)(open - ref)) : std::string(ref);
    oxlinSetResult(interp, name.c_str(), (int)name.size());
    return OXLIN_OK;
}
