// Building texts: makestr (a run of one character), concat (trimmed words
// joined by blanks) and addslash (a path with its trailing "/").
#include <cstdlib>
#include <cstring>
#include <string>

#include "commands/lang/strcmds.h"
#include "commands/lang/textutil.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"

namespace {

// Hands a makestr buffer of count characters to a plain variable as its value.
void give_buffer(OxlinVar* v, char* buf, int32_t count) {
    oxlinTakeValue(v, buf, (uint32_t)count + 1);
    v->size = count;
    v->changed = 1;
}

int concat_command(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 2) {
        text_result(interp, "");
        return 0;
    }
    std::string joined;
    for (int i = 1; i < argc; i++) {
        const char* w = argv[i];
        size_t len = strlen(w);
        while (len && (*w == ' ' || *w == '\t')) {
            w++;
            len--;
        }
        while (len && (w[len - 1] == ' ' || w[len - 1] == '\t')) len--;
        if (i > 1) joined += ' ';
        joined.append(w, len);
    }
    // Nothing but blanks leaves the result as it was.
    if (!joined.empty()) text_result(interp, joined.data(), joined.size());
    return 0;
}

}  // namespace

int oxlinCommandMakestr(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51106);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    int32_t count = text_leadint(argv[1]);
    if (count < 1) count = 1;
    char fill = ' ';
    if (argc > 2) {
        const char* w = argv[2];
        if (strcmp(w, "--") == 0) fill = ' ';
        else if (!*w || text_eqi(w, "NUL")) fill = 0;
        else fill = w[0];
    }
    // A NUL fill gives an empty text over a zeroed buffer of count + 1
    // bytes, which the raw-memory commands may fill.
    char* buf = nullptr;
    if (!makestr(&buf, (uint32_t)count, fill)) {
        oxlinReportError(interp, "%s: Not enough memory for %li characters\r\n", argv[0], count);
        return 1;
    }
    if (argc < 4) {
        text_result(interp, buf, fill ? (size_t)count : 0);
        free(buf);
        return 0;
    }
    const char* name = argv[3];
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (!v) {
        int code = oxlinSetVar(interp, name, buf, -1);
        v = code == 0 ? oxlinGetVar(interp, name, -1) : nullptr;
        if (v && v->type == OXLIN_VAR_AUTO) give_buffer(v, buf, count);
        else free(buf);
        return code;
    }
    // A constant keeps its value, as with every other writer.
    if (v->type != OXLIN_VAR_AUTO || v->is_constant) {
        free(buf);
        return 1;
    }
    give_buffer(v, buf, count);
    return 0;
}

int oxlinCommandConcat(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51107);
    return oxlinGuarded("oxlinCommandConcat", [&] { return concat_command(interp, argc, argv); });
}

int oxlinCommandAddslash(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51108);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    bool byvar = false;
    for (int i = 2; i < argc; i++)
        if (strcmp(argv[i], "-var") == 0) byvar = true;
    const char* path = argv[1];
    if (byvar) {
        path = text_varvalue(interp, argv[1]);
        if (!path) path = "";
    }
    // Paths here are "/" paths: one "/" goes on the end of a path that lacks
    // a separator there, and nothing else in it changes.
    size_t len = strlen(path);
    char* result = (char*)malloc(len + 2);
    if (!result) return 1;
    memcpy(result, path, len + 1);
    if (len && path[len - 1] != '/' && path[len - 1] != '\\') {
        result[len] = '/';
        result[len + 1] = 0;
    }
    int code = byvar ? oxlinSetVar(interp, argv[1], result, -1) : 0;
    text_result(interp, result);
    free(result);
    return code;
}
