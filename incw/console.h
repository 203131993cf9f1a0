// The console layer: the library's one way to the text console. It keeps the
// console handles, turns colour names into text attributes, clears the screen,
// moves the cursor, writes text with the console's own write, shows, hides,
// moves and sizes the console window, reads the screen's characters and
// attributes back, writes attributes, scrolls a rectangle and waits for a key.
//
// Text attributes: foreground colour in the low four bits, background in the
// next four (blue 1, green 2, red 4, bright 8). The reset attribute is 7.
// Positions that routines take and give are 1-based columns and rows.
#pragma once
#include <cstdint>

typedef void* ConsoleHandle;
inline ConsoleHandle const k_console_invalid_handle = (ConsoleHandle)(intptr_t)-1;

struct ConsoleState {
    int16_t open;       // 1 once OpenConsole fetched a valid output handle
    int16_t allocated;  // 1 when the program allocated the console itself
    ConsoleHandle input, output, error;
    void* window;
    uint32_t saved_cursor_size;   // starts at 20
    uint32_t saved_window_style;  // starts at 0
};
extern ConsoleState console_state;

// A snapshot of the console, filled by GetTextInfo.
struct TextInfo {
    uint8_t left, top, right, bottom;  // the window in buffer cells, 0-based
    uint8_t attribute;
    uint8_t normal_attribute;  // always 0
    uint8_t mode;              // always 255
    uint8_t height, width;     // window rows and columns
    uint8_t curx, cury;        // the cursor, 1-based
};

// Colours
int ColourFromName(const char* text);
int BackColourFromName(const char* text);
int SetTextAttr(int attr);
int GetTextAttr();
void SetForeColour(int colour);
void SetBackColour(int background);
void ResetColour();

// Handles and state
ConsoleHandle OpenConsole(int force);
void CloseConsole();
int GetTextInfo(TextInfo* info);
int ConsoleWidth();
int ConsoleHeight();
int CursorX();
int CursorY();
void GotoXY(int x, int y);

// Output
int SafeWriteFile(const char* text);
int ConsolePrintf(const char* fmt, ...);  // the program's format dialect
void ClearScreen(char ch, int attr);
void ClearToEol(char ch);
void HideTextCursor();
void ShowTextCursor();
void ScrollRegion(int x, int y, int w, int h, int n);

// Window
void* GetConsoleHwnd();
void* FindConsoleByTitle();
int MaximiseConsole();
int MinimiseConsole();
int FocusConsole();
int ShowConsole();
void HideConsole();
int IsConsoleVisible();
int FullScreenConsole();
int SetConsoleBorders(int restore);
void CentreConsole();
void ResetConsoleTitle();

// Screen buffer
char* GetScreenText(int wrap);                    // heap string or NULL
uint16_t* GetScreenAttrs(int32_t* count);         // heap buffer (free) or NULL
int32_t SetScreenAttrs(const uint16_t* words, int32_t n);
int SetBufferSize(int columns, int rows);
int ResizeConsoleHandle(ConsoleHandle handle, int columns, int rows);
int ResizeConsole(int columns, int rows);

// Keyboard
int WaitForKey(const char* prompt, int newline);
int WaitForKeyNl(const char* prompt);
