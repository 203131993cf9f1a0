// sub, gosub, call, K, goto and goto_block: procedures called in particular
// ways and labelled jumps.
#include <strings.h>

#include <cstring>
#include <string>
#include <vector>

#include "commands/lang/trapping.h"
#include "incw/strings.h"
#include "interp/cmdtable.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/listtext.h"
#include "interp/procs.h"
#include "interp/subst.h"

// Defines a procedure by calling the proc command's handler with the words sub, name, an empty
// argument list and argv[2] as body; words after that are ignored and any non-OK code from proc
// becomes OXLIN_ERROR.
int oxlinCommandSub(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5405);
    if (argc < 3) return oxlinWrongArgs(interp, argc, argv);
    if (!argv[1] || !*argv[1]) {
        oxlinReportError(interp, "sub: Name may not be empty\r\n");
        return OXLIN_ERROR;
    }
    OxlinCmdCall proc;
    if (!oxlinLookupCommand(interp, "proc", &proc) || !proc.handler) {
        oxlinReportError(interp, "sub: No proc command to define '%s'\r\n", argv[1]);
        return OXLIN_ERROR;
    }
    std::vector<std::string> words{"sub", argv[1], "", argv[2] ? argv[2] : ""};
    return oxlinCallWords(interp, proc, words) != OXLIN_OK ? OXLIN_ERROR : OXLIN_OK;
}

// Only a procedure run by oxlinInvokeProc is accepted, and it is called with no arguments; its
// OXLIN_RETURN becomes OXLIN_OK and every other code passes through.
int oxlinCommandGosub(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5406);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    const char* name = argv[1] ? argv[1] : "";
    OxlinCmdCall c;
    if (!oxlinLookupCommand(interp, name, &c) || !c.is_proc || c.handler != oxlinInvokeProc) {
        oxlinReportError(interp, "%s: '%s' is not a valid proc\r\n", argv[0], name);
        return OXLIN_ERROR;
    }
    std::vector<std::string> words{name};
    int code = oxlinCallWords(interp, c, words);
    return code == OXLIN_RETURN ? OXLIN_OK : code;
}

int oxlinCommandCall(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5407);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    OxlinCmdCall c;
    // A procedure gets every word from argv[1] on unchanged, and any code but OXLIN_ERROR becomes
    // OXLIN_OK.
    if (argv[1] && oxlinLookupCommand(interp, argv[1], &c) && c.is_proc &&
        c.handler == oxlinInvokeProc) {
        std::vector<std::string> words;
        for (int i = 1; i < argc; i++) words.push_back(argv[i] ? argv[i] : "");
        return oxlinCallWords(interp, c, words) == OXLIN_ERROR ? OXLIN_ERROR : OXLIN_OK;
    }
    // The name as written, then each further word as one literal word.
    std::string text = argv[1] ? argv[1] : "";
    for (int i = 2; i < argc; i++) {
        text += ' ';
        oxlinAppendLiteralWord(text, argv[i]);
    }
    // The text can only be empty when argv[1] is empty and there are no further words.
    if (text.empty()) {
        oxlinReportError(interp, "call: Error calling command\r\n");
        return OXLIN_ERROR;
    }
    return oxlinEval(interp, text.c_str());
}

int oxlinCommandK(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    oxlinSetResult(interp, argv[1] ? argv[1] : "", -1);
    return OXLIN_OK;
}

// The target label goes out as the result with OXLIN_GOTO; goto_block reads it from the result.
int oxlinCommandGoto(OxlinInterp* interp, int argc, char** argv, void*) {
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    oxlinSetResult(interp, argv[1] ? argv[1] : "", -1);
    return OXLIN_GOTO;
}

namespace {

// One label and body pair from goto_block's list.
struct Block {
    std::string label;
    std::string body;
};

// Index of the first block whose label matches, or -1.
int find_label(const std::vector<Block>& blocks, const char* target, bool nocase) {
    for (size_t i = 0; i < blocks.size(); i++) {
        const char* l = blocks[i].label.c_str();
        if (nocase ? strcasecmp(l, target) == 0 : strcmp(l, target) == 0) return (int)i;
    }
    return -1;
}

int label_not_found(OxlinInterp* interp, const char* target) {
    oxlinReportError(interp, "goto: label '%s' not found\r\n", target);
    return OXLIN_ERROR;
}

// The bounds of one run: a gosub made while this many returns are pending,
// and a jump made after this many jumps in a row without a block run, fail
// with the command's invalid-argument message. A loop that runs a block each
// time is the script's own.
constexpr size_t RETURN_STACK_SIZE = 1000;
constexpr int JUMPS_IN_A_ROW = 1000;

int invalid_argument(OxlinInterp* interp, const char* word) {
    oxlinReportError(interp, "%s: Invalid argument\r\n", word);
    return OXLIN_ERROR;
}

}  // namespace

