// The single-step prompt shown before each command while stepping: the
// watched variables, the command about to run and the keys that go on.
#include <cstring>

#include "incw/console.h"
#include "incw/stdout.h"
#include "interp/cmdtable.h"
#include "interp/interp.h"
#include "interp/options.h"
#include "interp/resultlend.h"
#include "interp/eval/trace.h"
#include "platform/keyboard.h"

// Prints each watched name that is set, with its value: a value of up to 38 bytes is shown whole,
// a longer one as its first 34 bytes and "...".
static void show_watches(OxlinInterp* interp) {
    for (int32_t i = 0; i < interp->watch_count; i++) {
        const char* name = interp->watch_names[i];
        if (!name) continue;
        SetTextAttr(224);
        out_puts("Watch:");
        SetTextAttr(7);
        out_putchar(' ');
        OxlinVar* v = oxlinGetVar(interp, name, -1);
        if (!v) {
            SetTextAttr(79);
            out_printf("'%s' is out of scope ", name);
        } else {
            const char* val = v->val ? v->val : "";
            SetTextAttr(62);
            out_printf("'%-.30s'->", name);
            if (strlen(val) <= 38) out_printf("'%-.38s'", val);
            else out_printf("'%-.34s'...", val);
        }
        SetTextAttr(7);
        out_puts("\r\n");
    }
}

// Runs the "vars" command's handler with the single word "vars" when that command is defined;
// otherwise nothing is shown.
static void run_vars(OxlinInterp* interp) {
    OxlinCmdCall call;
    if (!oxlinLookupCommand(interp, "vars", &call)) return;
    char* words[] = {(char*)"vars", nullptr};
    oxlinEndLend();
    call.handler(interp, 1, words, call.privdata);
}

// Redraws the prompt and reads one key until a key that goes on: n or space returns OXLIN_OK, t
// prints the stack and goes on, r ends stepping and goes on, and q, 3 (Ctrl-C) or 27 (Escape) end
// stepping and return OXLIN_STOP.
int oxlinStepPrompt(OxlinInterp* interp, const char* word) {
    for (;;) {
        if (interp->watching) show_watches(interp);
        SetTextAttr(224);
        out_printf("(%lu): Next ", (uint32_t)interp->command_counter);
        SetTextAttr(31);
        out_printf("[%s]", word);
        SetTextAttr(224);
        out_printf("  Info Next Trace Resume Vars Watch%s Quit ", interp->watching ? "(ON) " : "(OFF)");
        SetTextAttr(7);
        out_flush();
        int key = keyboard_getch();
        // Capital letters are folded to lower case, so 'Q' (81) becomes 'q' (113).
        if (key >= 'A' && key <= 'Z') key += 32;
        // Erases the prompt line so that any output of the chosen key starts on a clean line.
        out_putchar('\r');
        ClearToEol(0);
        out_putchar('\r');
        switch (key) {
        case 'n':
        case ' ':
            return OXLIN_OK;
        case 't':
            oxlinReportError(interp, "stack:\r\n");
            return OXLIN_OK;
        case 'i':
            oxlinReportError(interp, "stack:\r\n");
            // Unlike t, i prints the stack and then asks again.
            break;
        case 'r':
            _single_step = 0;
            return OXLIN_OK;
        case 'v':
            run_vars(interp);
            break;
        case 'w':
            interp->watching = interp->watching ? 0 : 1;
            break;
        case 3:
        case 27:
        case 'q':
            _single_step = 0;
            return OXLIN_STOP;
        // Any other key redraws the prompt.
        default:
            break;
        }
    }
}
