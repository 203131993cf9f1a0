// Structs in the core: members read and written at their recorded place,
// and a struct taken away with its own members, from its own frame, with
// its block.
#include <gtest/gtest.h>

#include <string>

#include "commands/data/structs.h"
#include "interp/blocks.h"
#include "interp/evaluator.h"
#include "interp/interp.h"
#include "interp/members.h"
#include "interp/varaccess.h"
#include "tests/unit/interp_fixture.h"

namespace {

struct Structs : QuietInterpTest {
    // run answers the raw code for checks that expect failure; eval requires success and answers
    // the result.
    int run(const std::string& text) { return oxlinEval(&in, text.c_str()); }
    std::string eval(const std::string& text) {
        EXPECT_EQ(run(text), OXLIN_OK) << text;
        return result();
    }
    static bool live(int64_t address) {
        OxlinSpan span;
        // An address counts as live when a one-byte span at it resolves.
        return oxlinBlockResolve(address, 1, &span);
    }
    OxlinVar* global(const char* name) { return oxlinGetVar(&in, name, 0); }
};

}  // namespace

// After p.b's value text is overwritten, reads, address queries and writes all still use its
// recorded address. The elements listing places a at at - 4, since a is 4 wide.
TEST_F(Structs, MembersKeepTheirPlaceWhateverTheirValueTextSays) {
    eval("struct p {a 4 b 4}; => p.b data");
    OxlinVar* b = oxlinGetVar(&in, "p.b", -1);
    ASSERT_NE(b, nullptr);
    int64_t at = oxlinVarAddress(b);
    // A command that rewrites the value text moves nothing.
    oxlinSetValue(b, "12345");
    EXPECT_EQ(eval("-> p.b"), "data");
    EXPECT_EQ(eval("set p.b"), "data");
    EXPECT_EQ(eval("addressofb p.b"), std::to_string(at));
    EXPECT_EQ(eval("=> p.b new"), std::to_string(at));
    // 'n' is the first byte written by the previous line.
    EXPECT_EQ(eval("ofaddressb p.b 1"), std::to_string('n'));
    EXPECT_EQ(eval("struct elements p -value"), std::to_string(at - 4) + " " + std::to_string(at) + " ");
}

TEST_F(Structs, UnsetTakesTheStructsOwnMembersFromItsOwnFrame) {
    eval("struct p {x 4 y 4}");
    int64_t block = oxlinVarAddress(global("p"));
    push_frame();
    // A local variable with a member's name is not the member.
    eval("set p.x local");
    // With the :: name, p and both its members go from the global frame and its block is freed;
    // the local of the same name stays.
    EXPECT_EQ(oxlinStructUnset(&in, "::p", 1), 0);
    EXPECT_EQ(global("p"), nullptr);
    EXPECT_EQ(global("p.x"), nullptr);
    EXPECT_EQ(global("p.y"), nullptr);
    EXPECT_EQ(var("p.x"), "local");
    EXPECT_FALSE(live(block));
    oxlinDropCallFrame(&in);
}

// Unsetting p in a frame where it is only a link to the global removes the link, and the global
// struct, its member value and its block all remain.
TEST_F(Structs, UnsetOfALinkTakesOnlyTheLink) {
    eval("struct p {x 4}; => p.x kept");
    push_frame();
    eval("global p");
    EXPECT_EQ(oxlinStructUnset(&in, "p", 1), 0);
    EXPECT_EQ(var("p"), "<none>");
    oxlinDropCallFrame(&in);
    EXPECT_EQ(eval("-> p.x"), "kept");
    EXPECT_TRUE(live(oxlinVarAddress(global("p"))));
}

// Dropping the frame frees the block of the struct made in it, but not the global struct linked in
// by global.
TEST_F(Structs, AFrameDropReleasesItsStructsAndLeavesLinkedOnesAlone) {
    eval("struct g {x 4}");
    push_frame();
    eval("struct local {a 8}; global g");
    int64_t block = oxlinVarAddress(oxlinGetVar(&in, "local", -1));
    EXPECT_TRUE(live(block));
    oxlinDropCallFrame(&in);
    EXPECT_FALSE(live(block));
    ASSERT_NE(global("g"), nullptr);
    EXPECT_TRUE(live(oxlinVarAddress(global("g"))));
    EXPECT_NE(global("g.x"), nullptr);
}

TEST_F(Structs, ALinkToAStructLosesItWhenTheStructGoes) {
    eval("struct p {x 4}; set addr $p");
    push_frame();
    eval("upvar p q");
    OxlinVar* q = oxlinGetVar(&in, "q", -1);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->list, global("p")->list);
    // When the struct goes, the upvar q is reset to no list, no parent and auto type; member
    // access through it fails, and the saved address no longer resolves.
    eval("struct unset ::p");
    EXPECT_EQ(q->list, nullptr);
    EXPECT_EQ(q->parent, nullptr);
    EXPECT_EQ(q->type, OXLIN_VAR_AUTO);
    EXPECT_NE(run("-> q.x"), OXLIN_OK);
    oxlinDropCallFrame(&in);
    EXPECT_NE(run("ofaddressb $addr"), OXLIN_OK);
}

// Fields split into name-size pairs, or into braced groups as given, and the text between a pair's
// two words becomes one space. An odd number of words stays as one whole field, as does a lone
// word; "a   4" on its own keeps its spaces.
TEST_F(Structs, FieldListsSplitIntoPairsOrWholePieces) {
    struct Case {
        const char* text;
        std::vector<std::string> fields;
    } cases[] = {
        {"a 4 b 8", {"a 4", "b 8"}},
        {"a 4\nb 8", {"a 4", "b 8"}},
        {"{a 4} {b 8} c 2", {"a 4", "b 8", "c 2"}},
        {"a\t4  b 8", {"a 4", "b 8"}},
        {"a 4 extra", {"a 4 extra"}},
        {"alone", {"alone"}},
        {"a   4", {"a   4"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        EXPECT_EQ(oxlinParseStructFields(c.text, got), (int)c.fields.size()) << c.text;
        EXPECT_EQ(got, c.fields) << c.text;
    }
}
