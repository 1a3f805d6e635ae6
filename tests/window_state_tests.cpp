// The remembered window: where its file lives, what a text of it means, and how it is
// read and written on disk, faults included.
#include "window_state.h"

#include "config_temporary.h"
#include "support/scratch_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using window_layout::Scaling;
using window_state::State;

// Compares eight fields exactly, x and y included even where has_position is false. So a lone "x =
// 10" that left its 10 behind in the state would fail its case, which expects a plain State{}.
bool same(const State& a, const State& b) {
    return a.width == b.width && a.height == b.height && a.has_position == b.has_position &&
           a.x == b.x && a.y == b.y && a.fullscreen == b.fullscreen && a.scaling == b.scaling &&
           a.maximised == b.maximised;
}

// Failure messages print a state in its written form, so they show what format makes of it: a size
// or position past the limits appears already brought within them.
std::string show(const State& s) { return window_state::format(s); }

// Counts newline characters, so text after the last newline adds nothing. A message therefore
// counts as one line only if it ends with its newline.
int lines(const std::string& text) {
    int n = 0;
    for (char c : text)
        n += c == '\n';
    return n;
}

// An absolute xdg folder wins, even with no home. An unset, empty or relative one falls back to
// .config under home, and home must be absolute too. When neither serves, the path is the empty
// string, which load and save take as having no file.
TEST(WindowStatePath, FollowsTheConfigurationFolderRules) {
    struct Case {
        const char* xdg;
        const char* home;
        std::string path;
    } cases[] = {
        {"/cfg", "/home/ann", "/cfg/alignix/alignix.conf"},
        {nullptr, "/home/ann", "/home/ann/.config/alignix/alignix.conf"},
        {"", "/home/ann", "/home/ann/.config/alignix/alignix.conf"},
        {"relative/cfg", "/home/ann", "/home/ann/.config/alignix/alignix.conf"},
        {"/cfg", nullptr, "/cfg/alignix/alignix.conf"},
        {nullptr, nullptr, ""},
        {"", "", ""},
        {nullptr, "home", ""},
    };
    // The message tells a null from an empty value: null prints as (unset), an empty string prints
    // as nothing.
    for (const Case& c : cases)
        EXPECT_EQ(window_state::config_path(c.xdg, c.home), c.path)
            << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
}

