// Command tracing, the trace log and the single-step prompt.
#pragma once
#include <cstdint>

struct OxlinInterp;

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
