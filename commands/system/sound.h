// Sound commands: play_wav and stop_wav (one WAV sound at a time, played
// while the script goes on) and beep (a tone that takes its duration).
#pragma once

struct OxlinInterp;

int oxlinCommandPlayWav(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandStopWav(OxlinInterp* interp, int argc, char** argv, void* privdata);
int oxlinCommandBeep(OxlinInterp* interp, int argc, char** argv, void* privdata);
