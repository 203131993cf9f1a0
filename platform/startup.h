// What the process sets up once, at its start, before anything is written.
#pragma once

// A write past a file-size limit (ulimit -f) fails with its error like any
// other failed write, instead of ending the process with SIGXFSZ.
void platform_prepare_process();
