#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interp/subcommands.h"

namespace {

// Each handler answers a code of its own, so a run shows which one it reached.
int first(OxlinInterp*, int, char**, void*) { return 11; }
int second(OxlinInterp*, int, char**, void*) { return 12; }
int unknown(OxlinInterp*, int, char**, void*) { return 20; }
int miscount(OxlinInterp*, int, char**, void*) { return 21; }
int ambiguous(OxlinInterp*, int, char**, void*) { return 22; }
// Answers its word count and checks it was given the words from the subcommand on.
int shifted(OxlinInterp*, int argc, char** argv, void* data) {
    return std::string(argv[0]) == "walk" && data == argv ? 100 + argc : -1;
}

const OxlinSubcommand k_rows[] = {
    {"list", first, 2, 3, false},
    {"listr", second, 0, 0, false},
    {"Set", first, 0, 0, false},
    {"walk", shifted, 3, 0, true},
};

OxlinEnsemble ensemble(OxlinSubcommandRule rule) {
    return {OXLIN_SUBCOMMANDS(k_rows), rule, unknown, miscount, ambiguous};
}

// The row a word finds, by its name, or why none: "?" unknown, "*" ambiguous.
std::string found(OxlinSubcommandRule rule, const char* word) {
    OxlinEnsemble e = ensemble(rule);
    OxlinSubcommandFind why;
    const OxlinSubcommand* row = oxlinFindSubcommand(&e, word, &why);
    if (row) return why == OXLIN_SUB_FOUND ? row->name : "bad";
    return why == OXLIN_SUB_AMBIGUOUS ? "*" : why == OXLIN_SUB_UNKNOWN ? "?" : "bad";
}

TEST(Subcommands, EachRuleMatchesItsWay) {
    struct Case {
        OxlinSubcommandRule rule;
        const char* word;
        const char* row;
    };
    const Case cases[] = {
        {OXLIN_SUB_EXACT, "list", "list"},     {OXLIN_SUB_EXACT, "listr", "listr"},
        {OXLIN_SUB_EXACT, "LIST", "?"},        {OXLIN_SUB_EXACT, "set", "?"},
        {OXLIN_SUB_EXACT, "Set", "Set"},       {OXLIN_SUB_EXACT, "lis", "?"},
        {OXLIN_SUB_EXACT, "", "?"},            {OXLIN_SUB_ANYCASE, "LIST", "list"},
        {OXLIN_SUB_ANYCASE, "set", "Set"},     {OXLIN_SUB_ANYCASE, "LiStR", "listr"},
        {OXLIN_SUB_ANYCASE, "lis", "?"},       {OXLIN_SUB_ANYCASE, "lists", "?"},
        {OXLIN_SUB_PREFIX, "w", "walk"},       {OXLIN_SUB_PREFIX, "SE", "Set"},
        {OXLIN_SUB_PREFIX, "l", "*"},          {OXLIN_SUB_PREFIX, "lis", "*"},
        {OXLIN_SUB_PREFIX, "list", "list"},    // the whole name wins over the longer listr
        {OXLIN_SUB_PREFIX, "LISTR", "listr"},  {OXLIN_SUB_PREFIX, "listrr", "?"},
        {OXLIN_SUB_PREFIX, "x", "?"},          {OXLIN_SUB_PREFIX, "", "?"},
    };
    for (const Case& c : cases) EXPECT_EQ(found(c.rule, c.word), c.row) << c.rule << " '" << c.word << "'";
}

// A word found once is found again from memory: the answer must stay the
// walk's when the same words meet another rule, fewer of the rows, or a table
// that begins further on, whatever was found before.
TEST(Subcommands, AWordFoundAgainIsWhatTheWalkFinds) {
    struct Case {
        const OxlinSubcommand* rows;
        int count;
        OxlinSubcommandRule rule;
        const char* word;
        const OxlinSubcommand* row;  // NULL for none
    };
    const Case cases[] = {
        {k_rows, 4, OXLIN_SUB_ANYCASE, "set", &k_rows[2]},  {k_rows, 4, OXLIN_SUB_ANYCASE, "SET", &k_rows[2]},
        {k_rows, 4, OXLIN_SUB_EXACT, "set", nullptr},       {k_rows, 2, OXLIN_SUB_ANYCASE, "set", nullptr},
        {k_rows, 4, OXLIN_SUB_ANYCASE, "LISTR", &k_rows[1]}, {k_rows + 1, 3, OXLIN_SUB_ANYCASE, "list", nullptr},
        {k_rows, 4, OXLIN_SUB_ANYCASE, "list", &k_rows[0]}, {k_rows, 4, OXLIN_SUB_ANYCASE, "lis", nullptr},
        {k_rows, 4, OXLIN_SUB_PREFIX, "lis", nullptr},      {k_rows, 4, OXLIN_SUB_PREFIX, "w", &k_rows[3]},
        {k_rows, 4, OXLIN_SUB_EXACT, "Set", &k_rows[2]},    {k_rows, 4, OXLIN_SUB_ANYCASE, "", nullptr},
    };
    for (int round = 0; round < 3; round++) {
        for (const Case& c : cases) {
            OxlinEnsemble e{c.rows, c.count, c.rule, unknown, miscount, ambiguous};
            EXPECT_EQ(oxlinFindSubcommand(&e, c.word), c.row) << round << " " << c.rule << " '" << c.word << "'";
        }
    }
}

// Runs the ensemble on the words; data is the words themselves.
int run(OxlinSubcommandRule rule, std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    OxlinEnsemble e = ensemble(rule);
    return oxlinRunSubcommand(nullptr, &e, (int)words.size(), argv.data(), argv.data() + 1);
}

TEST(Subcommands, RunReachesTheRowOrTheEnsemblesReport) {
    EXPECT_EQ(run(OXLIN_SUB_ANYCASE, {"c", "LIST"}), 11);
    EXPECT_EQ(run(OXLIN_SUB_ANYCASE, {"c", "list", "a"}), 11);
    EXPECT_EQ(run(OXLIN_SUB_ANYCASE, {"c", "list", "a", "b"}), 21);  // over the most words
    EXPECT_EQ(run(OXLIN_SUB_ANYCASE, {"c", "walk"}), 21);  // under the fewest
    EXPECT_EQ(run(OXLIN_SUB_ANYCASE, {"c", "listr", "a", "b", "c"}), 12);
    EXPECT_EQ(run(OXLIN_SUB_ANYCASE, {"c", "nothing"}), 20);
    EXPECT_EQ(run(OXLIN_SUB_PREFIX, {"c", "li"}), 22);
    // A shifted row sees its subcommand as the command word.
    EXPECT_EQ(run(OXLIN_SUB_EXACT, {"c", "walk", "a", "b"}), 103);
}

TEST(Subcommands, AmbiguityWithoutItsOwnReportIsUnknown) {
    OxlinEnsemble e = ensemble(OXLIN_SUB_PREFIX);
    e.ambiguous = nullptr;
    std::string c = "c", li = "li";
    char* argv[] = {c.data(), li.data(), nullptr};
    EXPECT_EQ(oxlinRunSubcommand(nullptr, &e, 2, argv, nullptr), 20);
}

}  // namespace
