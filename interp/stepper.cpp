// The single-step prompt shown before each command while stepping.
#include "interp/interp.h"
#include "interp/trace.h"

// Stepping needs the keyboard; until it is wired every command runs.
int oxlinStepPrompt(OxlinInterp*, const char*) { return OXLIN_OK; }
