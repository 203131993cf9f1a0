// Reading script files for source, load and run.
#include "interp/session/scriptfile.h"

#include <strings.h>

#include <cstring>

#include "incw/files.h"
#include "interp/cmdtable.h"
#include "interp/listtext.h"

// Any text the record held before is freed first, so a reused record never leaks and a failed read
// leaves it empty.
bool oxlinReadScriptFile(const char* path, ScriptFile* file) {
    free(file->release());
    if (!path || !fileexists(path)) return false;
    int32_t n = readfilebuf(path, &file->text, 0, "rb", 0);
    // A zero count from a file whose size is not zero means the read failed, not that the file is
    // empty, so the buffer is dropped.
    if (n < 0 || (n == 0 && filesize64(path) != 0)) {
        free(file->release());
        return false;
    }
    // An empty file may leave no buffer; a one-byte zeroed one keeps text non-null, so callers can
    // test *text.
    if (!file->text) file->text = (char*)calloc(1, 1);
    file->length = n;
    return file->text != nullptr;
}

bool oxlinIsEncryptedName(const char* path) {
    size_t n = path ? strlen(path) : 0;
    return n >= 4 && strcasecmp(path + n - 4, ".oxs") == 0;
}

int oxlinRunCommandWords(OxlinInterp* interp, std::vector<std::string> words) {
    OxlinCmdCall call;
    if (words.empty() || !oxlinLookupCommand(interp, words[0].c_str(), &call)) return 1;
    return oxlinCallWords(interp, call, words);
}

std::vector<std::string> oxlinEscapedWords(const std::vector<std::string>& words) {
    std::vector<std::string> out;
    for (const std::string& w : words) {
        // The escaped copy is taken into the word and then freed; a null result gives an empty
        // word.
        char* e = EscapeString(w.c_str());
        out.push_back(e ? e : "");
        free(e);
    }
    return out;
}
