/*
 * Turns the program's arguments into an Options value, or into a text and an exit status. The
 * OPTIONS table drives the lookup of names, the check of settings' values and the option lines of
 * the help. Control goes from parse_or_exit through the two parse overloads; starting_state and
 * starting_settings then lay the options over what was remembered. Only parse_or_exit prints or
 * ends the process: the other functions hand back their result and keep no state between calls.
 */
#include "command_line.h"

#include "quoted_text.h"
#include "settings.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#ifndef ALIGNIX_VERSION
#error "ALIGNIX_VERSION must name the program's version"
#endif

namespace command_line {

namespace {

#ifdef _WIN32
// Finishes the sentence that help_text leaves open, so it starts with the path and brings the
// final line break.
const char* const REMEMBERED_IN =
    "%APPDATA%\\Alignix\\alignix.conf; the options given are remembered too.\n";
#else
const char* const REMEMBERED_IN = "$XDG_CONFIG_HOME/alignix/alignix.conf (by default\n"
                                  "~/.config/alignix/alignix.conf); the options given are "
                                  "remembered too.\n"
                                  "See alignix(6) for more.\n";
#endif

// Carries fresh default options: what was read before the fault is dropped.
Parsed fault(const std::string& what) {
    Parsed p;
    p.exit = true;
    p.status = 2;
    p.error = "alignix: " + what + "\n";
    return p;
}

// Status stays 0. Since parse returns this at once, "--help --bogus" succeeds while "--bogus
// --help" is a fault.
Parsed answer(const std::string& text) {
    Parsed p;
    p.exit = true;
    p.output = text;
    return p;
}

std::string quote(const std::string& text) { return quoted_text::quoted(text, '\''); }

bool parse_whole_scale(const std::string& text, int& scale) {
    int n = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    // from_chars stops at the first character it cannot use, so "2x" and "2.5" fail on ptr, and
    // "+2" or " 2" on ec. 0 and 17 parse but fall outside the range. `scale` is written only on
    // success.
    if (ec != std::errc() || ptr != end || text.empty() || n < 1 || n > MAX_WHOLE_SCALE)
        return false;
    scale = n;
    return true;
}

// The options' lines of --help: the name and its value in a column of their own.
std::string options_help() {
    constexpr std::size_t NAME_COLUMN = 16;
    const std::string indent(2 + NAME_COLUMN, ' ');
    std::string text;
    for (const OptionEntry& o : OPTIONS) {
        std::string name = o.name;
        if (o.value != nullptr) name += std::string(" ") + o.value;
        // At least one space always follows the name: "--scale MODE" has 12 characters and is
        // padded to 16. A name of 16 or more would push its first help line out of the column.
        name.resize(std::max(name.size() + 1, NAME_COLUMN), ' ');
        text += "  " + name;
        for (const char* line = o.help; *line != '\0';) {
            const char* end = std::strchr(line, '\n');
            if (end == nullptr) end = line + std::strlen(line);
            if (line != o.help) text += indent;
            text.append(line, end) += '\n';
            // Steps over the line break, or stays on the closing null, which ends the loop.
            line = *end == '\n' ? end + 1 : end;
        }
    }
    return text;
}

// Whether `value` is one of the words of an accepted values' text ("a, b or c").
bool one_of(const std::string& value, const char* accepted) {
    // Spaces around the text and in place of commas let each word be found whole: "fr or en"
    // becomes " fr or en ", where " fr " matches and " f " does not. Values that are empty or
    // contain a space could match across words, and "or" only joins the list, so all three are
    // refused.
    std::string words = std::string(" ") + accepted + " ";
    for (std::size_t at; (at = words.find(',')) != std::string::npos;)
        words[at] = ' ';
    return !value.empty() && value != "or" && value.find(' ') == std::string::npos &&
           words.find(" " + value + " ") != std::string::npos;
}

// Names must match exactly, without abbreviations. The pointer leads into the constant table and
// stays valid.
const OptionEntry* find_option(const std::string& name) {
    for (const OptionEntry& o : OPTIONS)
        if (name == o.name) return &o;
    return nullptr;
}

} // namespace

std::string help_text() {
    return "Usage: alignix [OPTION]...\n"
           "Alignix: n in a row against the computer, played with the mouse, the keys\n"
           "or a game controller.\n"
           "\n"
           "Options:\n" +
           options_help() +
           "\n"
           "F11 or Alt+Enter switches between the window and full screen.\n"
           "\n"
           "During your turn, Ctrl+Z or Backspace takes back your last move and the\n"
           "computer's answer (again and again, back to the start of the game; with two\n"
           "players one move), and H blinks the cell the computer would play in your\n"
           "place. A game controller's Back (Select) and Y do the same.\n"
           "\n"
           "Without a mouse: the arrow keys move the pointer (a tap one pixel, held\n"
           "faster and faster; with Shift slowly), Ctrl+arrow jumps to the next button\n"
           "or cell that way (in a window, to its own buttons, radio buttons and list\n"
           "items), Space or Enter is the left button and Ctrl+Space or the\n"
           "Menu key the right one. A game controller's left stick moves the pointer,\n"
           "its d-pad jumps between buttons, A is the left button and B or X the right\n"
           "one.\n"
           "\n"
           "The window's title shows the games won, drawn and lost at the setting being\n"
           "played.\n"
           "\n"
           "The window's size, position, full screen and scaling, the language, the\n"
           "marks, two players and each setting's score are remembered in\n" +
           std::string(REMEMBERED_IN);
}

std::string version_text() { return std::string("alignix ") + ALIGNIX_VERSION + "\n"; }

Parsed parse(const std::vector<std::string>& arguments) {
    Parsed parsed;
    Options& o = parsed.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        std::string name = a;
        std::optional<std::string> value;
        std::size_t equals = a.find('=');
        // Splits at the first '=' only: "--scale=2" gives "--scale" and "2". "--lang=" gives an
        // empty value, which is not the same as no value: it is refused as a bad one instead of
        // taking the next argument.
        if (a.rfind("--", 0) == 0 && equals != std::string::npos) {
            name = a.substr(0, equals);
            value = a.substr(equals + 1);
        }
        const OptionEntry* option = find_option(name);
        if (option == nullptr) {
            // A lone "-" counts as an unexpected argument, not as an option.
            if (a.size() > 1 && a[0] == '-')
                return fault("unknown option " + quote(a) + " (see alignix --help)");
            return fault("unexpected argument " + quote(a) + " (see alignix --help)");
        }
        if (option->value == nullptr && value) return fault(name + " takes no value");
        if (option->value != nullptr && !value) {
            if (i + 1 == arguments.size())
                return fault(name + " needs a value: " + option->accepted);
            // The next argument is taken whatever it looks like: in "--lang --help", "--help"
            // becomes the language and is refused.
            value = arguments[++i];
        }
        // A flag stores its fixed word, so "--marks --no-marks" ends with marks set to "off".
        if (option->setting != nullptr && option->value == nullptr) {
            o.settings[option->setting] = option->accepted;
            continue;
        }
        if (option->setting != nullptr) {
            if (!one_of(*value, option->accepted))
                return fault("bad value " + quote(*value) + " for " + name + ": " +
                             option->accepted);
            o.settings[option->setting] = *value;
            continue;
        }
        switch (option->option) {
        case Option::FULLSCREEN:
        case Option::WINDOW:
            // Both options write the same field, so the last one given wins.
            o.fullscreen = option->option == Option::FULLSCREEN;
            break;
        case Option::SCALE: {
            window_layout::Scaling mode;
            // Mode words are tried before numbers. Each branch sets both fields, so that "--scale
            // 3 --scale sharp" does not keep the 3.
            if (window_layout::parse_scaling(*value, mode)) {
                o.scaling = mode;
                o.whole_scale = 0;
            } else if (parse_whole_scale(*value, o.whole_scale)) {
                o.scaling = window_layout::Scaling::integer;
            } else {
                return fault("bad value " + quote(*value) + " for --scale: " + option->accepted);
            }
            break;
        }
        case Option::SETTING: // taken above
            break;
        case Option::RESET_SCORES:
            o.reset_scores = true;
            break;
        case Option::HELP:
            return answer(help_text());
        case Option::VERSION:
            return answer(version_text());
        }
    }
    return parsed;
}