// The folder comes in as an argument, so Windows paths can be checked on a POSIX system. A
// backslash already at the end is not doubled, so "C:\\" gives C:\Alignix, not C:\\Alignix. A bare
// "C:" is refused because Windows takes it relative to the drive's current folder, and backslashes
// alone name no folder.
TEST(WindowStatePath, OnWindowsUnderAppData) {
    struct Case {
        const char* appdata;
        std::string path;
    } cases[] = {
        {"C:\\Users\\Ann\\AppData\\Roaming",
         "C:\\Users\\Ann\\AppData\\Roaming\\Alignix\\alignix.conf"},
        {"D:\\Profils\\Zo\xc3\xa9\\", "D:\\Profils\\Zo\xc3\xa9\\Alignix\\alignix.conf"},
        {"\\\\server\\home\\ann", "\\\\server\\home\\ann\\Alignix\\alignix.conf"},
        {"C:/Users/Ann", "C:/Users/Ann\\Alignix\\alignix.conf"},
        {"C:\\", "C:\\Alignix\\alignix.conf"},
        {"\\\\\\", ""},
        {"Users\\Ann", ""},
        {"C:", ""},
        {"", ""},
        {nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(window_state::appdata_config_path(c.appdata), c.path)
            << (c.appdata ? c.appdata : "(unset)");
}

// A bad line costs itself and whatever depends on it, while good lines around it still count. Size
// and position each go in pairs: a good height beside a bad width is dropped, and so is an x with
// no y.
TEST(WindowStateText, WhatAFileMeans) {
    const State size{1280, 960};
    const State full{1024, 768, true, -20, 35, true, Scaling::sharp};
    // Expected from "width = abc, height = 960, fullscreen = true": the height loses its partner,
    // so both sizes stay 0, while fullscreen is still taken.
    const State only_fullscreen{0, 0, false, 0, 0, true};
    const State sharp{0, 0, false, 0, 0, false, Scaling::sharp};
    const State maximised{800, 600, false, 0, 0, false, Scaling::automatic, true};
    // The text is a std::string so that a case can hold a NUL byte. That case gives its length,
    // 16, since a string built from the literal alone would stop at the NUL, after "width = 1280",
    // and would look like a good line.
    struct Case {
        std::string text;
        State state;
        bool problem;
    } cases[] = {
        {"", State{}, false},
        {"width = 1280\nheight = 960\n", size, false},
        {"# left\r\n\r\n  width=1024 \r\n\theight =768\r\nx = -20\ny= 35\nfullscreen = true\n"
         "scaling = sharp",
         full, false},
        {"scaling = auto\nfullscreen = false\n", State{}, false},
        {"width = 800\nheight = 600\nmaximised = true\n", maximised, false},
        // A byte-order mark, as Notepad writes one, is no part of the first key.
        {"\xEF\xBB\xBFwidth = 1280\r\nheight = 960\r\n", size, false},
        {"\xEF\xBB\xBF", State{}, false},
        {"\xEF\xBBwidth = 1280\nheight = 960\n", State{}, true},
        {"width = 1280\nheight = 960\n\xEF\xBB\xBFx = 1\ny = 2\n", size, true},
        // Not a file of ours: nothing of it is taken.
        {"width = 1280\nheight = 960\nsomething else\n", size, true},
        {"= 3\nwidth = 1280\n", State{}, true},
        {std::string("width = 1280\0\x01\x02", 16), State{}, true},
        // Bad values are skipped, the rest is kept.
        {"width = abc\nheight = 960\nfullscreen = true\n", only_fullscreen, true},
        {"width = -5\nheight = 99999\n", State{}, true},
        {"width = 1280.5\nheight = 960\n", State{}, true},
        {"width = 0\nheight = 0\n", State{}, true},
        {"scaling = blurry\nfullscreen = yes\n", State{}, true},
        {"colour = red\nscaling = sharp\n", sharp, true},
        {"x = 10\n", State{}, true},
        {"x = 10\ny = 99999999999999999999\n", State{}, true},
    };
    // Each case checks the state and whether a problem was reported, not the wording. The wording
    // is checked below the loop.
    for (const Case& c : cases) {
        std::string problem;
        State s = window_state::parse(c.text, problem);
        EXPECT_TRUE(same(s, c.state)) << c.text << "\ngave\n" << show(s);
        EXPECT_EQ(!problem.empty(), c.problem) << c.text << ": " << problem;
        // load puts the problem into a single line on stderr, so the text must hold no newline of
        // its own.
        EXPECT_EQ(problem.find('\n'), std::string::npos);
    }
    std::string problem;
    window_state::parse("scaling = blurry\nfullscreen = yes\nnew = 1\n", problem);
    EXPECT_EQ(problem, "line 1: bad scaling \"blurry\" ignored (and 2 more)");
    // A setting's key that names no setting is shown as the file holds it, safely.
    window_state::parse("game.\x1b[2J = en\n", problem);
    // The escape byte comes out as the four characters \x1B, so printing the message cannot drive
    // a terminal. The bytes after it are printable and stay as they are.
    EXPECT_EQ(problem, "line 1: unknown key \"game.\\x1B[2J\" ignored");
    window_state::parse("game.lang = \x1b[2J\n", problem);
    // Here the key is well formed and the value is at fault, so the message names the key and
    // quotes the value.
    EXPECT_EQ(problem, "line 1: bad game.lang \"\\x1B[2J\" ignored");
}

// Whatever format writes, parse must accept without a complaint. For State{} this means the zero
// size cannot be written as "width = 0", because parse reports that as a problem.
TEST(WindowStateText, AWrittenStateReadsBackTheSame) {
    // Zero and negative coordinates are real positions. Whether the window has one is told by
    // has_position, never by x or y being non-zero.
    const State positioned{700, 500, true, 0, -1, false, Scaling::integer};
    const State full{0, 0, false, 0, 0, true, Scaling::sharp};
    // Fullscreen and maximised are separate flags, and both must survive together.
    const State maximised{900, 700, true, 5, 6, true, Scaling::automatic, true};
    for (const State& s : {State{}, positioned, full, maximised}) {
        std::string problem;
        EXPECT_TRUE(same(window_state::parse(window_state::format(s), problem), s)) << show(s);
        EXPECT_EQ(problem, "");
    }
}

TEST(WindowStateText, SettingsAreGameLinesBesideTheWindow) {
    using window_state::Settings;
    // The "game." prefix marks a setting and is taken off its name: "game.score.5x5 = 3 1 0"
    // becomes score.5x5 with the value "3 1 0". An empty value is kept, but an empty name, a
    // capital in the name, or a control or non-ASCII byte in the value is refused. A plain "lang"
    // is an unknown key, not a setting.
    struct Case {
        std::string text;
        Settings settings;
        bool problem;
    } cases[] = {
        {"game.lang = en\nwidth = 800\nheight = 600\n", {{"lang", "en"}}, false},
        {"game.lang=fr\ngame.score.5x5 = 3 1 0\n", {{"lang", "fr"}, {"score.5x5", "3 1 0"}}, false},
        {"game.empty =\n", {{"empty", ""}}, false},
        {"game.Lang = en\ngame. = x\ngame.lang = \x01\ngame.lang = \xc3\xa9\n", {}, true},
        {"lang = en\n", {}, true},
        // A stray line loses nothing else: the scores stay, and are written back.
        {"game.lang = en\nno pair\n", {{"lang", "en"}}, true},
        {"game.score.3.3.3.8 = 1 2 3\n\x7f\x01 garbled\ngame.marks = on\n",
         {{"score.3.3.3.8", "1 2 3"}, {"marks", "on"}},
         true},
        // So does a line holding a NUL byte, which no line of ours has.
        {std::string("game.score.3.3.3.8 = 1 2 3\nwid\0th = 1\ngame.marks = on\n", 54),
         {{"score.3.3.3.8", "1 2 3"}, {"marks", "on"}},
         true},
    };
    for (const Case& c : cases) {
        std::string problem;
        // Starts with an entry of its own, so the comparison shows that parse replaces the
        // caller's settings and does not add to them.
        Settings settings{{"left", "over"}};
        window_state::parse(c.text, problem, &settings);
        EXPECT_EQ(settings, c.settings) << c.text;
        EXPECT_EQ(!problem.empty(), c.problem) << c.text << ": " << problem;
        // Without a place for them, they are read all the same and left out.
        EXPECT_EQ(window_state::parse(c.text, problem).width,
                  window_state::parse(c.text, problem, &settings).width);
    }
    // These names cover the underscore, the dot and the digits, which must all pass through the
    // file unchanged.
    const Settings some{{"lang", "en"}, {"two_players", "on"}, {"score.3x3", "1 2 3"}};
    const State s{700, 500, true, 0, -1, false, Scaling::integer};
    std::string problem;
    Settings back;
    // The window and the settings share one file, so both are written in one call and read back in
    // one call, and neither may disturb the other.
    State read = window_state::parse(window_state::format(s, some), problem, &back);
    EXPECT_TRUE(same(read, s));
    EXPECT_EQ(back, some);
    EXPECT_EQ(problem, "");
    // What could not be read back is not written.
    EXPECT_EQ(window_state::format(s, {{"bad name", "x"}, {"lang", "en\nwidth = 1"}}),
              window_state::format(s));
}

// A window larger or further out than a file may say is saved at the nearest it may, so
// that the next run takes its own file.
TEST(WindowStateText, WrittenWithinWhatIsRead) {
    using window_state::MAX_POSITION;
    using window_state::MAX_SIZE;
    // Each number is brought within its limits by itself: a width of MAX_SIZE + 1 beside a height
    // of 480 loses one pixel and leaves the height alone. The limits themselves are allowed, as
    // the last case shows with both ends of the position range.
    struct Case {
        State saved;
        State read;
    } cases[] = {
        {{30000, 30000}, {MAX_SIZE, MAX_SIZE}},
        {{MAX_SIZE + 1, 480}, {MAX_SIZE, 480}},
        {{640, 480, true, 70000, -70000}, {640, 480, true, MAX_POSITION, -MAX_POSITION}},
        {{640, 480, true, -MAX_POSITION, MAX_POSITION},
         {640, 480, true, -MAX_POSITION, MAX_POSITION}},
    };
    for (const Case& c : cases) {
        std::string problem;
        State s = window_state::parse(window_state::format(c.saved), problem);
        EXPECT_TRUE(same(s, c.read)) << show(c.saved) << "read back as\n" << show(s);
        // An empty problem shows that the limiting happens when writing. Had the large number
        // reached the file, parse would have reported it.
        EXPECT_EQ(problem, "");
    }
}

TEST(ConfigTemporary, NamesItsWriter) {
    EXPECT_EQ(config_temporary::name("alignix.conf", 4242), "alignix.conf.4242.tmp");
    // Two forms of temporary name are told apart. One holds its writer's process number between
    // the file name and ".tmp"; the other ends in exactly six letters or digits and tells no
    // writer. So "123456" with no ".tmp" is the unnamed form, not process 123456, and five
    // characters or a hyphen match neither.
    struct Case {
        const char* entry;
        bool writer;
        unsigned long pid;
        bool unnamed;
    } cases[] = {
        {"alignix.conf.4242.tmp", true, 4242, false},
        {"alignix.conf.1.tmp", true, 1, false},
        {"alignix.conf.aB3x9Z", false, 0, true},
        {"alignix.conf.123456", false, 0, true},
        {"alignix.conf", false, 0, false},
        {"alignix.conf.tmp", false, 0, false},
        {"alignix.conf..tmp", false, 0, false},
        {"alignix.conf.-1.tmp", false, 0, false},
        {"alignix.conf.+1.tmp", false, 0, false},
        {"alignix.conf.12a.tmp", false, 0, false},
        {"alignix.conf.99999999999999999999999.tmp", false, 0, false},
        {"alignix.conf.4242.tmp.old", false, 0, false},
        {"alignix.conf.abcde", false, 0, false},
        {"alignix.conf.abc-ef", false, 0, false},
        {"other.conf.4242.tmp", false, 0, false},
        {"alignix.confX4242.tmp", false, 0, false},
    };
    for (const Case& c : cases) {
        // Starts at 0 and must still be 0 after a refused name, so a number that is signed,
        // overflows or has letters in it leaves nothing behind in the caller's variable.
        unsigned long pid = 0;
        EXPECT_EQ(config_temporary::writer("alignix.conf", c.entry, pid), c.writer) << c.entry;
        EXPECT_EQ(pid, c.pid) << c.entry;
        EXPECT_EQ(config_temporary::unnamed("alignix.conf", c.entry), c.unnamed) << c.entry;
    }
}

// GoogleTest builds a new fixture object for each test, so no test sees the files of another.
class WindowStateFile : public ::testing::Test {
  protected:
    // Binary mode keeps control bytes and line ends exactly as given. The stream is a temporary,
    // closed at the end of the statement, so the file is complete before anything reads it. It
    // makes no parent folder and does not report a failure.
    void write(const fs::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    // What `load` says on stderr while it reads.
    State load(const fs::path& file, std::string& said) {
        ::testing::internal::CaptureStderr();
        // Nothing that can return early stands between starting and ending the capture. GoogleTest
        // allows one capture of stderr at a time, so one left open would spoil the next.
        State s = window_state::load(file.string());
        said = ::testing::internal::GetCapturedStderr();
        return s;
    }
    // Gives back what save returned and puts its stderr text in said, replacing the text of an
    // earlier call.
    bool save(const fs::path& file, const State& s, std::string& said) {
        ::testing::internal::CaptureStderr();
        bool ok = window_state::save(file.string(), s);
        said = ::testing::internal::GetCapturedStderr();
        return ok;
    }
    // The order is whatever the directory gives, so a caller expecting several names must sort
    // them first.
    std::vector<std::string> names(const fs::path& folder) {
        std::vector<std::string> all;
        for (const auto& e : fs::directory_iterator(folder))
            all.push_back(e.path().filename().string());
        return all;
    }

    // Declared before dir, because members are initialised in the order of declaration and dir is
    // taken from it.
    const ScratchDir scratch;
    const fs::path dir = scratch.dir();
};

TEST_F(WindowStateFile, SavedIntoNewPrivateFoldersAndReadBack) {
    // Neither "config" nor "alignix" exists yet, so save has to make both levels.
    fs::path file = dir / "config" / "alignix" / "alignix.conf";
    State s{1366, 740, true, 12, 34, false, Scaling::sharp};
    std::string said;
    ASSERT_TRUE(save(file, s, said));
    EXPECT_EQ(said, "");
    for (const fs::path& folder : {dir / "config", dir / "config" / "alignix"}) {
        struct stat st {};
        ASSERT_EQ(stat(folder.c_str(), &st), 0);
        // Masks off the file type and compares the nine permission bits: the owner has full
        // access, the group and others none. Both new folders must have it, not just the
        // innermost.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << folder;
    }
    EXPECT_TRUE(same(load(file, said), s));
    EXPECT_EQ(said, "");

    // Saving again replaces the file and leaves no temporary file beside it.
    s.fullscreen = true;
    ASSERT_TRUE(save(file, s, said));
    EXPECT_TRUE(same(load(file, said), s));
    // The listing must hold the one name and nothing more, so a temporary file left by either save
    // would show here.
    EXPECT_EQ(names(file.parent_path()), std::vector<std::string>{"alignix.conf"});
}

TEST_F(WindowStateFile, AMissingFileIsSilentAndAnEmptyPathKeepsNothing) {
    std::string said;
    // The folder is absent as well as the file, and this first run counts as normal: defaults, and
    // no message.
    EXPECT_TRUE(same(load(dir / "alignix" / "alignix.conf", said), State{}));
    EXPECT_EQ(said, "");
    EXPECT_TRUE(same(load("", said), State{}));
    EXPECT_EQ(said, "");
    State s;
    s.fullscreen = true;
    // With no path there is nothing to do, and save reports success. save_settings differs here:
    // it returns false for an empty path.
    EXPECT_TRUE(save("", s, said));
    EXPECT_EQ(said, "");
    // Also shows that loading from the absent folder did not create it.
    EXPECT_TRUE(names(dir).empty());
}

TEST_F(WindowStateFile, AFaultyOrUnreadableFileIsIgnoredWithOneLine) {
    // However many lines are faulty, load prints one line for the file. The last text is a single
    // long comment, which has no bad setting to report, so the complaint expected there comes from
    // its 70000 bytes.
    struct Case {
        std::string text;
        State state;
    } cases[] = {
        {"width = 1280\nheight = 960\n\x7f\x45LF garbage\n", State{1280, 960}},
        {"fullscreen = maybe\nscaling = sharp\nwidth=1\n", State{}},
        {std::string(70000, '#'), State{}},
    };
    // The good scaling line stands between a bad fullscreen and a width with no height, and is the
    // one thing kept.
    cases[1].state.scaling = Scaling::sharp;
    fs::path file = dir / "alignix.conf";
    for (const Case& c : cases) {
        write(file, c.text);
        std::string said;
        EXPECT_TRUE(same(load(file, said), c.state)) << c.text.substr(0, 60);
        EXPECT_EQ(lines(said), 1) << said;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the program's name and the path.
        EXPECT_EQ(said.rfind("alignix: " + file.string() + ": ", 0), 0u) << said;
    }
    // Only a regular file is read: a folder, a FIFO with no writer (which would block a
    // plain open for ever) or a device in its place gives the defaults at once.
    fs::remove(file);
    // The regular file had to be removed first, since a folder cannot be made under a name already
    // in use.
    fs::create_directory(file);
    fs::path fifo = dir / "fifo.conf";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::path device = dir / "device.conf";
    // A link to a device that never ends: the check has to look at what the link leads to, and
    // reading it to its end would not finish.
    fs::create_symlink("/dev/zero", device);
    for (const fs::path& p : {file, fifo, device}) {
        std::string said;
        EXPECT_TRUE(same(load(p, said), State{})) << p;
        EXPECT_EQ(said, "alignix: " + p.string() + ": not a regular file; ignored\n");
    }
}

TEST_F(WindowStateFile, TheGamesChangesKeepTheWindowAndAreSilent) {
    fs::path file = dir / "alignix" / "alignix.conf";
    const State s{1366, 740, true, 12, 34, true, Scaling::sharp};
    std::string said;
    ASSERT_TRUE(save(file, s, said));
    ::testing::internal::CaptureStderr();
    // Passes settings and no window, so save_settings has to carry over the window already in the
    // file. The load below shows that both are there.
    EXPECT_TRUE(window_state::save_settings(file.string(), {{"lang", "en"}}));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    window_state::Settings settings;
    EXPECT_TRUE(same(window_state::load(file.string(), &settings), s));
    EXPECT_EQ(settings, (window_state::Settings{{"lang", "en"}}));
    // A file that cannot be written keeps nothing, without a word; no path, likewise.
    write(dir / "file", "not a folder");
    ::testing::internal::CaptureStderr();
    // The parent of the path is a regular file, so no folder or file can be made under it.
    EXPECT_FALSE(window_state::save_settings((dir / "file" / "a.conf").string(), settings));
    EXPECT_FALSE(window_state::save_settings("", settings));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// Messages show what a file holds safely: its controls written out, long values cut.
TEST_F(WindowStateFile, MessagesQuoteTheFilesBytesSafely) {
    fs::path file = dir / "alignix.conf";
    write(file, "scaling = \x1b]0;owned\x07\nwidth = " + std::string(5000, '9') + "\n");
    std::string said;
    load(file, said);
    EXPECT_EQ(said, "alignix: " + file.string() +
                        ": line 1: bad scaling \"\\x1B]0;owned\\x07\" ignored (and 1 more)\n");
    write(file, "width = " + std::string(5000, '9') + "\n");
    load(file, said);
    // A long value is cut to its first 40 bytes, followed by its full length, so 5000 digits still
    // make one short line.
    EXPECT_EQ(said, "alignix: " + file.string() + ": line 1: bad width \"" + std::string(40, '9') +
                        "\"... (5000 bytes) ignored\n");
    EXPECT_EQ(lines(said), 1);
}

// A save killed midway leaves its temporary file; the next save removes those whose
// writer is gone, and keeps those of a save still under way.
TEST_F(WindowStateFile, ASaveRemovesWhatKilledSavesLeft) {
    fs::path file = dir / "alignix.conf";
    // Gives a process number whose process has certainly ended. Waiting for the child matters:
    // until it is reaped, its number still counts as a process in use.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // Leaves at once by _exit, so the child neither goes on with the tests nor flushes output
    // buffers copied from the parent.
    if (child == 0) _exit(0);
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    unsigned long gone = static_cast<unsigned long>(child);
    // The parent of the test program serves as a writer still running. This process's own number
    // would not do, as it belongs to the one making the save.
    unsigned long alive = static_cast<unsigned long>(getppid());
    const std::string left[] = {config_temporary::name("alignix.conf", gone),
                                "alignix.conf.Xy12Ab"};
    // Stays for four different reasons: its writer is alive, it is unnamed but fresh, it belongs
    // to another file, or it is the saved file itself.
    const std::string kept[] = {config_temporary::name("alignix.conf", alive),
                                "alignix.conf.Qw34Er", "other.conf.1.tmp", "alignix.conf"};
    for (const std::string& name : left)
        write(dir / name, "width = 1");
    for (const std::string& name : kept)
        write(dir / name, "width = 1");
    // The unnamed form tells no writer: only an old one is taken as left by a killed save.
    auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Just this one is made old. Its fresh twin, Qw34Er, has the same form, so age alone decides
    // between them.
    fs::last_write_time(dir / "alignix.conf.Xy12Ab", old);
    std::string said;
    ASSERT_TRUE(save(file, State{640, 480}, said));
    std::vector<std::string> all = names(dir);
    // Both lists are sorted because a directory gives its entries in no set order.
    std::sort(all.begin(), all.end());
    std::vector<std::string> expected(std::begin(kept), std::end(kept));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
}

TEST_F(WindowStateFile, AFailedSaveSaysSoAndLeavesNothingBehind) {
    write(dir / "file", "not a folder");
    const State s{800, 600};
    std::string said;
    // "file" is a regular file, so the folder under it cannot be made and the save fails before
    // there is a file to write.
    EXPECT_FALSE(save(dir / "file" / "alignix" / "alignix.conf", s, said));
    EXPECT_EQ(lines(said), 1) << said;
    // The old file stays when the new one cannot take its place.
    fs::create_directories(dir / "cfg" / "alignix.conf");
    // A folder holding something stands where the file should go, and a file cannot be renamed
    // over it. This fails the last step of the save, not the first.
    write(dir / "cfg" / "alignix.conf" / "inside", "x");
    EXPECT_FALSE(save(dir / "cfg" / "alignix.conf", s, said));
    EXPECT_EQ(lines(said), 1) << said;
    // The one name left is the folder itself: the temporary file was removed although the save
    // failed.
    EXPECT_EQ(names(dir / "cfg"), std::vector<std::string>{"alignix.conf"});
}

} // namespace
