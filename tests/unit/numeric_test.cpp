// Numeric commands called with words that a script cannot easily write.
#include "commands/lang/numeric.h"
#include "tests/unit/interp_fixture.h"

// Adds nothing to InterpTest. The tests run handlers through its call_handler and read result().
struct NumericTest : InterpTest {};

TEST_F(NumericTest, AscOfALoneBackslashIsZero) {
    EXPECT_EQ(call_handler(oxlinCommandAsc, {"asc", "\\"}), OXLIN_OK);
    EXPECT_EQ(result(), "0");
    // The byte 0xC4 answers 196, so bytes are read unsigned.
    EXPECT_EQ(call_handler(oxlinCommandAsc, {"asc", "\xc4"}), OXLIN_OK);
    EXPECT_EQ(result(), "196");
}

TEST_F(NumericTest, ChrGivesCodePageCharacters) {
    EXPECT_EQ(call_handler(oxlinCommandChr, {"chr", "196"}), OXLIN_OK);
    EXPECT_EQ(result(), "\xc4");
    EXPECT_EQ(call_handler(oxlinCommandChr, {"chr", "0o101"}), OXLIN_OK);
    EXPECT_EQ(result(), "A");
    // The 0o prefix is read (octal 101 is 65, "A"), but "&41" succeeds with an empty result.
    EXPECT_EQ(call_handler(oxlinCommandChr, {"chr", "&41"}), OXLIN_OK);
    EXPECT_EQ(result(), "");
}

TEST_F(NumericTest, RndStaysInsideItsBounds) {
    // Two hundred draws must all land in 3..7 even though the second bound is written as -7.
    for (int i = 0; i < 200; i++) {
        ASSERT_EQ(call_handler(oxlinCommandRnd, {"rnd", "3", "-7"}), OXLIN_OK);
        int v = atoi(result().c_str());
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 7);
    }
    // Wrong word counts go to the wrong-args listing, which ends the script.
    EXPECT_NE(call_handler(oxlinCommandRnd, {"rnd", "1"}), OXLIN_OK);
    EXPECT_NE(call_handler(oxlinCommandRnd, {"rnd", "1", "2", "3"}), OXLIN_OK);
}

TEST_F(NumericTest, RndseqNeverRepeatsWithTwoChoices) {
    // With two choices, each result must differ from the one before.
    call_handler(oxlinCommandRndseq, {"rndseq", "1", "2"});
    std::string prev = result();
    for (int i = 0; i < 50; i++) {
        call_handler(oxlinCommandRndseq, {"rndseq", "1", "2"});
        ASSERT_NE(result(), prev);
        prev = result();
    }
}

TEST_F(NumericTest, ShortWordCountsAreRefused) {
    for (OxlinCmdProc h : {oxlinCommandMean, oxlinCommandCeil, oxlinCommandVfract, oxlinCommandChr})
        EXPECT_NE(call_handler(h, {"x"}), OXLIN_OK);
    EXPECT_NE(call_handler(oxlinCommandBit, {"bit", "invert"}), OXLIN_OK);
    EXPECT_NE(call_handler(oxlinCommandFraction, {"fraction", "1.5", "2"}), OXLIN_OK);
    EXPECT_NE(call_handler(oxlinCommandBool, {"sbool"}), OXLIN_OK);
    EXPECT_EQ(call_handler(oxlinCommandSrand, {"srand"}), OXLIN_OK);
}
