// A folder of its own for a test, made the current directory while the test
// runs and removed with everything in it afterwards.
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

struct ScratchDir {
    std::string home;  // the current directory before
    std::string dir;   // the scratch folder

    void enter(const char* name) {
        char here[4096];
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
        home = here;
        std::string tmpl = std::string("/tmp/kesmoor-") + name + "-XXXXXX";
        ASSERT_NE(mkdtemp(&tmpl[0]), nullptr);
        dir = tmpl;
        ASSERT_EQ(chdir(dir.c_str()), 0);
    }
    void leave() {
        if (dir.empty()) return;
        EXPECT_EQ(chdir(home.c_str()), 0);
        std::string rm = "rm -rf '" + dir + "'";
        EXPECT_EQ(system(rm.c_str()), 0);
        dir.clear();
    }
};
