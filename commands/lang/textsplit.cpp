// Splitting texts: into array elements at runs of a set's characters
// (chartok) or at a delimiter text (strtok), and into a list (strsplit).
#include <cstring>
#include <string>

#include "commands/lang/strcmds.h"
#include "commands/lang/textutil.h"
#include "incw/search.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"

namespace {

// The fields as a list: one blank between them, a field holding a blank in
// braces.
std::string fields_list(char** fields, int32_t count) {
    std::string list;
    for (int32_t i = 0; i < count; i++) {
        const char* f = fields[i] ? fields[i] : "";
        if (i) list += ' ';
        if (strchr(f, ' ')) {
            list += '{';
            list += f;
            list += '}';
        } else {
            list += f;
        }
    }
    return list;
}

// Frees a string array on every way out.
struct FieldsHolder {
    char** fields;  // the array (heap), or NULL
    int32_t count;  // its elements
    ~FieldsHolder() { strarrayfree(&fields, count); }
};

}  // namespace

int oxlinCommandChartok(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51103);
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    char** fields = nullptr;
    int32_t count = splitbyset(argv[1], &fields, argv[2]);
    return text_store_fields(interp, argv[3], fields, count);
}

int oxlinCommandStrtok(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51104);
    if (argc < 4) return oxlinWrongArgs(interp, argc, argv);
    char** fields = nullptr;
    int32_t count;
    if (argc > 4 && strcmp(argv[4], "-nocase") == 0) count = splitbystri(argv[1], &fields, argv[2]);
    else count = splitbystr(argv[1], &fields, argv[2], 0);
    return text_store_fields(interp, argv[3], fields, count);
}

int oxlinCommandStrsplit(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51105);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    // Without a delimiter word the delimiter is this four-character text.
    const char* delimiter = argc > 2 ? argv[2] : "{}\" ";
    FieldsHolder split{nullptr, 0};
    split.count = splitbystr(argv[1], &split.fields, delimiter, 0);
    if (split.count <= 0) return 1;
    return oxlinGuarded("oxlinCommandStrsplit", [&] {
        std::string list = fields_list(split.fields, split.count);
        int code = argc > 3 ? oxlinSetVar(interp, argv[3], list.c_str(), -1) : 0;
        text_result(interp, list.data(), list.size());
        return code;
    });
}
