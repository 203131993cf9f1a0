// slice text ?stop ...?: cuts every line of a text into fields at fixed
// columns and gives all fields as one list.
#include <string>
#include <vector>

#include "commands/lang/textcmds.h"
#include "commands/lang/textutil.h"
#include "interp/guard.h"
#include "interp/interp.h"

namespace {

// Writes a field and one blank: "{}" when empty, braced when it holds a
// blank or a tab after its trailing blanks are gone.
void write_field(std::string& out, std::string& field) {
    size_t end = field.size();
    while (end > 0 && field[end - 1] == ' ') end--;
    field.resize(end);
    if (field.empty()) {
        out += "{}";
    } else if (field.find_first_of(" \t") != std::string::npos) {
        out += '{';
        out += field;
        out += '}';
    } else {
        out += field;
    }
    out += ' ';
    field.clear();
}

int slice_text(OxlinInterp* interp, int argc, char** argv) {
    std::vector<int32_t> stops;
    for (int i = 2; i < argc; i++) {
        int32_t stop = text_leadint(argv[i]);
        if (!stops.empty() && stop < stops.back()) {
            oxlinReportError(interp, "%s: stop value %li out of sequence\r\n", argv[0], stop);
            return 1;
        }
        stops.push_back(stop);
    }
    const char* text = argv[1];
    if (stops.empty()) {
        text_result(interp, text);
        return 0;
    }
    std::string out, field;
    size_t next = 0;     // the stop that applies next on this line
    int32_t column = 0;  // of the character just read, from 1
    for (const char* p = text; *p; p++) {
        char c = *p;
        if (c == '\n') {
            if (!field.empty()) write_field(out, field);
            next = 0;
            column = 0;
            continue;
        }
        column++;
        if (c != '\r' && !(field.empty() && (c == ' ' || c == '\t'))) field += c;
        while (next < stops.size() && column == stops[next]) {
            write_field(out, field);
            next++;
        }
    }
    if (!field.empty() && next < stops.size()) write_field(out, field);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    text_result(interp, out.data(), out.size());
    return 0;
}

}  // namespace

int oxlinCommandSlice(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(51073);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded(oxlinGuardNote(argv[0], "Unhandled exception"), [&] { return slice_text(interp, argc, argv); });
}
