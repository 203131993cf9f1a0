// Key paths into dictionary texts, for dict set with several keys.
#include <string>
#include <vector>

#include "commands/data/dictcmd.h"
#include "interp/dicttext.h"

std::string oxlinDictNestedText(char** keys, int32_t count, const char* value) {
    std::string out;
    for (int32_t i = 0; i < count; i++) {
        // Each key after the first opens one brace, so count keys leave count minus one braces for
        // the closing step; a count of zero gives the value text alone.
        if (i > 0) out += '{';
        oxlinAppendDictItem(out, keys[i]);
        out += ' ';
    }
    oxlinAppendDictItem(out, value);
    if (count > 1) out.append((size_t)(count - 1), '}');
    return out;
}

int oxlinDictSetPath(const char* text, char** keys, int32_t count, const char* value, std::string& out) {
    std::vector<std::string> elems = dict_elements(text);
    if (elems.size() % 2 != 0) return 0;
    size_t at = elems.size();
    for (size_t i = 0; i < elems.size(); i += 2) {
        // Only even positions are keys, so a value equal to the key word is never matched.
        if (elems[i] == keys[0]) {
            at = i;
            break;
        }
    }
    if (at == elems.size()) {
        elems.emplace_back(keys[0]);
        // A missing key is added at the end; with further keys its value is their nested text.
        elems.push_back(count > 1 ? oxlinDictNestedText(keys + 1, count - 1, value) : value);
    } else if (count > 1) {
        std::string inner;
        // A failure at any deeper level fails the whole path.
        if (!oxlinDictSetPath(elems[at + 1].c_str(), keys + 1, count - 1, value, inner)) return 0;
        elems[at + 1].swap(inner);
    } else {
        elems[at + 1] = value;
    }
    // Every level is written again from its elements, even when only a deeper value changed.
    out.clear();
    for (size_t i = 0; i < elems.size(); i++) {
        if (i > 0) out += ' ';
        oxlinAppendDictItem(out, elems[i].c_str());
    }
    return 1;
}
