// The console commands: colours, the cursor, clearing, boxes and lines, the
// window and its screen, the display size and the banner; and the keyboard
// and waiting commands.
#pragma once

struct OxlinInterp;

// Screen: textcolor, gotoxy, cls, clreol, box, screen, logo
int oxlinCommandTextcolor(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGotoxy(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandCls(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandClreol(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandBox(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandScreen(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandLogo(OxlinInterp* interp, int argc, char** argv, void* privdata);
// The window, the buffer, the cursor and the screen's text and colours
int oxlinCommandConsole(OxlinInterp* interp, int argc, char** argv, void* privdata);

// Keyboard: inkey, getkey, waitkey, pause, input
int oxlinCommandInkey(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandGetkey(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandWaitkey(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandPause(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandInput(OxlinInterp* interp, int argc, char** argv, void* privdata);
// Waiting: sleep, doevents
int oxlinCommandSleep(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandDoevents(OxlinInterp* interp, int argc, char** argv, void* privdata);
