// Array subscripts of variable references: $name(subscript).
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/search.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/tokenizer.h"
#include "interp/varaccess.h"

// Resolves $array(subscript) to a new heap copy of the item's value in *out, freed by the caller;
// 0 on success, 1 after an error has been reported.
int eval_resolve(OxlinInterp* interp, OxlinTokenizer* tok, const char* array, char** out) {
    *out = nullptr;
    if (!tok->has_subscript || tok->sub_len <= 0) {
        oxlinReportError(interp, "eval_resolve: Unknown error parsing array\r\n");
        return 1;
    }
    std::string sub(tok->sub_start, (size_t)tok->sub_len);
    size_t b = sub.find_first_not_of(" \t");
    size_t e = sub.find_last_not_of(" \t");
    // Spaces and tabs are trimmed at both ends, so " a b " gives "a b"; an all-blank subscript
    // becomes empty.
    sub = b == std::string::npos ? std::string() : sub.substr(b, e - b + 1);
    std::string cleaned;
    for (size_t i = 0; i < sub.size(); i++) {
        if (sub[i] == '\\' && i + 1 < sub.size() && sub[i + 1] == ' ') continue;
        cleaned += sub[i];
    }
    // The subscript is itself substituted, as the words of a command.
    int code = oxlinEval(interp, cleaned.c_str(), 1, 0);
    std::string key = code == 0 && interp->result ? interp->result : "";
    // A failed evaluation and an empty key are both reported as a subscript that cannot be parsed.
    if (code != 0 || key.empty()) {
        oxlinReportError(interp, "eval: Error parsing array subscript '%s'\r\n", sub.c_str());
        return 1;
    }
    const char* value = nullptr;
    if (!oxlinGetArrayItem(interp, array, key.c_str(), &value, 0)) {
        oxlinReportError(interp, "eval: No array item '%s(%s)' in current scope\r\n", array, key.c_str());
        return 1;
    }
    *out = strdup(value ? value : "");
    return 0;
}
