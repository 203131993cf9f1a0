/*
 * Divides the simulated screen into named groups of cells and compares screens cell by cell as
 * they would look. make_regions builds the table once, behind sim_regions. sim_cells_look_same is
 * the single comparison rule that sim_screen_differences and sim_changed_regions both build on.
 * sim_watch_regions wraps the output commands so that after each one the screen is read, compared
 * with the screen left by the previous one, and each changed region is handed to a callback;
 * sim_log_regions uses it to record ticks.
 */
#include "tests/unit/sim_regions.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/clock.h"

namespace {

void add_row(SimRegion* r, int first, int last, int y) {
    for (int x = first; x <= last; x++) r->cells.push_back({x, y});
}

std::vector<SimRegion> make_regions() {
    std::vector<SimRegion> all;
    for (int n = 1; n <= 16; n++) {
        // Lever columns fall on every fourth column: lever 1 at 9, lever 16 at 69.
        int x = 9 + 4 * (n - 1);
        SimRegion r{"lever " + std::to_string(n), {}};
        // Levers 11 and 13 start at row 28, which leaves (49, 27) and (57, 27) to the signal dial
        // regions added below.
        for (int y = (n == 11 || n == 13) ? 28 : 27; y <= 30; y++) r.cells.push_back({x, y});
        // For lever 11, at column 49, this adds (48, 29) and (48, 30).
        if (n >= 10) r.cells.insert(r.cells.end(), {{x - 1, 29}, {x - 1, 30}});
        all.push_back(r);
    }
    for (auto [box, left] : {std::pair{"Brackenholm", 27}, std::pair{"Holmcliff", 33}}) {
        std::string name = box;
        SimRegion receive{name + " receive", {}}, set{name + " set", {}}, bell{name + " bell", {}};
        // For Brackenholm, with a left column of 27, the dials take columns 28 to 30 in rows 21
        // and 23, the bell takes those columns in row 25 plus (30, 26), and the commutator sits at
        // (29, 24).
        add_row(&receive, left + 1, left + 3, 21);
        add_row(&set, left + 1, left + 3, 23);
        add_row(&bell, left + 1, left + 3, 25);
        bell.cells.push_back({left + 3, 26});
        // Pushed as receive, set, commutator, bell for each box, which fixes the order in which
        // changes are reported.
        all.insert(all.end(), {receive, set, {name + " commutator", {{left + 2, 24}}}, bell});
    }
    for (auto [signal, x] : {std::pair{1, 16}, {2, 19}, {3, 22}, {11, 49}, {12, 53}, {13, 57}})
        all.push_back({"signal " + std::to_string(signal), {{x, 24}, {x, 25}}});
    all.push_back({"signal 11 dial", {{49, 27}}});
    all.push_back({"signal 13 dial", {{57, 27}}});
    all.push_back({"T1", {{15, 10}, {17, 10}}});
    all.push_back({"T3", {{27, 10}, {29, 10}}});
    all.push_back({"TC4601", {{15, 14}, {17, 14}}});
    all.push_back({"Stannings", {{61, 24}, {62, 24}, {63, 24}}});
    all.push_back({"Ormsley", {{65, 24}, {66, 24}, {67, 24}}});
    all.push_back({"Tarnoak", {{8, 16}}});
    all.push_back({"absence switch", {{40, 23}, {41, 23}, {42, 23}}});
    all.push_back({"signal repeaters", {{10, 23}, {10, 24}, {12, 23}, {12, 24}}});
    return all;
}

bool is_blank(char c) { return c == ' ' || (unsigned char)c == 255; }

char cell_char(const SimScreen& s, int x, int y) {
    // Cells outside a screen read as 0, so a cell one screen lacks matches only a 0 character on
    // the other.
    if (x < 1 || y < 1 || x > s.width || y > s.height) return 0;
    return s.chars[(size_t)(y - 1) * (size_t)s.width + (size_t)(x - 1)];
}

}  // namespace

const std::vector<SimRegion>& sim_regions() {
    static const std::vector<SimRegion> all = make_regions();
    return all;
}

bool sim_cells_look_same(const SimScreen& a, const SimScreen& b, int x, int y) {
    char ca = cell_char(a, x, y), cb = cell_char(b, x, y);
    uint16_t aa = a.attr(x - 1, y - 1), ab = b.attr(x - 1, y - 1);
    if (ca != cb) return false;
    // Blank cells compare only the high four bits of the attribute: a space with attribute 0x17
    // looks the same as one with 0x1E.
    return is_blank(ca) ? (aa & 0xF0) == (ab & 0xF0) : aa == ab;
}

std::vector<std::string> sim_screen_differences(const SimScreen& a, const SimScreen& b, size_t max) {
    std::vector<std::string> out;
    // Scans the larger of the two sizes, row by row from the top left, so the first max
    // differences are the topmost ones.
    int width = std::max(a.width, b.width), height = std::max(a.height, b.height);
    for (int y = 1; y <= height; y++)
        for (int x = 1; x <= width; x++) {
            if (sim_cells_look_same(a, b, x, y)) continue;
            // Checked before a line is added, so at most max lines come back; a max of 0 gives
            // none.
            if (out.size() == max) return out;
            char text[64];
            snprintf(text, sizeof text, "(%d, %d): %u/%02X vs %u/%02X", x, y, (unsigned char)cell_char(a, x, y),
                     a.attr(x - 1, y - 1), (unsigned char)cell_char(b, x, y), b.attr(x - 1, y - 1));
            out.push_back(text);
        }
    return out;
}

std::vector<std::string> sim_changed_regions(const SimScreen& before, const SimScreen& after) {
    std::vector<std::string> out;
    for (const SimRegion& r : sim_regions())
        for (const SimCell& c : r.cells)
            if (!sim_cells_look_same(before, after, c.x, c.y)) {
                out.push_back(r.name);
                break;
            }
    return out;
}

void sim_watch_regions(SimSetup& setup, std::function<void(const std::string& region)> changed) {
    // One baseline is shared by all six wrappers, so each command is compared with the screen left
    // by whichever output command ran last.
    struct Seen {
        bool any = false;   // a screen was read
        SimScreen screen;   // the screen after the last output command
    };
    auto seen = std::make_shared<Seen>();
    for (const char* name : {"puts", "printf", "box", "cls", "clreol", "console"}) {
        SimWrap inner = setup.wraps.count(name) ? setup.wraps[name] : SimWrap();
        setup.wraps[name] = [seen, changed, inner](SimCall& call) {
            // The first output command reads the screen before it runs; later ones reuse the
            // screen stored after the previous command.
            if (!seen->any) seen->screen = sim_read_screen();
            seen->any = true;
            // An earlier wrapper of the same command runs inside this one, so whatever it draws is
            // part of the comparison.
            int code = inner ? inner(call) : call.next();
            SimScreen now = sim_read_screen();
            // Changes are reported after the command has run, in sim_regions order.
            for (const std::string& region : sim_changed_regions(seen->screen, now)) changed(region);
            seen->screen = std::move(now);
            return code;
        };
    }
}

void sim_log_regions(SimSetup& setup, std::vector<SimRegionEvent>* log) {
    // The tick is read when the region is reported, just after the output command has run.
    sim_watch_regions(setup, [log](const std::string& region) { log->push_back({clock_ticks64(), region}); });
}
