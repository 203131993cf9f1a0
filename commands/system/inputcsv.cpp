// input_csv: a file of comma-separated values as one CSV list text (into the
// result or a variable), or as an array of one list text per line.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "commands/system/csvlist.h"
#include "commands/system/pathwords.h"
#include "commands/system/system.h"
#include "incw/filefind.h"
#include "incw/fileopen.h"
#include "incw/files.h"
#include "incw/format.h"
#include "incw/strings.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/numread.h"
#include "interp/varaccess.h"

namespace {

constexpr int32_t MAX_RETRIES = 200;
constexpr uint32_t RETRY_PAUSE_MS = 1000;

// What one input_csv was asked for.
struct CsvRequest {
    const char* word;   // the command word, for the messages
    const char* path;   // the file
    const char* var;    // the variable that receives the list, or NULL
    const char* array;  // array mode: the array of one list per line, or NULL
    bool crlf;          // each list text ends in a CR LF
    bool by_list;       // array mode: keyed by the list text, the line's index as value
    int32_t maximum;    // fields per list; 0 for all
    int32_t retries;    // attempts at opening the file; 0 for one
};

int failed_read(OxlinInterp* interp, const CsvRequest& req) {
    oxlinReportError(interp, "%s: Failed to read file '%s'\r\n", req.word, req.path);
    return OXLIN_ERROR;
}

// The value of an option word that takes one, clipped to 0..limit.
int32_t option_count(const char* word, int32_t limit) {
    int32_t n = oxlinLeadingInteger(word);
    if (n < 0) return 0;
    return n > limit ? limit : n;
}

void read_csv_options(int argc, char** argv, CsvRequest* req) {
    if (argc > 2 && strcmp(argv[2], "-") != 0) req->var = argv[2];
    // The variable's word is read as an option too; the options that take a
    // word count only when one follows them.
    for (int i = 2; i < argc; i++) {
        bool more = i + 1 < argc;
        if (strcmp(argv[i], "-crlf") == 0) req->crlf = true;
        else if (strcmp(argv[i], "-r") == 0) req->by_list = true;
        else if (strcmp(argv[i], "-max") == 0 && more) req->maximum = option_count(argv[++i], INT32_MAX);
        else if (strcmp(argv[i], "-array") == 0 && more) req->array = argv[++i];
        else if (strcmp(argv[i], "-retries") == 0 && more) req->retries = option_count(argv[++i], MAX_RETRIES);
    }
}

// One element per line that holds a field, keyed by the line's index (or by
// its list text with -r).
int read_array(OxlinInterp* interp, const CsvRequest& req) {
    char** lines = nullptr;
    int32_t status = 0;
    int32_t count = readlines(req.path, &lines, &status, "rb", nullptr, 0, req.retries);
    if (count == 0) return failed_read(interp, req);
    int code = OXLIN_OK;
    for (int32_t i = 0; i < count && code == OXLIN_OK; i++) {
        char* list = nullptr;
        if (CsvToList(lines[i], &list, req.maximum, req.crlf) > 0) {
            std::string index = formatstr("%li", i);
            const char* text = list ? list : "";
            const char* key = req.by_list ? text : index.c_str();
            const char* value = req.by_list ? index.c_str() : text;
            if (oxlinSetArrayItem(interp, req.array, key, value, 0, 0, 0) != 0) {
                oxlinReportError(interp, "%s: Failed to set array %s(%s)=%s\r\n", req.word, req.array,
                                 index.c_str(), text);
                code = OXLIN_ERROR;
            }
        }
        strfree(&list);
    }
    strarrayfree(&lines, count);
    return code;
}

// The whole file as one list text.
int read_list(OxlinInterp* interp, const CsvRequest& req, int32_t size) {
    FILE* f = openretrying(req.path, "rb", req.retries < 1 ? 1 : req.retries, RETRY_PAUSE_MS);
    if (!f) return failed_read(interp, req);
    char* text = (char*)calloc((size_t)size + 1, 1);
    size_t got = text ? fread(text, 1, (size_t)size, f) : 0;
    fclose(f);
    if (got != (size_t)size) {
        free(text);
        return failed_read(interp, req);
    }
    char* list = nullptr;
    int32_t fields = CsvToList(text, &list, req.maximum, req.crlf);
    free(text);
    int code = OXLIN_OK;
    if (!list || fields == 0) {
        oxlinSetResult(interp, "", 0);
    } else if (!req.var) {
        oxlinSetResult(interp, list, 0);
    } else if (oxlinSetVar(interp, req.var, list, -1) != 0) {
        code = OXLIN_ERROR;
    } else {
        oxlinSetResult(interp, formatstr("%li", fields).c_str(), 0);
    }
    strfree(&list);
    return code;
}

int input_csv(OxlinInterp* interp, int argc, char** argv) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    CsvRequest req{argv[0], argv[1], nullptr, nullptr, false, false, 0, 0};
    read_csv_options(argc, argv, &req);
    oxlinUnescapePath(argv[1]);
    // A missing or empty file answers empty; a folder, or a file that cannot
    // be read, is reported.
    if (!fileexists(req.path) || haswildcards(req.path + lastslash(req.path) + 1))
        return oxlinSetTextResult(interp, "");
    if (direxists(req.path)) return failed_read(interp, req);
    int32_t size = filesize32(req.path);
    if (size == 0) return oxlinSetTextResult(interp, "");
    if (req.array) return read_array(interp, req);
    return read_list(interp, req, size);
}

}  // namespace

int oxlinCommandInputCsv(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6255);
    return oxlinGuarded("oxlinCommandInputCsv", [&] { return input_csv(interp, argc, argv); });
}
