// Reaching other call frames: level words, the frame of a level, and putting
// the current frame back.
#pragma once
#include <cstdint>

#include "interp/interp.h"

// A level word: "@N" is level N, a number N is N levels above the current
// frame (text that is no number counts as 0); a level below 0 counts as 0.
int32_t oxlinLevelWord(OxlinInterp* interp, const char* word);

// The frame of exactly that level on the current frame's chain of callers,
// or NULL when the chain has none (it passes from a higher level to a lower).
OxlinCallFrame* oxlinFrameOfLevel(OxlinInterp* interp, int32_t level);

// Makes another frame current for a scope and puts the old one back on every
// way out.
struct FrameSwitch {
    OxlinInterp* interp;    // whose current frame is switched
    OxlinCallFrame* saved;  // the frame to put back
    FrameSwitch(OxlinInterp* in, OxlinCallFrame* to) : interp(in), saved(in->callframe) { in->callframe = to; }
    ~FrameSwitch() { interp->callframe = saved; }
    FrameSwitch(const FrameSwitch&) = delete;
    FrameSwitch& operator=(const FrameSwitch&) = delete;
};
