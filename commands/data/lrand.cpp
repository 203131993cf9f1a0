// lrand: one element of a list drawn at random, in no-repeat mode never at
// the position drawn last (by any list).
#include <cstring>

#include "commands/common/listitems.h"
#include "commands/data/lists.h"
#include "incw/random.h"
#include "interp/interp.h"
#include "interp/listtext.h"

int32_t _lrand_last_index = -1;

// How often a no-repeat draw is made at most before the last draw is taken.
static const int32_t max_draws = 10000000;

int oxlinCommandLRand(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(41146);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    bool norepeat = false;
    for (int i = 2; i < argc; i++) {
        if (strcmp(argv[i], "-norepeat") != 0) return oxlinWrongArgs(interp, argc, argv);
        norepeat = true;
    }
    ListItems list;
    list.count = oxlinParseList(argv[1], &list.items, nullptr, 0, 1);
    // An empty list draws from -1 to 0 (the bounds swapped) all the same.
    int32_t index = mtrange(0, list.count - 1);
    if (norepeat) {
        for (int32_t draws = 1; index == _lrand_last_index && draws < max_draws; draws++)
            index = mtrange(0, list.count - 1);
        if (index != _lrand_last_index) _lrand_last_index = index;
    }
    oxlinSetResult(interp, index >= 0 && index < list.count ? list.at(index) : "", 0);
    return OXLIN_OK;
}