Parsed parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Starts at 1 to skip the program's name; with no further arguments the defaults are returned.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return parse(arguments);
}

Options parse_or_exit(int argc, const char* const* argv) {
    Parsed p = parse(argc, argv);
    if (!p.exit) return p.options;
    // At most one of the two texts is filled: answer sets the output, fault the error.
    std::fputs(p.output.c_str(), stdout);
    std::fflush(stdout); // before the error, in the order written
    std::fputs(p.error.c_str(), stderr);
    std::exit(p.status);
}

window_state::State starting_state(window_state::State remembered, const Options& options) {
    window_state::State s = remembered;
    if (options.scaling) s.scaling = *options.scaling;
    // Must come before the --fullscreen step below: "--scale 2" clears a remembered full screen,
    // while "--scale 2 --fullscreen" sets it again.
    if (options.whole_scale > 0) {
        s.width = s.height = 0;
        s.fullscreen = false;
        s.maximised = false;
    }
    if (options.fullscreen) s.fullscreen = *options.fullscreen;
    return s;
}

window_state::Settings starting_settings(window_state::Settings remembered,
                                         const Options& options) {
    // The loop goes on from the iterator erase returns, as the erased one is no longer valid.
    // rfind from position 0 matches the prefix only at the start of a name.
    if (options.reset_scores)
        for (auto it = remembered.begin(); it != remembered.end();)
            it = it->first.rfind(settings::SCORES_PREFIX, 0) == 0 ? remembered.erase(it)
                                                                  : std::next(it);
    // Settings not named by an option keep their remembered value.
    for (const auto& [name, value] : options.settings)
        remembered[name] = value;
    return remembered;
}

} // namespace command_line
