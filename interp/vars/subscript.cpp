// Array subscripts of variable references: $name(subscript).
#include <cstdlib>
#include <cstring>
#include <string>

#include "incw/search.h"
#include "interp/eval/evalcore.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/text/tokenizer.h"
#include "interp/varaccess.h"

namespace {

inline bool key_name_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The common subscript "$name": the key is the variable's value, as the
// substitution of the subscript gives it (and leaves as the result). False,
// with nothing done, for any other subscript, or when the variable is
// missing, not a plain one or empty: the full road handles those.
bool plain_reference(OxlinInterp* interp, const OxlinTokenizer* tok, const char** key) {
    const char* s = tok->sub_start;
    int32_t n = tok->sub_len;
    if (n < 2 || n > 64 || s[0] != '$') return false;
    char name[65];
    for (int32_t i = 1; i < n; i++) {
        if (!key_name_char(s[i])) return false;
        name[i - 1] = s[i];
    }
    name[n - 1] = 0;
    OxlinVar* v = oxlinGetVar(interp, name, -1);
    if (!v || v->type == OXLIN_VAR_FIELD || v->type == OXLIN_VAR_DICT || !v->val || !*v->val) return false;
    interp->result_kind = 0;
    oxlinSetShortResult(interp, v->val, (uint32_t)oxlinValueLength(v));
    *key = interp->result;
    return true;
}

}  // namespace

int oxlinResolveElement(OxlinInterp* interp, OxlinTokenizer* tok, const char* array, std::string& value) {
    const char* key = nullptr;
    if (tok->has_subscript && plain_reference(interp, tok, &key)) {
        const char* found = nullptr;
        if (!oxlinGetArrayItem(interp, array, key, &found, 0)) {
            std::string k(key);
            oxlinReportError(interp, "eval: No array item '%s(%s)' in current scope\r\n", array, k.c_str());
            return 1;
        }
        // Appending to the emptied text is the short road of the string's copy.
        value.clear();
        value.append(found ? found : "");
        return 0;
    }
    char* copy = nullptr;
    int code = eval_resolve(interp, tok, array, &copy);
    if (code == 0) value.assign(copy ? copy : "");
    free(copy);
    return code;
}

int eval_resolve(OxlinInterp* interp, OxlinTokenizer* tok, const char* array, char** out) {
    *out = nullptr;
    if (!tok->has_subscript || tok->sub_len <= 0) {
        oxlinReportError(interp, "eval_resolve: Unknown error parsing array\r\n");
        return 1;
    }
    std::string sub(tok->sub_start, (size_t)tok->sub_len);
    size_t b = sub.find_first_not_of(" \t");
    size_t e = sub.find_last_not_of(" \t");
    sub = b == std::string::npos ? std::string() : sub.substr(b, e - b + 1);
    std::string cleaned;
    for (size_t i = 0; i < sub.size(); i++) {
        if (sub[i] == '\\' && i + 1 < sub.size() && sub[i + 1] == ' ') continue;
        cleaned += sub[i];
    }
    // The subscript is itself substituted, as the words of a command.
    int code = oxlinEval(interp, cleaned.c_str(), 1, 0);
    std::string key = code == 0 && interp->result ? interp->result : "";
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
