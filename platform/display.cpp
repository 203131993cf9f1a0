/*
 * Reports the primary display's pixel size and how many displays there are. Both come from the
 * kernel's DRM outputs under /sys/class/drm, falling back to the first frame buffer's virtual
 * size. display_primary_size and display_count make the same two queries in the same order, so
 * they agree on when no display is known. While a test fake is on, set by display_test_begin and
 * cleared by display_test_end, it overrides both.
 */
#include "platform/display.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

struct DisplayFake {
    bool on = false;
    int width = 0, height = 0;
};

DisplayFake g_display_fake;

std::string first_line(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return line;
}

// "1920x1080" or "1920,1080": false unless both sides are positive.
bool read_size(const std::string& text, int* width, int* height) {
    int w = 0, h = 0;
    char sep = 0;
    // All three fields must be read: "1920x1080" gives w 1920, sep 'x' and h 1080, while "1920"
    // alone scans 1 field and fails.
    if (sscanf(text.c_str(), "%d%c%d", &w, &sep, &h) != 3 || (sep != 'x' && sep != ',')) return false;
    if (w <= 0 || h <= 0) return false;
    *width = w;
    *height = h;
    return true;
}

// The connected outputs of the graphics cards that list a size, in name
// order; the first one's preferred mode goes to width and height.
int drm_outputs(int* width, int* height) {
    std::error_code ec;
    std::vector<std::filesystem::path> outputs;
    // The error_code overload throws nothing; an unreadable directory just yields no entries and a
    // count of 0.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/drm", ec))
        outputs.push_back(entry.path());
    // Sorting by name makes the same output come first on every call.
    std::sort(outputs.begin(), outputs.end());
    int found = 0;
    for (const auto& out : outputs) {
        if (first_line(out / "status") != "connected") continue;
        int w = 0, h = 0;
        // Only the first line of modes is read; an output with no readable size is not counted.
        if (!read_size(first_line(out / "modes"), &w, &h)) continue;
        // Only the first qualifying output sets the size; later ones only raise the count.
        if (found++ == 0) {
            *width = w;
            *height = h;
        }
    }
    return found;
}

bool framebuffer_size(int* width, int* height) {
    return read_size(first_line("/sys/class/graphics/fb0/virtual_size"), width, height);
}

}  // namespace

bool display_primary_size(int* width, int* height) {
    *width = *height = 0;
    if (g_display_fake.on) {
        *width = g_display_fake.width;
        *height = g_display_fake.height;
        // A fake width of 0 means no display, matching display_count's 0.
        return *width > 0;
    }
    if (drm_outputs(width, height) > 0) return true;
    if (framebuffer_size(width, height)) return true;
    *width = *height = 0;
    return false;
}

int display_count() {
    if (g_display_fake.on) return g_display_fake.width > 0 ? 1 : 0;
    int width = 0, height = 0;
    int outputs = drm_outputs(&width, &height);
    if (outputs > 0) return outputs;
    return framebuffer_size(&width, &height) ? 1 : 0;
}

void display_test_begin(int width, int height) {
    g_display_fake.on = true;
    g_display_fake.width = width;
    g_display_fake.height = height;
}

void display_test_end() { g_display_fake = DisplayFake(); }
