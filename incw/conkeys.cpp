// Waiting for a key.
#include "incw/console.h"
#include "incw/stdout.h"
#include "platform/clock.h"
#include "platform/keyboard.h"

// Drains pending keys first, so only a key pressed after the prompt counts, then polls every 50
// ms. Console output is used when the console is open, standard output otherwise, each with its
// own newline. Answers the key's code.
int WaitForKey(const char* prompt, int newline) {
    while (keyboard_hit()) keyboard_getch();
    if (prompt && *prompt) {
        if (console_state.open)
            ConsolePrintf("%s", prompt);
        else
            out_printf("%s", prompt);
    }
    while (!keyboard_hit()) clock_sleep(50);
    if (newline) {
        if (console_state.open)
            ConsolePrintf("\r\n");
        else
            out_printf("\n");
    }
    return keyboard_getch();
}

int WaitForKeyNl(const char* prompt) { return WaitForKey(prompt, 1); }
