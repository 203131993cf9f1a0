// The message box, as a text-mode box on the console (incw/textbox.h): the
// caption in the frame, the text wrapped to the window, a row of buttons.
//
// The type's low four bits choose the buttons, bits 8 to 11 the default
// button (first to fourth); the other bits (icons, modality, foreground) make
// no difference on a console. Keys: Tab, Right and Down move the focus to the
// next button, Shift+Tab, Left and Up to the one before; Enter and Space press
// the focused button; Y, N, A, R, I, T and C (either case) press Yes, No,
// Abort, Retry, Ignore, Try Again and Continue; Esc presses Cancel, or OK in a
// box with only OK, and is ignored in boxes without either. When the keyboard
// input has ended, a box that Esc cannot close answers 0, so nothing waits
// forever on a closed input.
#pragma once
#include <cstdint>

enum {
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNOCANCEL = 0x3,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_CANCELTRYCONTINUE = 0x6
};
enum { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7, IDTRYAGAIN = 10, IDCONTINUE = 11 };

// The number of the button pressed; 0 when the box could not be shown (a type
// that names no buttons, a window too small for the box).
int MessageBoxA(void* owner, const char* text, const char* caption, uint32_t type);
