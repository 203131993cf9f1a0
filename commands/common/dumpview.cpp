// oxlinDumpView: script lines in the pager, the command words and the
// script's own procedure names coloured.
#include <algorithm>
#include <string>
#include <vector>

#include "commands/common/dump.h"
#include "incw/pager.h"
#include "interp/interp.h"

// The pager's header attribute for a listing.
static const int k_listing_attr = 64;

// "#name" for every name that follows "proc" or "sub" and a blank or tab,
// anywhere in the text; a name needs a blank after it.
static void add_procedure_names(const std::string& text, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < text.size()) {
        size_t word = text.compare(i, 4, "proc") == 0 ? 4 : text.compare(i, 3, "sub") == 0 ? 3 : 0;
        if (word == 0 || i + word >= text.size() || (text[i + word] != ' ' && text[i + word] != '\t')) {
            i++;
            continue;
        }
        size_t start = i + word + 1;
        size_t end = text.find(' ', start);
        if (end == std::string::npos) return;
        words.push_back("#" + text.substr(start, end - start));
        i = end + 1;
    }
}

int oxlinDumpView(OxlinInterp* interp, const char* const* lines, int count, int16_t trailer, int16_t paging) {
    if (interp->command_count <= 0)
        return PageLines(lines, count, k_listing_attr, 15, 0, trailer, paging, 0, nullptr, 0);
    std::vector<std::string> words;
    for (int32_t i = 0; i < interp->command_count; i++)
        if (interp->commands[i].name) words.emplace_back(interp->commands[i].name);
    std::string joined;
    for (int i = 0; i < count; i++)
        if (lines[i]) joined += lines[i];
    add_procedure_names(joined, words);
    std::stable_sort(words.begin(), words.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    std::vector<const char*> keywords;
    keywords.reserve(words.size());
    for (const std::string& w : words) keywords.push_back(w.c_str());
    return PageLines(lines, count, k_listing_attr, 15, 0, trailer, paging, 0, keywords.data(),
                     (int)keywords.size());
}
