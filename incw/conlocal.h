// Shared by the files of the console layer only.
#pragma once
#include "incw/console.h"

// The standard handle 0, 1 or 2 (input, output, error): a token while the
// stream is open, else the invalid handle.
ConsoleHandle console_std_handle(int stream);
bool console_handle_valid(ConsoleHandle h);
// The kept output handle, or the standard output's when none is kept.
ConsoleHandle console_out_handle();
// A query on the console succeeds while the output handle is valid.
bool console_query_ok();
