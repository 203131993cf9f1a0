// The CSV list text: which fields are kept, how they are trimmed and braced.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "commands/system/csvlist.h"
#include "incw/strings.h"

TEST(CsvList, FieldsTrimmedAndBraced) {
    struct Case {
        const char* text;
        int32_t maximum;
        int crlf;
        int32_t fields;
        const char* list;  // NULL: no list text at all
    } cases[] = {
        {"a,\"b c\",,d", 0, 0, 3, "a {b c} d"},
        {"d ,e", 0, 0, 2, "{d} e"},
        {"  ,x\r\ny", 0, 0, 3, "{} x y"},
        {"\"\",,\"\"", 0, 0, 0, nullptr},
        {"x,y,z", 2, 0, 2, "x y"},
        {"x, y", 0, 1, 2, "x { y}\r\n"},
        {"", 0, 1, 0, nullptr},
    };
    for (const Case& c : cases) {
        char* list = nullptr;
        EXPECT_EQ(CsvToList(c.text, &list, c.maximum, c.crlf), c.fields) << c.text;
        if (c.list) EXPECT_STREQ(list, c.list) << c.text;
        else EXPECT_EQ(list, nullptr) << c.text;
        strfree(&list);
    }
    // A holder that holds something is left alone.
    char* held = strdup("kept");
    EXPECT_EQ(CsvToList("a,b", &held, 0, 0), 0);
    EXPECT_STREQ(held, "kept");
    strfree(&held);
}
