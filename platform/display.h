// Display service: the size of the primary display in pixels. A terminal
// program has no desktop to ask; the size comes from the first connected
// display output the kernel lists, when there is one.
#pragma once

// False (and 0 by 0) when no display is known.
bool display_primary_size(int* width, int* height);
// How many displays are connected: the outputs that list a size, or 1 for a
// frame buffer alone; 0 exactly when display_primary_size knows none.
int display_count();

// Test mode: the display reads as the given size (0 by 0: none).
void display_test_begin(int width, int height);
void display_test_end();
