// Writing dictionaries as dictionary texts.
#include "interp/dicttext.h"

#include <cstdlib>
#include <cstring>

#include "incw/hashtable.h"
#include "incw/strings.h"
#include "interp/interp.h"

void oxlinAppendDictItem(std::string& out, const char* text) {
    if (!text || !*text) out += "{}";
    else if (strpbrk(text, " \t")) out.append("{").append(text).append("}");
    else out += text;
}

void oxlinAppendDictPairs(std::string& out, hash_table* table) {
    char** keys = nullptr;
    char** values = nullptr;
    int32_t n = table->lists(&keys, &values);
    for (int32_t i = 0; i < n; i++) {
        if (!out.empty()) out += ' ';
        oxlinAppendDictItem(out, keys[i]);
        out += ' ';
        oxlinAppendDictItem(out, values[i]);
    }
    strarrayfree(&keys, n);
    strarrayfree(&values, n);
}

char* oxlinDictToList(OxlinInterp*, OxlinVar* var) {
    if (!var || var->type != OXLIN_VAR_DICT || !var->table) return nullptr;
    std::string text;
    oxlinAppendDictPairs(text, var->table);
    return strdup(text.c_str());
}
