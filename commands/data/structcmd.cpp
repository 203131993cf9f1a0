// The struct command: its subcommands, and the create forms for a word that
// is none of them.
#include <strings.h>

#include <cstring>
#include <string>

#include "commands/common/dump.h"
#include "commands/data/data.h"
#include "commands/data/structs.h"
#include "interp/blocks.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/members.h"
#include "interp/numread.h"
#include "interp/varaccess.h"

namespace {

bool is(const char* word, const char* sub) { return strcasecmp(word, sub) == 0; }

// The subcommand words; any other second word names a struct to create.
bool subcommand_word(const char* w) {
    static const char* const words[] = {"create", "size",  "elements", "item", "set",  "copy",
                                        "clear",  "unset", "dump",     "ofaddressb", "setb"};
    for (const char* s : words)
        if (is(w, s)) return true;
    return false;
}

int size_of(OxlinInterp* interp, char** argv) {
    OxlinVar* v = oxlinGetVar(interp, argv[2], -1);
    if (!v) {
        oxlinReportError(interp, "%s: '%s' not found\r\n", "struct size", argv[2]);
        return OXLIN_ERROR;
    }
    return oxlinSetIntResult(interp, (uint32_t)v->size);
}

// struct copy NAME ADDRESS: as many bytes as the struct holds, from a block
// that holds that many from the address on.
int copy_into(OxlinInterp* interp, char** argv) {
    OxlinVar* v = oxlinGetVar(interp, argv[2], -1);
    OxlinSpan to, from;
    bool ok = v && v->type == OXLIN_VAR_STRUCT && v->size >= 1 && oxlinLocatedBytes(v, &to) &&
              to.room == (uint32_t)v->size;
    int64_t address = ok ? oxlinLeadingWide(argv[3]) : 0;
    if (!ok || !oxlinBlockResolve(address, to.room, &from) || !from.bytes) {
        oxlinReportError(interp, "struct copy: Error in struct copy (struct must exist)\r\n");
        return OXLIN_ERROR;
    }
    memmove(to.bytes, from.bytes, to.room);
    return oxlinSetIntResult(interp, to.room);
}

int clear_bytes(OxlinInterp* interp, char** argv) {
    OxlinVar* v = oxlinGetVar(interp, argv[2], -1);
    OxlinSpan span;
    if (!v || (v->type != OXLIN_VAR_STRUCT && v->type != OXLIN_VAR_FIELD) || !oxlinLocatedBytes(v, &span)) {
        oxlinReportError(interp, "%s: Variable '%s' not found\r\n", "struct clear", argv[2]);
        return OXLIN_ERROR;
    }
    memset(span.bytes, 0, span.room);
    return OXLIN_OK;
}

// struct unset NAME ... ?-nocomplain? ?-const?: the options count from the
// fourth word on; every other word from the third on is a struct to remove.
int unset_structs(OxlinInterp* interp, int argc, char** argv) {
    bool complain = true;
    for (int i = 3; i < argc; i++)
        if (strcmp(argv[i], "-nocomplain") == 0) complain = false;
    int code = OXLIN_OK;
    for (int i = 2; i < argc; i++) {
        if (i >= 3 && (strcmp(argv[i], "-nocomplain") == 0 || strcmp(argv[i], "-const") == 0)) continue;
        code = oxlinStructUnset(interp, argv[i], complain ? 1 : 0);
        if (code != OXLIN_OK && complain) {
            oxlinReportError(interp, "%s %s: Error unsetting '%s'\r\n", argv[0], argv[1], argv[i]);
            return code;
        }
    }
    return code;
}

int struct_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4121);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    const char* sub = argv[1];
    if (!subcommand_word(sub)) {
        if (argc == 3 || argc == 4) return oxlinStructCreateForm(interp, argc, argv, 1);
        return oxlinWrongArgs(interp, argc, argv);
    }
    // The hand-offs and the member forms see the words from the subcommand on.
    int n = argc - 1;
    char** words = argv + 1;
    if (is(sub, "create") && (argc == 4 || argc == 5)) return oxlinStructCreateForm(interp, argc, argv, 2);
    if (is(sub, "size") && argc == 3) return size_of(interp, argv);
    if (is(sub, "elements") && argc <= 4) return oxlinStructElements(interp, n, words);
    if (is(sub, "item") && argc == 3) return oxlinStructItem(interp, n, words);
    if (is(sub, "set")) return argc == 3 ? oxlinStructItem(interp, n, words) : oxlinStructPut(interp, n, words);
    if (is(sub, "copy") && argc >= 4) return copy_into(interp, argv);
    if (is(sub, "clear") && argc == 3) return clear_bytes(interp, argv);
    if (is(sub, "unset")) return unset_structs(interp, argc, argv);
    if (is(sub, "dump")) return oxlinCommandDump(interp, n, words, nullptr);
    if (is(sub, "ofaddressb")) return oxlinCommandOfAddressb(interp, n, words, nullptr);
    if (is(sub, "setb")) return oxlinCommandSetb(interp, n, words, nullptr);
    return oxlinWrongArgs(interp, argc, argv);
}

}  // namespace

int oxlinStructElements(OxlinInterp* interp, int argc, char** argv) {
    OxlinVar* v = argc > 1 ? oxlinGetVar(interp, argv[1], -1) : nullptr;
    OxlinSpan span;
    if (!v || v->type != OXLIN_VAR_STRUCT || !oxlinLocatedBytes(v, &span)) {
        oxlinReportError(interp, "%s: Struct '%s' not found or not a struct\r\n", argv[0], argc > 1 ? argv[1] : "");
        return OXLIN_ERROR;
    }
    const char* option = argc > 2 ? argv[2] : "";
    bool sizes = is(option, "-size"), addresses = is(option, "-value");
    std::string list;
    oxlinEachMember(v, [&](OxlinVar* m) {
        if (sizes) list += std::to_string(m->size);
        else if (addresses) list += std::to_string(oxlinVarAddress(m));
        else list += m->name ? m->name : "";
        list += ' ';
        return true;
    });
    if (list.empty()) return OXLIN_ERROR;
    oxlinSetResult(interp, list.c_str(), (int)list.size());
    return OXLIN_OK;
}

int oxlinCommandStruct(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandStruct", [&] { return struct_command(interp, argc, argv); });
}
