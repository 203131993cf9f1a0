// expand, pipe and cmdcount: scripts run in particular ways.
#include <cstring>
#include <string>
#include <vector>

#include "commands/lang/trapping.h"
#include "incw/format.h"
#include "incw/strings.h"
#include "interp/evaluator.h"
#include "interp/guard.h"
#include "interp/interp.h"
#include "interp/listtext.h"

namespace {

// The pieces of text between separator characters, empty pieces dropped.
std::vector<std::string> split_at(const std::string& text, const char* separators) {
    // Runs of separators make no empty pieces, so split_at("a,,b", ",") gives {"a", "b"}; an
    // embedded NUL also splits, since strchr finds the terminator of separators.
    std::vector<std::string> pieces;
    std::string piece;
    for (char c : text) {
        if (strchr(separators, c)) {
            if (!piece.empty()) pieces.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    if (!piece.empty()) pieces.push_back(piece);
    return pieces;
}

}  // namespace

// Evaluates argv[1] with "{*}" put in front of its text; words after argv[1] are ignored, and a
// null argv[1] evaluates "{*}" alone.
int oxlinCommandExpand(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5409);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    std::string text = "{*}";
    if (argv[1]) text += argv[1];
    return oxlinEval(interp, text.c_str());
}

int oxlinCommandPipe(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5410);
    // All words after the command are joined with single spaces and cut at every comma and space,
    // with no regard to braces or quotes. Each stage runs as its first word, then the current
    // result's list elements, then its own further words: with result "x y", the stage "cmd z"
    // evaluates "cmd x y z". The first stage takes whatever result was there before pipe ran.
    return oxlinGuarded(oxlinGuardMessage(OXLIN_GUARD_IN_EXPRESSION, interp, argv[0]), [&]() -> int {
        std::string all;
        for (int i = 1; i < argc; i++) {
            if (i > 1) all += ' ';
            if (argv[i]) all += argv[i];
        }
        for (const std::string& stage : split_at(all, ",")) {
            std::vector<std::string> words = split_at(stage, " ");
            if (words.empty()) continue;
            // The previous result comes in as its list elements, each one
            // literal word, so nothing it holds runs.
            std::string command = words[0];
            char** items = nullptr;
            int n = oxlinSplitList(interp->result ? interp->result : "", &items, 0, 0);
            for (int i = 0; i < n; i++) {
                command += ' ';
                oxlinAppendLiteralWord(command, items[i]);
            }
            // A negative count from the split is freed as zero items.
            strarrayfree(&items, n > 0 ? n : 0);
            for (size_t i = 1; i < words.size(); i++) command += ' ' + words[i];
            int code = oxlinEval(interp, command.c_str());
            // The first stage that does not return OK ends the pipe with its code, and the later
            // stages never run.
            if (code != OXLIN_OK) return code;
        }
        return OXLIN_OK;
    });
}

int oxlinCommandCmdcount(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(5411);
    char buf[32];
    // With no script the result is the current counter, printed as a long.
    if (argc < 2) {
        formatbuf(buf, sizeof buf, "%li", interp->command_counter);
        oxlinSetResult(interp, buf, -1);
        return OXLIN_OK;
    }
    // "-reset" in any word, the script position included, zeroes the counter and runs nothing.
    for (int i = 1; i < argc; i++) {
        if (argv[i] && strcmp(argv[i], "-reset") == 0) {
            interp->command_counter = 0;
            oxlinSetResult(interp, "0", -1);
            return OXLIN_OK;
        }
    }
    // The optional variable is emptied and the error variables reset before the script runs, so a
    // failure leaves only what this run wrote.
    const char* varname = argc > 2 && argv[2] ? argv[2] : nullptr;
    if (varname) oxlinSetVar(interp, varname, "", -1);
    oxlinSetVar(interp, "::errorInfo", "", -1);
    oxlinSetVar(interp, "::errorCode", "0", -1);
    oxlinSetVar(interp, "::errorLine", "0", -1);
    int32_t before = interp->command_counter;
    int code = oxlinEval(interp, argv[1] ? argv[1] : "");
    // The difference is taken modulo 2^32, so a counter that wraps still gives the small count:
    // from 4294967294 to 4294967299 the truncated values are 4294967294 and 3, giving 5.
    int32_t ran = (int32_t)((uint32_t)interp->command_counter - (uint32_t)before);
    // On failure the variable gets ::errorMsg when that exists, else "name: Exception (Code n)";
    // on success it gets the script's result.
    if (varname) {
        if (code != OXLIN_OK) {
            OxlinVar* msg = oxlinGetVar(interp, "::errorMsg", 0);
            if (msg) {
                std::string text = msg->val ? msg->val : "";
                oxlinSetVar(interp, varname, text.c_str(), -1);
            } else {
                std::string text = formatstr("%s: Exception (Code %i)", argv[0], code);
                oxlinSetVar(interp, varname, text.c_str(), -1);
            }
        } else {
            std::string text = interp->result ? interp->result : "";
            oxlinSetVar(interp, varname, text.c_str(), -1);
        }
    }
    // The result is the count and the code is OXLIN_OK whatever the script returned.
    formatbuf(buf, sizeof buf, "%i", (int)ran);
    oxlinSetResult(interp, buf, -1);
    return OXLIN_OK;
}
