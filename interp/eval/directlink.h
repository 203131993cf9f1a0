// Core only: direct runs of upvar and global, which make their links without
// the command's words.
//
// The form of `upvar LEVEL SOURCE LOCAL`, `upvar SOURCE LOCAL` (no options,
// the names plain: letters, digits and "_") or `global NAME...` (up to
// OXLIN_LINK_NAMES plain names) is worked out once from its codes. A run
// makes each link as the handler makes it (oxlinMakeLink), once it has found
// before anything changes that the handler would: the frame of the level
// exists and is another than the current one, each target variable is there
// already (global: none a link, which a lookup would refresh), no local name
// is there yet, and a source read from a variable is a plain name. Whatever
// fails, the text road runs the command. The target of each name is
// remembered as a variable slot of the frame it was found in (valid under
// the same rules as a slot of the current frame, interp/vars/varslot.h).
#pragma once
#include <cstdint>

#include "interp/interp.h"

struct OxlinScript;
struct OxlinCode;
struct OxlinDirectCheck;
struct OxlinLinkForm;

// The names one global form takes.
constexpr int OXLIN_LINK_NAMES = 4;

// The form of the command of first code c, whose word is upvar (global
// false) or global, or NULL for none.
OxlinLinkForm* oxlinMakeLinkForm(OxlinScript* script, OxlinCode& c, bool global);
void oxlinFreeLinkForm(OxlinLinkForm* form);

// Runs the form as its handler would run the command: its result code, or -1
// when the text road must run it (nothing changed). The caller has found the
// command word naming the handler and nothing watching. The check build
// makes the links on the text road only, and compares (oxlinCheckLinks).
int oxlinRunLinkForm(OxlinInterp* interp, OxlinLinkForm& form, OxlinDirectCheck& check);

#ifdef KESMOOR_CACHE_CHECK
// After the text road ran the command: each local name predicted is a link
// to the target predicted, global's result is 1 and upvar's what it found.
void oxlinCheckLinks(OxlinInterp* interp, int code, const OxlinDirectCheck& check, const char* road,
                     const char* command);
#endif
