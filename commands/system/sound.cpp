// play_wav, stop_wav and beep.
#include "commands/system/system.h"

#include <strings.h>

#include <cstdlib>

#include "incw/encodings.h"
#include "incw/numbers.h"
#include "incw/winsys.h"
#include "interp/guard.h"
#include "interp/interp.h"

namespace {

// The WAV image of the last play_wav -var, held while it may be playing:
// released when the sound is stopped or replaced.
char* g_image = nullptr;

// Frees whatever image was held before taking the new pointer; since free of nullptr does nothing,
// set_image(nullptr) just releases the current image.
void set_image(char* image) {
    free(g_image);
    g_image = image;
}

void set_bool(OxlinInterp* interp, bool value) { oxlinSetResult(interp, value ? "1" : "0", 1); }

int play_words(OxlinInterp* interp, int argc, char** argv) {
    bool loop = false;
    const char* var = nullptr;
    // Options are scanned from argv[1] on. -loop may stand anywhere, and -var takes the following
    // word only when one exists, so a trailing "-var" is ignored.
    for (int i = 1; i < argc; i++) {
        if (strcasecmp(argv[i], "-loop") == 0) loop = true;
        else if (strcasecmp(argv[i], "-var") == 0 && i + 1 < argc) var = argv[++i];
    }
    if (!var) {
        // Without -var, argv[1] goes to PlayWav as the sound to play, and any image held from an
        // earlier -var play is released after the call.
        int ok = PlayWav(argv[1], loop ? 1 : 0, 1);
        set_image(nullptr);
        set_bool(interp, ok != 0);
        return OXLIN_OK;
    }
    OxlinVar* v = oxlinGetVar(interp, var, -1);
    // Only an existing variable of type OXLIN_VAR_AUTO is accepted; a missing variable or one of
    // another type is an error.
    if (!v || v->type != OXLIN_VAR_AUTO) {
        oxlinReportError(interp, "%s: Invalid variable '%s'\r\n", argv[0], var);
        return OXLIN_ERROR;
    }
    char* image = nullptr;
    // A variable with no value decodes as the empty text. A count of zero or less means no usable
    // image, and whatever buffer the decoder allocated is freed.
    int n = DecodeString64(v->val ? v->val : "", &image);
    if (n <= 0) {
        free(image);
        oxlinReportError(interp, "%s: Invalid variable contents '%s'\r\n", argv[0], var);
        return OXLIN_ERROR;
    }
    int ok = PlayWavImage(image, (uint32_t)n, loop ? 1 : 0);
    // The image is kept whatever PlayWavImage answered, since the sound may play from it while the
    // script goes on; the previous image is freed only now, after the new sound was started.
    set_image(image);
    set_bool(interp, ok != 0);
    return OXLIN_OK;
}

// A word of beep: "-" or no word keeps the default, a negative value is 0.
uint32_t beep_value(int argc, char** argv, int i, uint32_t def) {
    // "-" alone, or a missing word, keeps def: "beep 1000 -" gives 1000 and 200.
    if (i >= argc || (argv[i][0] == '-' && argv[i][1] == 0)) return def;
    int32_t v = strtoint32(argv[i]);
    return v < 0 ? 0 : (uint32_t)v;
}

}  // namespace

int oxlinCommandPlayWav(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6401);
    if (argc < 2) return oxlinWrongArgs(interp, argc, argv);
    return oxlinGuarded(oxlinGuardMessage(OXLIN_GUARD_NEAR_LINE, interp, argv[0]),
                        [&] { return play_words(interp, argc, argv); });
}

int oxlinCommandStopWav(OxlinInterp* interp, int, char**, void*) {
    SourceLineGuard line(6402);
    // The sound is stopped before its image is freed, so nothing is still reading the buffer when
    // it goes.
    StopWav();
    set_image(nullptr);
    oxlinSetResult(interp, "1", 1);
    return OXLIN_OK;
}

int oxlinCommandBeep(OxlinInterp* interp, int argc, char** argv, void*) {
    SourceLineGuard line(6403);
    return oxlinGuarded(oxlinGuardMessage(OXLIN_GUARD_NEAR_LINE, interp, argv[0]), [&] {
        // Defaults are 700 and 200; a negative word becomes 0.
        Beep(beep_value(argc, argv, 1, 700), beep_value(argc, argv, 2, 200));
        oxlinSetResult(interp, "", 0);
        return OXLIN_OK;
    });
}
