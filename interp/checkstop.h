// The check build's stop for a road a command keeps of its own (a split kept
// with its word, a kept index) that differs from what the text gives.
#pragma once
#ifdef KESMOOR_CACHE_CHECK
// Writes to standard error that the road differs from the text road in the
// command (its words, or its name where no more is known) and aborts, so the
// test that met it fails. Other builds have none of this.
[[noreturn]] void oxlinCheckStop(const char* road, const char* command);
#endif