int oxlinCommandGotoBlock(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5408);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    std::vector<Block> blocks;
    {
        char** items = nullptr;
        int n = oxlinSplitList(argv[1] ? argv[1] : "", &items, 0, 0);
        // The list must hold whole label and body pairs: "a {x}" is one block, while "a" or "a {x}
        // b" fails.
        if (n < 2 || n % 2 != 0) {
            strarrayfree(&items, n > 0 ? n : 0);
            return invalid_argument(interp, argv[0]);
        }
        for (int i = 0; i < n; i += 2) {
            Block b;
            const char* label = items[i] ? items[i] : "";
            int failed = 0;
            // A non-empty label is substituted first; if substitution fails the raw label is kept,
            // and with no text and no failure the label is empty.
            char* subst = *label ? oxlinSubstCode(interp, label, 1, 0, 0, &failed) : nullptr;
            b.label = subst ? subst : failed ? label : "";
            free(subst);
            b.body = items[i + 1] ? items[i + 1] : "";
            blocks.push_back(std::move(b));
        }
        strarrayfree(&items, n);
    }

    std::vector<int> returns;
    bool in_sub = false;
    int code = OXLIN_OK;
    OxlinCmdCall eval{oxlinCommandEval, nullptr, 0};
    int at = 0;
    int jumps = 0;  // jump pairs taken since a block last ran
    while (at < (int)blocks.size()) {
        Block& b = blocks[at];
        // A pair labelled exactly "goto" or "gosub" is a jump whose body names the target, matched
        // case-sensitively, while a target given through OXLIN_GOTO from a body matches
        // case-blind.
        if (b.label == "goto" || b.label == "gosub") {
            int to = find_label(blocks, b.body.c_str(), false);
            if (to < 0) return label_not_found(interp, b.body.c_str());
            // Two pairs that jump to each other run no block, so the 1001st jump in a row fails.
            if (++jumps > JUMPS_IN_A_ROW) return invalid_argument(interp, argv[0]);
            if (b.label == "gosub") {
                if (returns.size() >= RETURN_STACK_SIZE) return invalid_argument(interp, argv[0]);
                // The index of the gosub pair is saved; the subroutine returns to the block after
                // it.
                returns.push_back(at);
                in_sub = true;
            } else {
                in_sub = false;
            }
            at = to;
            continue;
        }
        jumps = 0;
        if (b.body.empty()) {
            oxlinSetResult(interp, "", 0);
            code = OXLIN_OK;
        } else {
            // The label of the running block is stored in "this"; an unlabelled block leaves
            // "this" as it was.
            if (!b.label.empty()) oxlinSetVar(interp, "this", b.label.c_str(), -1);
            std::vector<std::string> words{"eval", b.body};
            // The body runs through the eval command's handler with the words eval and body.
            code = oxlinCallWords(interp, eval, words);
        }
        switch (code) {
        case OXLIN_GOTO: {
            std::string target = interp->result ? interp->result : "";
            if (target.empty()) continue;  // the same block again
            int to = find_label(blocks, target.c_str(), true);
            if (to < 0) return label_not_found(interp, target.c_str());
            at = to;
            continue;
        }
        // break ends goto_block with OXLIN_OK.
        case OXLIN_BREAK:
            return OXLIN_OK;
        case OXLIN_ERROR:
        case OXLIN_EXIT:
        case OXLIN_STOP:
            return code;
        case OXLIN_RETURN:
            // Outside a subroutine return ends goto_block with OXLIN_OK; inside one it comes back
            // after the gosub.
            if (!in_sub) return OXLIN_OK;
            break;
        default:
            // Any other code moves on to the next block in order; in a subroutine it returns after
            // that one block. With blocks [gosub s][x][s], index 0 jumps to 2, s runs, and the run
            // goes on at 1.
            if (!in_sub) {
                at++;
                continue;
            }
            break;
        }
        // Back from a subroutine: on after the gosub pair.
        in_sub = false;
        if (!returns.empty()) {
            at = returns.back() + 1;
            returns.pop_back();
        } else {
            at++;
        }
    }
    // Running past the last block gives the code of the last block run, or OXLIN_OK if none ran.
    return code;
}
