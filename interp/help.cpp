// The help command. The help file reader comes with the command line; until
// then a topic shows nothing.
#include "interp/help.h"

int oxlinCommandHelp(OxlinInterp*, int, char**, void*) { return 0; }
