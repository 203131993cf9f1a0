// Core only: command tracing, the trace log and the single-step prompt.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct OxlinInterp;

// The words as the trace, the trace log and the call trace show them: a
// password stands as "******", both the word after a "-password" word (in
// any case) and the text after "-password" inside a word (a script handed to
// catch or eval).
struct OxlinTraceWords {
    std::vector<std::string> text;  // the masked copies of the words
    std::vector<char*> argv;        // pointers to them, ended by NULL
};
void oxlinTraceWords(int argc, char** argv, OxlinTraceWords* out);

bool oxlinIsTraced(OxlinInterp* interp, const char* word);
void oxlinTraceBefore(OxlinInterp* interp, int argc, char** argv, int32_t counter);
void oxlinTraceAfter(OxlinInterp* interp, const char* word, int32_t counter);

// Appends one quoted, comma-separated line to the trace log.
void oxlinTraceLog(const char* filename, char** items, int count);

// The trace log's file name, "trace.log" unless changed.
extern char _trace_log_name[];

// Asks before a command runs while single-stepping; answers 6 (stop) when the
// user quits, else 0.
int oxlinStepPrompt(OxlinInterp* interp, const char* word);
