// upvar: a variable of the current frame that is a link to a variable or an
// array element of another frame.
#include <strings.h>

#include <cctype>
#include <cstring>
#include <string>

#include "commands/data/data.h"
#include "commands/data/scope.h"
#include "incw/hashtable.h"
#include "interp/guard.h"
#include "interp/links.h"
#include "interp/numread.h"
#include "interp/varaccess.h"

namespace {

// What one upvar call asks for; the texts are the command's words or parts of them.
struct UpvarRequest {
    int32_t level = 0;            // the level of the frame the source lives in
    int32_t written = 0;          // that level as the level word gives it, for the messages
    const char* source = "";      // the variable or element named there
    const char* local = nullptr;  // the link's name here; NULL: named after the source
};

bool global_prefix(const char* name) { return name[0] == ':' && name[1] == ':'; }

// The level one above the current frame, or the global one for a "::" name.
void one_up(OxlinInterp* interp, UpvarRequest& r) {
    if (global_prefix(r.source)) {
        r.source += 2;
        r.level = 0;
    } else {
        r.level = interp->callframe->level > 0 ? interp->callframe->level - 1 : 0;
    }
    r.written = r.level;
}

void level_from(OxlinInterp* interp, UpvarRequest& r, const char* word) {
    r.level = oxlinLevelWord(interp, word);
    r.written = oxlinLeadingInteger(word[0] == '@' ? word + 1 : word);
}

// The names by position (options may follow them): the first three of count.
void read_request(OxlinInterp* interp, const char* const* names, int count, UpvarRequest& r) {
    if (count == 1) {
        r.source = names[0];
        one_up(interp, r);
        r.local = r.source;
    } else if (count == 2 && (names[0][0] == '@' || isdigit(names[0][0]))) {
        level_from(interp, r, names[0]);
        r.source = names[1];
    } else if (count == 2) {
        r.source = names[0];
        r.local = names[1];
        one_up(interp, r);
    } else {
        level_from(interp, r, names[0]);
        r.source = names[1];
        r.local = names[2];
    }
}

int exists_here(OxlinInterp* interp, const char* word, const char* name) {
    oxlinReportError(interp, "%s: '%s' already exists at level %i\r\n", word, name, interp->callframe->level);
    return OXLIN_ERROR;
}

int element_link(OxlinInterp* interp, char** argv, const UpvarRequest& r) {
    std::string array, key;
    if (!oxlinSplitElementName(r.source, array, key)) {
        oxlinReportError(interp, "%s: Invalid array subscript '%s'\r\n", argv[0], r.source);
        return OXLIN_ERROR;
    }
    if (array.size() >= 2 && array[0] == ':' && array[1] == ':') array.erase(0, 2);
    OxlinCallFrame* frame = oxlinFrameOfLevel(interp, r.level);
    if (!frame) {
        oxlinSetResult(interp, "", 0);
        oxlinReportError(interp, "%s: Error processing %s\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    {
        FrameSwitch there(interp, frame);
        if (!oxlinResolveVarRef(interp, r.source) && oxlinSet(interp, r.source, "", 0) != 0) {
            oxlinReportError(interp, "%s: Can't create new parent var '%s'\r\n", argv[0], r.source);
            return OXLIN_ERROR;
        }
    }
    OxlinVar* target = oxlinFrameVar(interp, frame, array.c_str());
    char* text = nullptr;
    if (!target || target->type != OXLIN_VAR_ARRAY || !target->table || !target->table->get(key.c_str(), &text)) {
        oxlinReportError(interp, "%s: Variable '%s' not found (could not be created)\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    std::string name = !r.local || !*r.local || strchr(r.local, '(') ? array : std::string(r.local);
    // Names stay unique in a frame: a second record would only hide the first.
    if (oxlinGetVar(interp, name.c_str(), -1)) return exists_here(interp, argv[0], name.c_str());
    if (oxlinSetVar(interp, name.c_str(), text ? text : "", -1) != 0) return OXLIN_ERROR;
    OxlinVar* link = oxlinGetVar(interp, name.c_str(), -1);
    if (!link) return OXLIN_ERROR;
    link->parent = target;
    link->subscript = strdup(key.c_str());
    link->size = link->val ? (int32_t)strlen(link->val) : 0;
    link->changed = 1;
    return OXLIN_OK;
}

int variable_link(OxlinInterp* interp, char** argv, UpvarRequest& r, bool quiet) {
    const char* name = r.local && *r.local ? r.local : global_prefix(r.source) ? r.source + 2 : r.source;
    if (oxlinGetVar(interp, name, -1)) return exists_here(interp, argv[0], name);
    if (global_prefix(r.source)) {
        if (r.level != 0) {
            oxlinReportError(interp, "%s: Conflict between requested level %i and global var prefix '%s'\r\n",
                             argv[0], r.level, r.source);
            return OXLIN_ERROR;
        }
        r.source += 2;
    }
    OxlinCallFrame* frame = oxlinFrameOfLevel(interp, r.level);
    if (!frame) {
        if (quiet) return OXLIN_OK;
        oxlinReportError(interp, "%s: Variable '%s' not found at uplevel %i \r\n", argv[0], r.source, r.written);
        return OXLIN_ERROR;
    }
    OxlinVar* target = oxlinFrameVar(interp, frame, r.source);
    if (!target) {
        FrameSwitch there(interp, frame);
        if (oxlinSetVar(interp, r.source, "", -1) != 0) return OXLIN_ERROR;
        target = oxlinFrameVar(interp, frame, r.source);
        if (!target) return OXLIN_ERROR;
    }
    // In another frame the name is still not here: the link is made at once.
    if (frame != interp->callframe && !global_prefix(name)) return oxlinMakeLink(interp, name, target) ? OXLIN_OK : OXLIN_ERROR;
    if (oxlinSetVar(interp, name, target->val ? target->val : "", -1) != 0) return OXLIN_ERROR;
    OxlinVar* link = oxlinGetVar(interp, name, -1);
    // The name made here is the variable itself (same frame, same name).
    if (link == target) return OXLIN_OK;
    if (!link) return OXLIN_ERROR;
    link->parent = target;
    link->type = target->type;
    link->is_pointer = target->is_pointer;
    link->is_constant = target->is_constant;
    link->is_protected = target->is_protected;
    link->list = target->list;
    link->table = target->table;
    link->stack = target->stack;
    link->size = target->size;
    link->changed = 1;
    return OXLIN_OK;
}

int upvar_command(OxlinInterp* interp, int argc, char** argv) {
    SourceLineGuard line(4104);
    const char* names[3] = {};
    int count = 0;
    bool quiet = false;
    for (int i = 1; i < argc; i++) {
        if (argv[i][0] != '-') {
            if (count < 3) names[count] = argv[i];
            count++;
        } else if (strcasecmp(argv[i], "-nocomplain") == 0) {
            quiet = true;
        }
    }
    if (count == 0) return oxlinWrongArgs(interp, argc, argv);
    UpvarRequest r;
    read_request(interp, names, count, r);
    if (strchr(r.source, '(')) return element_link(interp, argv, r);
    return variable_link(interp, argv, r, quiet);
}

}  // namespace

int oxlinCommandUpvar(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandUpvar", [&] { return upvar_command(interp, argc, argv); });
}
