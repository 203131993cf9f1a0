// The switch command: its options and words; the arms and their matching
// are interp/switcharms.h's.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "commands/lang/flow.h"
#include "interp/directrun.h"
#include "interp/interp.h"
#include "interp/script.h"
#include "interp/switcharms.h"

int oxlinSplitSwitchBody(const char* text, char*** holder, int keepempty) {
    if (!holder || *holder || !text || !*text) return 0;
    std::vector<std::string> words;
    std::vector<int32_t> starts;
    oxlinSplitSwitchText(text, strlen(text), keepempty, words, starts);
    if (words.empty()) return 0;
    char** out = (char**)calloc(words.size(), sizeof(char*));
    if (!out) return 0;
    for (size_t i = 0; i < words.size(); i++)
        out[i] = words[i].empty() ? nullptr : strdup(words[i].c_str());
    *holder = out;
    return (int)words.size();
}

// Its long braced words may be the running script's own text (interp/script.h).
static const bool switch_takes_text = (oxlinMarkTakesText(oxlinCommandSwitch), true);
static const bool switch_is_builtin = (oxlinMarkBuiltin(oxlinCommandSwitch, OXLIN_BUILTIN_SWITCH), true);

int oxlinCommandSwitch(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    OxlinSwitchMode mode;
    // The words that are no options: a command of a few words keeps them here.
    const char* few[16];
    std::vector<const char*> many;
    if (argc > 16) many.resize((size_t)argc);
    const char** counted = argc > 16 ? many.data() : few;
    size_t count = 0;
    for (int i = 1; i < argc; i++) {
        const char* w = argv[i];
        if (w[0] != '-' || !oxlinSwitchOption(w, mode)) counted[count++] = w;
    }

    std::unique_ptr<OxlinSwitchBody> owned;
    const OxlinSwitchBody* split = nullptr;  // the body form's words, or NULL for the command's
    const char* const* pairs;                // the pattern and body words
    size_t pair_words;                       // and their count
    if (count <= 2) {
        if (count < 2) {
            oxlinSetResult(interp, "", 0);
            oxlinReportError(interp, "switch: Invalid argument count\r\n");
            return OXLIN_ERROR;
        }
        split = oxlinSwitchBodyOf(interp, counted[1], owned);
        pairs = split->texts.data();
        pair_words = split->texts.size();
    } else {
        if (count % 2 == 0) return oxlinWrongArgs(interp, argc, argv);
        pairs = counted + 1;
        pair_words = count - 1;
    }
    const char* value = counted[0];
    oxlinSetVar(interp, "this", value, -1);
    return oxlinRunSwitchArms(interp, argv[0], mode, value, strlen(value), pairs, pair_words, split);
}
