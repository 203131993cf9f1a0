// upvar: a variable of the current frame that is a link to a variable or an
// array element of another frame.
#include <strings.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "commands/data/data.h"
#include "commands/data/scope.h"
#include "incw/hashtable.h"
#include "interp/guard.h"
#include "interp/numread.h"
#include "interp/varaccess.h"

namespace {

// What one upvar call asks for.
struct UpvarRequest {
    int32_t level = 0;    // the level of the frame the source lives in
    int32_t written = 0;  // that level as the level word gives it, for the messages
    std::string source;   // the variable or element named there
    std::string local;    // the link's name here; empty: named after the source
};

bool global_prefix(const std::string& name) { return name.size() >= 2 && name[0] == ':' && name[1] == ':'; }

// The level one above the current frame, or the global one for a "::" name.
void one_up(OxlinInterp* interp, UpvarRequest& r) {
    if (global_prefix(r.source)) {
        r.source.erase(0, 2);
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

// The names by position (options may follow them).
void read_request(OxlinInterp* interp, const std::vector<const char*>& names, UpvarRequest& r) {
    if (names.size() == 1) {
        r.source = names[0];
        one_up(interp, r);
        r.local = r.source;
    } else if (names.size() == 2 && (names[0][0] == '@' || isdigit(names[0][0]))) {
        level_from(interp, r, names[0]);
        r.source = names[1];
    } else if (names.size() == 2) {
        r.source = names[0];
        r.local = names[1];
        one_up(interp, r);
    } else {
        level_from(interp, r, names[0]);
        r.source = names[1];
        r.local = names[2];
    }
}

// A variable of exactly that name in the frame, read where it lies.
OxlinVar* frame_var(OxlinCallFrame* f, const char* name) {
    for (OxlinVar* v = f->vars; v; v = v->next)
        if (v->name && strcmp(v->name, name) == 0) return v;
    return nullptr;
}

int exists_here(OxlinInterp* interp, const char* word, const std::string& name) {
    oxlinReportError(interp, "%s: '%s' already exists at level %i\r\n", word, name.c_str(),
                     interp->callframe->level);
    return OXLIN_ERROR;
}

int element_link(OxlinInterp* interp, char** argv, const UpvarRequest& r) {
    std::string array, key;
    if (!oxlinSplitElementName(r.source.c_str(), array, key)) {
        oxlinReportError(interp, "%s: Invalid array subscript '%s'\r\n", argv[0], r.source.c_str());
        return OXLIN_ERROR;
    }
    if (global_prefix(array)) array.erase(0, 2);
    OxlinCallFrame* frame = oxlinFrameOfLevel(interp, r.level);
    if (!frame) {
        oxlinSetResult(interp, "", 0);
        oxlinReportError(interp, "%s: Error processing %s\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    {
        FrameSwitch there(interp, frame);
        if (!oxlinResolveVarRef(interp, r.source.c_str()) && oxlinSet(interp, r.source.c_str(), "", 0) != 0) {
            oxlinReportError(interp, "%s: Can't create new parent var '%s'\r\n", argv[0], r.source.c_str());
            return OXLIN_ERROR;
        }
    }
    OxlinVar* target = frame_var(frame, array.c_str());
    char* text = nullptr;
    if (!target || target->type != OXLIN_VAR_ARRAY || !target->table || !target->table->get(key.c_str(), &text)) {
        oxlinReportError(interp, "%s: Variable '%s' not found (could not be created)\r\n", argv[0], argv[1]);
        return OXLIN_ERROR;
    }
    std::string name = r.local.empty() || strchr(r.local.c_str(), '(') ? array : r.local;
    // Names stay unique in a frame: a second record would only hide the first.
    if (oxlinGetVar(interp, name.c_str(), -1)) return exists_here(interp, argv[0], name);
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
    std::string name = r.local;
    if (name.empty()) name = global_prefix(r.source) ? r.source.substr(2) : r.source;
    if (oxlinGetVar(interp, name.c_str(), -1)) return exists_here(interp, argv[0], name);
    if (global_prefix(r.source)) {
        if (r.level != 0) {
            oxlinReportError(interp, "%s: Conflict between requested level %i and global var prefix '%s'\r\n",
                             argv[0], r.level, r.source.c_str());
            return OXLIN_ERROR;
        }
        r.source.erase(0, 2);
    }
    OxlinCallFrame* frame = oxlinFrameOfLevel(interp, r.level);
    if (!frame) {
        if (quiet) return OXLIN_OK;
        oxlinReportError(interp, "%s: Variable '%s' not found at uplevel %i \r\n", argv[0], r.source.c_str(),
                         r.written);
        return OXLIN_ERROR;
    }
    OxlinVar* target = frame_var(frame, r.source.c_str());
    if (!target) {
        FrameSwitch there(interp, frame);
        if (oxlinSetVar(interp, r.source.c_str(), "", -1) != 0) return OXLIN_ERROR;
        target = frame_var(frame, r.source.c_str());
        if (!target) return OXLIN_ERROR;
    }
    if (oxlinSetVar(interp, name.c_str(), target->val ? target->val : "", -1) != 0) return OXLIN_ERROR;
    OxlinVar* link = oxlinGetVar(interp, name.c_str(), -1);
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
    std::vector<const char*> names;
    bool quiet = false;
    for (int i = 1; i < argc; i++) {
        if (argv[i][0] != '-') names.push_back(argv[i]);
        else if (strcasecmp(argv[i], "-nocomplain") == 0) quiet = true;
    }
    if (names.empty()) return oxlinWrongArgs(interp, argc, argv);
    UpvarRequest r;
    read_request(interp, names, r);
    if (strchr(r.source.c_str(), '(')) return element_link(interp, argv, r);
    return variable_link(interp, argv, r, quiet);
}

}  // namespace

int oxlinCommandUpvar(OxlinInterp* interp, int argc, char** argv, void*) {
    return oxlinGuarded("oxlinCommandUpvar", [&] { return upvar_command(interp, argc, argv); });
}
