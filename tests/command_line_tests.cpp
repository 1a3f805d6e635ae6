// The program's options, from argument vectors to what the window starts with.
#include "command_line.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Works on its own copy, so the caller's string keeps its capitals. The cast to unsigned char is
// needed because std::tolower is undefined for negative values, which a plain char holds for bytes
// above 127 where it is signed.
std::string lower(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

using command_line::Options;
using command_line::Parsed;
using window_layout::Scaling;
using window_state::State;

// Every row must parse without ending the program. An option that was not given stays nullopt,
// which differs from false: --window gives false and overrides a remembered full screen, while an
// empty command line leaves the choice open. When options contradict each other the last one wins,
// so --fullscreen --window gives false.
TEST(CommandLine, OptionsSayWhatTheWindowStartsWith) {
    struct Case {
        std::vector<std::string> args;
        std::optional<bool> fullscreen;
        std::optional<Scaling> scaling;
        // 0 means that no whole number was asked for. A number sets two fields: --scale 3 gives
        // Scaling::integer and 3, while a later --scale sharp puts the 0 back.
        int whole_scale;
    } cases[] = {
        {{}, std::nullopt, std::nullopt, 0},
        {{"--fullscreen"}, true, std::nullopt, 0},
        {{"--window"}, false, std::nullopt, 0},
        {{"--fullscreen", "--window"}, false, std::nullopt, 0},
        {{"--scale", "sharp"}, std::nullopt, Scaling::sharp, 0},
        {{"--scale=integer", "--fullscreen"}, true, Scaling::integer, 0},
        {{"--scale", "auto"}, std::nullopt, Scaling::automatic, 0},
        {{"--scale", "3"}, std::nullopt, Scaling::integer, 3},
        {{"--scale=1"}, std::nullopt, Scaling::integer, 1},
        {{"--scale", "16"}, std::nullopt, Scaling::integer, 16},
        {{"--scale", "2", "--scale", "sharp"}, std::nullopt, Scaling::sharp, 0},
        {{"--window", "--scale", "sharp", "--scale=4"}, false, Scaling::integer, 4},
    };
    for (const Case& c : cases) {
        Parsed p = command_line::parse(c.args);
        // The joined arguments label each check, so a failure names its row.
        std::string args;
        for (const std::string& a : c.args)
            args += a + " ";
        // Stops the test at the first row that ends in an exit, and shows the parser's own message
        // beside the arguments.
        ASSERT_FALSE(p.exit) << args << p.error;
        EXPECT_EQ(p.options.fullscreen, c.fullscreen) << args;
        EXPECT_EQ(p.options.scaling, c.scaling) << args;
        EXPECT_EQ(p.options.whole_scale, c.whole_scale) << args;
        // Joining the two texts checks in one go that a good command line writes nothing to either
        // stream.
        EXPECT_EQ(p.output + p.error, "") << args;
    }
}

// Each row must end with status 2, an empty output and a single line of error. The rows for
// --scale cover both sides of the range 1 to 16, signs, fractions, trailing letters, capitals and
// a number too long for any integer type.
TEST(CommandLine, FaultsEndWithOneLineAndStatusTwo) {
    struct Case {
        std::vector<std::string> args;
        // The exact message expected. Left empty, it asks only that the message start as a bad
        // value does, which saves repeating the list of accepted values.
        std::string error;
    } cases[] = {
        {{"--bogus"}, "alignix: unknown option '--bogus' (see alignix --help)\n"},
        {{"-f"}, "alignix: unknown option '-f' (see alignix --help)\n"},
        {{"--"}, "alignix: unknown option '--' (see alignix --help)\n"},
        {{"game.sav"}, "alignix: unexpected argument 'game.sav' (see alignix --help)\n"},
        {{"--fullscreen=yes"}, "alignix: --fullscreen takes no value\n"},
        {{"--help=me"}, "alignix: --help takes no value\n"},
        {{"--marks=off"}, "alignix: --marks takes no value\n"},
        {{"--two-players=on"}, "alignix: --two-players takes no value\n"},
        {{"--reset-scores=all"}, "alignix: --reset-scores takes no value\n"},
        {{"--marks", "on"}, "alignix: unexpected argument 'on' (see alignix --help)\n"},
        {{"--scale"},
         "alignix: --scale needs a value: integer, sharp, auto or a whole number from 1 to 16\n"},
        {{"--scale", "blurry"},
         "alignix: bad value 'blurry' for --scale: integer, sharp, auto or "
         "a whole number from 1 to 16\n"},
        {{"--scale=0"}, ""},
        {{"--scale", "17"}, ""},
        {{"--scale", "-2"}, ""},
        {{"--scale", "1.5"}, ""},
        {{"--scale", "2x"}, ""},
        {{"--scale="}, ""},
        {{"--scale", "Sharp"}, ""},
        {{"--scale", "99999999999999999999"}, ""},
        {{"--lang"}, "alignix: --lang needs a value: fr or en\n"},
        {{"--lang", "de"}, "alignix: bad value 'de' for --lang: fr or en\n"},
        {{"--lang=or"}, ""},
        {{"--lang="}, ""},
        {{"--lang", "fr en"}, ""},
        {{"--lang", "FR"}, ""},
        {{"--lang", "en,"}, ""},
        // What the terminal would take as controls is written out, a long value cut.
        {{"--\x1b[2J\nx"}, "alignix: unknown option '--\\x1B[2J\\x0Ax' (see alignix --help)\n"},
        {{"it's"}, "alignix: unexpected argument 'it\\'s' (see alignix --help)\n"},
        {{"--scale", std::string(5000, '7')},
         "alignix: bad value '" + std::string(40, '7') +
             "'... (5000 bytes) for --scale: integer, sharp, auto or a whole number from 1 to "
             "16\n"},
        // Read from left to right: the first fault ends it, even before --help.
        {{"--window", "--wndow", "--help"},
         "alignix: unknown option '--wndow' (see alignix --help)\n"},
    };
    for (const Case& c : cases) {
        Parsed p = command_line::parse(c.args);
        // Only the first argument labels the row, which keeps the 5000-byte value out of the
        // failure text. The test for an empty vector comes first because args[0] would be
        // undefined there.
        std::string args = c.args.empty() ? "" : c.args[0];
        ASSERT_TRUE(p.exit) << args;
        EXPECT_EQ(p.status, 2) << args;
        EXPECT_EQ(p.output, "") << args;
        if (!c.error.empty()) {
            EXPECT_EQ(p.error, c.error) << args;
        } else {
            // rfind with position 0 can match only at the very start, so this is a test for a
            // prefix.
            EXPECT_EQ(p.error.rfind("alignix: bad value '", 0), 0u) << args << ": " << p.error;
        }
        // The first newline must also be the last character, which proves there is exactly one
        // line. An empty error would pass too, since npos equals 0 - 1 in size_t, so the
        // comparisons above are what rule it out.
        EXPECT_EQ(p.error.find('\n'), p.error.size() - 1) << args;
    }
}

// Options that are also settings are stored under the setting's key, with on or off for the
// switches. Opposite switches write the same key, so --marks --no-marks leaves one entry, marks
// off, and not two.
TEST(CommandLine, SettingsOptionsGiveTheSettingTheirValue) {
    struct Case {
        std::vector<std::string> args;
        window_state::Settings settings;
    } cases[] = {
        {{}, {}},
        {{"--lang", "en"}, {{"lang", "en"}}},
        {{"--lang=fr"}, {{"lang", "fr"}}},
        {{"--lang", "en", "--window", "--lang", "fr"}, {{"lang", "fr"}}},
        {{"--marks"}, {{"marks", "on"}}},
        {{"--marks", "--no-marks"}, {{"marks", "off"}}},
        {{"--no-marks", "--marks"}, {{"marks", "on"}}},
        {{"--two-players"}, {{"two_players", "on"}}},
        {{"--two-players", "--marks", "--one-player"}, {{"marks", "on"}, {"two_players", "off"}}},
    };
    for (const Case& c : cases) {
        Parsed p = command_line::parse(c.args);
        ASSERT_FALSE(p.exit) << p.error;
        // Compares the whole set, so a setting nobody asked for fails the row as surely as a wrong
        // value.
        EXPECT_EQ(p.options.settings, c.settings);
    }
    // Laid over the remembered ones, the others kept.
    Options english = command_line::parse({"--lang", "en"}).options;
    // Worked case: fr and on are remembered and the command line says en. The result has lang en
    // from the options and marks on from memory.
    window_state::Settings remembered{{"lang", "fr"}, {"marks", "on"}};
    EXPECT_EQ(command_line::starting_settings(remembered, english),
              (window_state::Settings{{"lang", "en"}, {"marks", "on"}}));
    EXPECT_EQ(command_line::starting_settings(remembered, Options{}), remembered);
}

// The reset travels as a flag and takes effect only in starting_settings. The key "scores" is
// there to catch a match that is too loose: it begins with "score" but lacks the dot that the two
// removed keys have, so it must survive.
TEST(CommandLine, ResetScoresForgetsEveryScoreAndNothingElse) {
    const window_state::Settings remembered{{"lang", "en"},
                                            {"marks", "on"},
                                            {"score.3.3.3.8", "1 2 3"},
                                            {"score.8.8.5.2", "0 0 9"},
                                            {"scores", "kept"}};
    Parsed p = command_line::parse({"--reset-scores"});
    ASSERT_FALSE(p.exit) << p.error;
    EXPECT_TRUE(p.options.reset_scores);
    // The option adds no setting of its own; the flag alone carries the request.
    EXPECT_TRUE(p.options.settings.empty());
    EXPECT_EQ(command_line::starting_settings(remembered, p.options),
              (window_state::Settings{{"lang", "en"}, {"marks", "on"}, {"scores", "kept"}}));
    // Another option must not raise the flag, and default options must leave the remembered scores
    // in place.
    EXPECT_FALSE(command_line::parse({"--marks"}).options.reset_scores);
    EXPECT_EQ(command_line::starting_settings(remembered, Options{}), remembered);
}

// The first of --help and --version to be read ends the parsing with status 0. That is why --bogus
// after --version is not reported, and why --help --version prints only the help.
TEST(CommandLine, HelpAndVersionAnswerOnStandardOutput) {
    struct Case {
        std::vector<std::string> args;
        std::string output;
    } cases[] = {
        {{"--help"}, command_line::help_text()},
        {{"--version"}, command_line::version_text()},
        {{"--fullscreen", "--version", "--bogus"}, command_line::version_text()},
        {{"--help", "--version"}, command_line::help_text()},
    };
    for (const Case& c : cases) {
        Parsed p = command_line::parse(c.args);
        ASSERT_TRUE(p.exit);
        EXPECT_EQ(p.status, 0);
        EXPECT_EQ(p.output, c.output);
        EXPECT_EQ(p.error, "");
    }
    // The macro is joined to its neighbours as adjacent string literals, so the build must define
    // it as a quoted string.
    EXPECT_EQ(command_line::version_text(), "alignix " ALIGNIX_VERSION_FOR_TESTS "\n");
    std::string help = command_line::help_text();
    // Each option of the table must open a line of the help, indented by two spaces. The blanks
    // after the name matter: one before a value, two before a description. They also keep a name
    // from being found inside a longer one that begins the same way.
    for (const command_line::OptionEntry& o : command_line::OPTIONS)
        EXPECT_NE(help.find(std::string("\n  ") + o.name + (o.value ? " " : "  ")),
                  std::string::npos)
            << o.name;
    for (const char* said :
         {"integer", "sharp", "F11", "Alt+Enter", "$XDG_CONFIG_HOME/alignix/alignix.conf",
          "~/.config/alignix/alignix.conf", "arrow keys", "Ctrl+arrow", "Space", "Ctrl+Space",
          "Menu key", "game controller", "d-pad", "Ctrl+Z", "Backspace", "takes back", "H blinks",
          "Back (Select) and Y"})
        EXPECT_NE(help.find(said), std::string::npos) << said;
    // Walks the help line by line, start being the first character after the previous newline. The
    // length leaves out the newline itself, so 79 characters pass and 80 fail.
    std::size_t start = 0;
    for (std::size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
}

// The manual page's option entries, each a .TP then the name in bold (.B), or with its
// value in italics (.BI), are the table's options in its order.
TEST(CommandLine, TheManualPageHasAnEntryForEveryOptionAndNoOther) {
    std::ifstream in(ALIGNIX_MANUAL_PAGE);
    // Without this stop, a page that cannot be opened would show up only as a confusing difference
    // between the lists below.
    ASSERT_TRUE(in) << ALIGNIX_MANUAL_PAGE;
    std::vector<std::string> entries, synopsis;
    std::string section, line, previous;
    while (std::getline(in, line)) {
        // The page writes a hyphen as a backslash and a minus. Each pair becomes a plain minus
        // before anything else looks at the line, or no option name would match the table.
        for (std::size_t at; (at = line.find("\\-")) != std::string::npos;)
            line.replace(at, 2, "-");
        // The section stays in force until the next .SH line, and the four characters skipped are
        // the macro and its space.
        if (line.rfind(".SH ", 0) == 0) section = line.substr(4);
        if (section == "SYNOPSIS") synopsis.push_back(line);
        // A bold option name counts only directly after .TP, so one mentioned in running text is
        // not taken for an entry.
        bool entry =
            previous == ".TP" && (line.rfind(".B --", 0) == 0 || line.rfind(".BI --", 0) == 0);
        if (section == "OPTIONS" && entry) entries.push_back(line);
        // Must come last in the loop, as the entry test compares against the line before the
        // current one.
        previous = line;
    }
    std::vector<std::string> wanted;
    for (const command_line::OptionEntry& o : command_line::OPTIONS) {
        // Builds the line as the page should hold it. A name --size with the value N would give
        // .BI --size " n". The space sits inside the quotes because .BI joins its arguments
        // without one.
        wanted.push_back(o.value ? std::string(".BI ") + o.name + " \" " + lower(o.value) + "\""
                                 : std::string(".B ") + o.name);
        bool in_synopsis = false;
        for (const std::string& l : synopsis)
            in_synopsis = in_synopsis || l.find(o.name) != std::string::npos;
        EXPECT_TRUE(in_synopsis) << o.name;
    }
    // Comparing the vectors checks number and order together: a missing, extra or swapped entry
    // fails.
    EXPECT_EQ(entries, wanted);
}

TEST(CommandLine, ArgvSkipsTheProgramName) {
    const char* argv[] = {"alignix", "--scale", "sharp", "--fullscreen", nullptr};
    // The count is 4 because the closing nullptr is not an argument.
    Parsed p = command_line::parse(4, argv);
    ASSERT_FALSE(p.exit);
    EXPECT_EQ(p.options.scaling, Scaling::sharp);
    EXPECT_EQ(p.options.fullscreen, true);
    // The first element is skipped whatever it looks like, so even --bogus in that place is no
    // fault.
    const char* alone[] = {"--bogus", nullptr};
    EXPECT_FALSE(command_line::parse(1, alone).exit);
}

// EXPECT_EXIT runs its statement in a child process, so the exit does not end the test program.
// The pattern is matched against standard error only.
TEST(CommandLine, ParseOrExitEndsTheProcessBeforeAnythingStarts) {
    const char* help[] = {"alignix", "--help", nullptr};
    EXPECT_EXIT(command_line::parse_or_exit(2, help), ::testing::ExitedWithCode(0), "");
    const char* bad[] = {"alignix", "--scale", "0", nullptr};
    EXPECT_EXIT(command_line::parse_or_exit(3, bad), ::testing::ExitedWithCode(2),
                "^alignix: bad value '0' for --scale");
    const char* fine[] = {"alignix", "--window", nullptr};
    // With nothing to stop for, the call returns the parsed options to its caller.
    EXPECT_EQ(command_line::parse_or_exit(2, fine).fullscreen, false);
}

TEST(CommandLine, OptionsAreLaidOverTheRememberedState) {
    // Both flags are true and the scaling is sharp, so that the options below, which ask for the
    // opposite, leave a visible change.
    const State remembered{1000, 750, true, 5, 6, true, Scaling::sharp};

    State same = command_line::starting_state(remembered, Options{});
    // The states are compared through their written form, which covers what format writes without
    // naming each field.
    EXPECT_EQ(window_state::format(same), window_state::format(remembered));

    Options window;
    window.fullscreen = false;
    // Integer scaling without a number leaves the remembered width alone, unlike the whole scale
    // further down.
    window.scaling = Scaling::integer;
    State s = command_line::starting_state(remembered, window);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.scaling, Scaling::integer);
    EXPECT_EQ(s.width, 1000);

    // A whole scale overrides the remembered size: width and height become 0 and full screen is
    // dropped, while the window's position is kept.
    Options whole = command_line::parse({"--scale", "2"}).options;
    s = command_line::starting_state(remembered, whole);
    EXPECT_EQ(s.width, 0);
    EXPECT_EQ(s.height, 0);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_TRUE(s.has_position);
    EXPECT_EQ(s.scaling, Scaling::integer);

    // An explicit --fullscreen wins over the dropping of full screen that a whole scale brings.
    whole = command_line::parse({"--scale", "2", "--fullscreen"}).options;
    EXPECT_TRUE(command_line::starting_state(remembered, whole).fullscreen);
}

} // namespace
