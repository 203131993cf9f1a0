// The clipboard command: reading, setting, appending to and clearing the text
// clipboard, and putting the console screen's text there.
#pragma once

struct OxlinInterp;

int oxlinCommandClipboard(OxlinInterp* interp, int argc, char** argv, void* privdata);
