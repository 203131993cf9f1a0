// Streams named by handles: the process-wide table of open streams that the
// stream commands open, read, position, flush and close (their handlers are
// in commands/system/system.h).
//
// A handle is the decimal text of a positive number; 0 never names a stream.
// Each entry holds the run-time stream and nothing else; it stays open until
// close or the end of the process. The words "stdin", "stdout" and "stderr"
// (any case) name the standard streams where a command accepts them.
#pragma once
#include <cstdint>
#include <cstdio>

// The table. A new handle is never one that names an open stream.
int32_t oxlinStreamAdd(FILE* stream);   // the new handle, or 0 when none can be had
FILE* oxlinStreamFind(int32_t handle);  // NULL for 0 or a handle that names nothing
int oxlinStreamRemove(int32_t handle);  // 1 when the entry was there (the stream is not closed)
int32_t oxlinStreamCount();
// Flushes every open stream and standard output; 1 when all flushes succeeded.
int oxlinStreamFlushAll();

// A handle word read as the commands read it: the leading signed 32-bit number.
int32_t oxlinStreamHandle(const char* word);
// The standard stream a word names ("stdin", "stdout", "stderr", any case), or NULL.
FILE* oxlinStandardStream(const char* word);
