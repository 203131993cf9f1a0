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
#include "interp/subcommands.h"
#include "interp/varaccess.h"

namespace {

// Names are compared without regard to case, so the -size and -value options of elements also
// match "-SIZE" or "-Value".
bool is_sub(const char* word, const char* sub) { return strcasecmp(word, sub) == 0; }

// The name is argv[2], counted from the command word. Any variable is accepted, not only a struct,
// and the result is its size field.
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
    // The struct must exist, be at least one byte long, and have located bytes whose room equals
    // its size. The address is read only when all of this holds.
    bool ok = v && v->type == OXLIN_VAR_STRUCT && v->size >= 1 && oxlinLocatedBytes(v, &to) &&
              to.room == (uint32_t)v->size;
    int64_t address = ok ? oxlinLeadingWide(argv[3]) : 0;
    // The source block must hold to.room bytes from the address on, and its bytes must not be
    // null.
    if (!ok || !oxlinBlockResolve(address, to.room, &from) || !from.bytes) {
        oxlinReportError(interp, "struct copy: Error in struct copy (struct must exist)\r\n");
        return OXLIN_ERROR;
    }
    // memmove is used because the source may lie inside the struct itself. For example, if the
    // address is the struct's own block plus 4, the two ranges overlap.
    memmove(to.bytes, from.bytes, to.room);
    return oxlinSetIntResult(interp, to.room);
}

// This works on a whole struct or on a single member (OXLIN_VAR_FIELD). It zeroes the located span
// and leaves the interpreter result unset.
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
    // Only words from argv[3] on are read as options. argv[2] is always taken as a name, even if
    // it looks like an option.
    bool complain = true;
    for (int i = 3; i < argc; i++)
        if (strcmp(argv[i], "-nocomplain") == 0) complain = false;
    int code = OXLIN_OK;
    for (int i = 2; i < argc; i++) {
        // -const is passed over as a word here and has no effect on removal.
        if (i >= 3 && (strcmp(argv[i], "-nocomplain") == 0 || strcmp(argv[i], "-const") == 0)) continue;
        // When complaining is off, failures do not stop the loop. The code returned is the code of
        // the last struct tried.
        code = oxlinStructUnset(interp, argv[i], complain ? 1 : 0);
        if (code != OXLIN_OK && complain) {
            oxlinReportError(interp, "%s %s: Error unsetting '%s'\r\n", argv[0], argv[1], argv[i]);
            return code;
        }
    }
    return code;
}

int struct_create(OxlinInterp* interp, int argc, char** argv, void*) {
    // The name is at argv[2], as in "struct create NAME ?SIZE? FIELDS".
    return oxlinStructCreateForm(interp, argc, argv, 2);
}

int struct_size(OxlinInterp* interp, int, char** argv, void*) { return size_of(interp, argv); }

int struct_elements(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinStructElements(interp, argc, argv);
}

int struct_item(OxlinInterp* interp, int argc, char** argv, void*) { return oxlinStructItem(interp, argc, argv); }

// set with only a name reads the item as item does.
int struct_set(OxlinInterp* interp, int argc, char** argv, void*) {
    // The member forms receive the words from the subcommand on. With argc 2, argv is {"set",
    // NAME}, so this reads the member instead of writing it.
    return argc == 2 ? oxlinStructItem(interp, argc, argv) : oxlinStructPut(interp, argc, argv);
}

int struct_copy(OxlinInterp* interp, int, char** argv, void*) { return copy_into(interp, argv); }

int struct_clear(OxlinInterp* interp, int, char** argv, void*) { return clear_bytes(interp, argv); }

int struct_unset(OxlinInterp* interp, int argc, char** argv, void*) { return unset_structs(interp, argc, argv); }

// A word that is no subcommand names a struct to create.
int struct_named_create(OxlinInterp* interp, int argc, char** argv, void*) {
    // Counted from the command word, 3 words means "struct NAME FIELDS" and 4 means "struct NAME
    // SIZE FIELDS", with the name at argv[1].
    if (argc == 3 || argc == 4) return oxlinStructCreateForm(interp, argc, argv, 1);
    return oxlinWrongArgs(interp, argc, argv);
}

// The hand-offs and the member forms see the words from the subcommand on.
const OxlinSubcommand STRUCT_ROWS[] = {
    {"create", struct_create, 4, 5, false},
    {"size", struct_size, 3, 3, false},
    {"elements", struct_elements, 0, 4, true},
    {"item", struct_item, 3, 3, true},
    {"set", struct_set, 0, 0, true},
    {"copy", struct_copy, 4, 0, false},
    {"clear", struct_clear, 3, 3, false},
    {"unset", struct_unset, 0, 0, false},
    {"dump", oxlinCommandDump, 0, 0, true},
    {"ofaddressb", oxlinCommandOfAddressb, 0, 0, true},
    {"setb", oxlinCommandSetb, 0, 0, true},
};

// Rows are matched in any case, and a word that matches no row goes to struct_named_create.
const OxlinEnsemble STRUCT = {OXLIN_SUBCOMMANDS(STRUCT_ROWS), OXLIN_SUB_ANYCASE, struct_named_create, nullptr,
                              nullptr};

int struct_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4121);
    // Even the shortest form, "struct NAME FIELDS", needs three words.
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    return oxlinRunSubcommand(interp, &STRUCT, argc, argv, nullptr);
}

}  // namespace

int oxlinStructElements(OxlinInterp* interp, int argc, char** argv) {
    // argv starts at the subcommand: argv[0] is "elements", argv[1] is the struct, and argv[2] is
    // an optional option.
    OxlinVar* v = argc > 1 ? oxlinGetVar(interp, argv[1], -1) : nullptr;
    OxlinSpan span;
    if (!v || v->type != OXLIN_VAR_STRUCT || !oxlinLocatedBytes(v, &span)) {
        oxlinReportError(interp, "%s: Struct '%s' not found or not a struct\r\n", argv[0], argc > 1 ? argv[1] : "");
        return OXLIN_ERROR;
    }
    const char* option = argc > 2 ? argv[2] : "";
    // Any other option, or none, lists names.
    bool sizes = is_sub(option, "-size"), addresses = is_sub(option, "-value");
    std::string list;
    oxlinEachMember(v, [&](OxlinVar* m) {
        if (sizes) list += std::to_string(m->size);
        else if (addresses) list += std::to_string(oxlinVarAddress(m));
        else list += m->name ? m->name : "";
        // Every entry is followed by a space. For example, members of widths 4 and 8 with -size
        // give "4 8 ".
        list += ' ';
        return true;
    });
    // A struct with no members yields an error without a message.
    if (list.empty()) return OXLIN_ERROR;
    oxlinSetResult(interp, list.c_str(), (int)list.size());
    return OXLIN_OK;
}

int oxlinCommandStruct(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandStruct", [&] { return struct_command(interp, argc, argv); });
}
