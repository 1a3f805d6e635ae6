#pragma once
// A folder for one test's files, in the build tree, removed with everything in it when the
// test ends. It is named after the test, so that the child of a death test, which runs the
// test again from its start and never returns from it, writes into the folder its parent
// reads and removes. Made for a whole suite (SetUpTestSuite), it is named after the suite and
// the process: CTest runs the suite's tests in parallel processes, each setting it up.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

class ScratchDir {
  public:
    ScratchDir() : dir_(std::filesystem::path(ALIGNIX_TEST_SCRATCH) / owner()) {
        std::filesystem::create_directories(dir_);
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    // The path of `name` in the folder.
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

  private:
    static std::string owner() {
        const ::testing::UnitTest& u = *::testing::UnitTest::GetInstance();
        std::string name;
        if (const ::testing::TestInfo* t = u.current_test_info())
            name = std::string(t->test_suite_name()) + "." + t->name();
        else if (const ::testing::TestSuite* s = u.current_test_suite())
            name = std::string(s->name()) + "." + std::to_string(getpid());
        else
            name = "outside_tests";
        for (char& c : name) // parameterised tests: "Suite/Test.Case/3"
            if (c == '/') c = '_';
        return name;
    }

    std::filesystem::path dir_;
};
