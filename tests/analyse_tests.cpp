/*
 * Runs the analyser program through the shell and checks the three things a caller sees: its exit
 * status, its standard output and its standard error. RunAnalyser writes the input to a file,
 * redirects both outputs to files beside it and reads them back into a Result, in a scratch
 * directory of its own for that call. The tests feed it examples taken from its own help, good
 * positions, a table of bad lines and an unknown option.
 */
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Result {
    int status;
    std::string output;
    std::string errors;
};

// Binary mode keeps carriage returns and newlines as written, so outputs compare byte for byte. A
// file that cannot be opened reads as an empty string.
std::string Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// Runs the analyser with `input` on standard input and collects what it says.
Result RunAnalyser(const std::string& input, const std::string& options = "") {
    const ScratchDir scratch;
    const std::string base = scratch.path("");
    {
        // The inner block closes the stream, so the whole input is on disk before the shell opens
        // it.
        std::ofstream f(base + "input", std::ios::binary);
        f << input;
    }
    // The quotes keep a path with spaces in one piece. The options stay unquoted, so an empty
    // string adds no argument.
    std::string command = std::string("'") + ALIGNIX_ANALYSE + "' " + options + " < '" + base +
                          "input' > '" + base + "output' 2> '" + base + "errors'";
    int raw = std::system(command.c_str());
    Result r;
    // An analyser ended by a signal gives -1, which no test here expects.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.output = Read(base + "output");
    r.errors = Read(base + "errors");
    return r;
}

TEST(Analyse, HelpExamplesGiveWhatTheHelpSays) {
    Result help = RunAnalyser("", "--help");
    ASSERT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--literal"), std::string::npos);
    EXPECT_EQ(help.errors, "");

    // Each example is "  $ echo '<input>' | alignix-analyse" followed by its output line.
    std::istringstream lines(help.output);
    std::string line;
    const std::string prefix = "  $ echo '";
    const std::string suffix = "' | alignix-analyse";
    int examples = 0;
    while (std::getline(lines, line)) {
        // Searching backwards from position 0 can only match at the start of the line, so this is
        // a starts-with test.
        if (line.rfind(prefix, 0) != 0) continue;
        std::size_t f = line.find(suffix);
        ASSERT_NE(f, std::string::npos) << line;
        std::string input = line.substr(prefix.size(), f - prefix.size());
        std::string expected;
        ASSERT_TRUE(std::getline(lines, expected));
        // Drops the two-space indent of the help text and puts back the newline that getline
        // removed.
        expected = expected.substr(2) + "\n";
        for (const char* options : {"", "--literal"}) {
            Result r = RunAnalyser(input + "\n", options);
            EXPECT_EQ(r.status, 0) << input;
            EXPECT_EQ(r.output, expected) << input << " " << options;
        }
        examples++;
    }
    // Without this, a change in the help's layout would leave the loop with nothing to check and
    // the test would still pass.
    EXPECT_GE(examples, 2);
}

// Each position is lo, la, nb, deg, then lo * la cells, and gives one output line of cell:score
// pairs. The full 1 by 1 board gives an empty line, while blanks and comments give none, so four
// positions make four lines. A carriage return before the newline and a last line with no newline
// are both accepted.
TEST(Analyse, OneLinePerPositionSkippingBlanksAndComments) {
    Result r = RunAnalyser("# a comment\n"
                           "\n"
                           "   \t\n"
                           "3 3 3 4  0 0 0 0 0 0 0 0 0\n"
                           "  # indented comment\n"
                           "1 3 3 1 0 1 0\r\n"
                           "1 1 1 5 -1\n"
                           "2 2 2 2 -1 0 0 0");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.output, "\n0:0 2:0\n\n1:-1 2:-1 3:-1\n");
    EXPECT_EQ(r.errors, "");
}

TEST(Analyse, NoInputNoOutput) {
    Result r = RunAnalyser("");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.output, "");
}

struct Bad {
    const char* input;
    const char* line;  // "line N:" expected in the message
    const char* index; // a word the message must hold
};

// A 3 by 3 board needs 9 cells; the first two rows give 8 and 10. 11 by 10 makes 110 cells, above
// the limit of 100, and the billion by billion board must meet the same limit although its product
// does not fit in 32 bits.
const Bad BAD_LINES[] = {
    {"3 3 3 2  0 0 0 0 1 0 0 0\n", "line 1:", "cells"},
    {"3 3 3 2  0 0 0 0 1 0 0 0 0 0\n", "line 1:", "cells"},
    {"1 3 3 2  0 2 0\n", "line 1:", "cell 1"},
    {"1 3 3 2  0 -2 0\n", "line 1:", "cell 1"},
    {"0 3 3 2\n", "line 1:", "at least 1"},
    {"3 0 3 2\n", "line 1:", "at least 1"},
    {"-3 3 3 2\n", "line 1:", "at least 1"},
    {"11 10 3 2\n", "line 1:", "100"},
    {"1000000000 1000000000 3 2 0\n", "line 1:", "100"},
    {"1 2 0 2  0 1\n", "line 1:", "nb"},
    {"1 2 2 0  0 1\n", "line 1:", "deg"},
    {"1 2 2 1  0 one\n", "line 1:", "'one'"},
    {"1 2 2 1  0 1.0\n", "line 1:", "'1.0'"},
    {"1 2 2 1  0 -\n", "line 1:", "'-'"},
    {"1 2 2 99999999999  0 1\n", "line 1:", "too large"},
    {"1 2 2 1  0 -99999999999999999999999\n", "line 1:", "too large"},
    {"3 3 3\n", "line 1:", "lo la nb deg"},
};

TEST(Analyse, BadLinesAreNamedAndStopWithStatusTwo) {
    for (const Bad& m : BAD_LINES) {
        Result r = RunAnalyser(m.input);
        EXPECT_EQ(r.status, 2) << m.input;
        EXPECT_EQ(r.output, "") << m.input;
        EXPECT_NE(r.errors.find(m.line), std::string::npos) << m.input << r.errors;
        EXPECT_NE(r.errors.find(m.index), std::string::npos) << m.input << r.errors;
    }
}

TEST(Analyse, GoodLinesBeforeABadOneAreAnswered) {
    Result r = RunAnalyser("1 3 3 1  0 1 0\n"
                           "# skipped\n"
                           "\n"
                           "1 3 3 1  0 1 x\n"
                           "1 3 3 1  0 1 0\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, "0:0 2:0\n");
    EXPECT_NE(r.errors.find("line 4:"), std::string::npos) << r.errors;
}

TEST(Analyse, UnknownOptionIsRefused) {
    Result r = RunAnalyser("1 3 3 1  0 1 0\n", "--fast");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.output, "");
    EXPECT_NE(r.errors.find("--fast"), std::string::npos);
}

} // namespace
