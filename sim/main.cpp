// Program entry of the Kesmoor signal-box simulation.
#include <cstring>

#include "interp/interp.h"

int main(int, char**) {
    OxlinInterp interp;
    memset(&interp, 0, sizeof interp);
    oxlinInitInterp(&interp);
    return 0;
}
