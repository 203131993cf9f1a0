/*
 * Ignores SIGXFSZ process-wide, so writes past the size limit simply fail.
 */
#include "platform/startup.h"

#include <signal.h>

void platform_prepare_process() { signal(SIGXFSZ, SIG_IGN); }
