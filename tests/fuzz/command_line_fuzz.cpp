// The command line, made of the option table's own names and values, their pieces and
// any bytes. An answer is --help's or --version's whole text with status 0; a fault one
// safe line on stderr with status 2; otherwise the options hold only what the table
// takes, and a later option beats an earlier one. Read through the public parser alone,
// so that the table may grow.
// Longer run (from the project's root, after ./dev/test or a build of preset asan):
//   build-asan/tests/fuzz/command_line_fuzz -max_total_time=3600 \
//       build-asan/tests/fuzz/corpus_command_line tests/fuzz/corpus/command_line
#include "command_line.h"
#include "fault.h"
#include "safe_text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using fuzz::fault;
using fuzz::require;

// The table's option names and the words of its accepted values.
std::vector<std::string> words() {
    std::vector<std::string> all = {"-", "--", "-h", "0", "17", "-1", "1", "16", ""};
    for (const command_line::OptionEntry& o : command_line::OPTIONS) {
        all.emplace_back(o.name);
        if (o.accepted == nullptr) continue;
        std::string word;
        for (const char* c = o.accepted;; ++c) {
            if (*c == ' ' || *c == ',' || *c == '\0') {
                if (!word.empty()) all.push_back(word);
                word.clear();
            } else {
                word += *c;
            }
            if (*c == '\0') break;
        }
    }
    return all;
}

std::string argument(FuzzedDataProvider& d, const std::vector<std::string>& known) {
    const auto pick = [&] {
        return known[d.ConsumeIntegralInRange<std::size_t>(0, known.size() - 1)];
    };
    switch (d.ConsumeIntegralInRange<int>(0, 5)) {
    case 0:
        return pick() + "=" + pick();
    case 1:
        return pick() + d.ConsumeRandomLengthString(8);
    case 2:
        return d.ConsumeRandomLengthString(24);
    default:
        return pick();
    }
}

bool same(const command_line::Parsed& a, const command_line::Parsed& b) {
    const command_line::Options &x = a.options, &y = b.options;
    return a.exit == b.exit && a.status == b.status && a.output == b.output && a.error == b.error &&
           x.fullscreen == y.fullscreen && x.scaling == y.scaling &&
           x.whole_scale == y.whole_scale && x.settings == y.settings;
}

// Whether some option that sets `setting` takes `value` (an option without a value, as
// --marks, takes the one word it names).
bool accepted(const std::string& setting, const std::string& value) {
    for (const command_line::OptionEntry& o : command_line::OPTIONS)
        if (o.setting != nullptr && setting == o.setting && !value.empty() &&
            value.find_first_of(" ,") == std::string::npos &&
            std::string(o.accepted).find(value) != std::string::npos)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> known = words();
    FuzzedDataProvider d(data, size);
    std::vector<std::string> arguments(d.ConsumeIntegralInRange<std::size_t>(0, 8));
    for (std::string& a : arguments) {
        a = argument(d, known);
        a = a.substr(0, a.find('\0')); // as a program's arguments come
    }
    const command_line::Parsed parsed = command_line::parse(arguments);

    std::vector<const char*> argv = {"alignix"};
    for (const std::string& a : arguments)
        argv.push_back(a.c_str());
    require(same(command_line::parse(static_cast<int>(argv.size()), argv.data()), parsed),
            "argv and the list of arguments read differently");

    if (parsed.exit) {
        if (parsed.status == 0) {
            require(parsed.error.empty(), "an answer with an error");
            require(parsed.output == command_line::help_text() ||
                        parsed.output == command_line::version_text(),
                    "an answer that is neither --help's nor --version's");
        } else {
            require(parsed.status == 2, "an exit status other than 0 and 2");
            require(parsed.output.empty(), "a fault that prints on stdout");
            const std::string& e = parsed.error;
            require(e.rfind("alignix: ", 0) == 0 && e.size() > 10 && e.back() == '\n' &&
                        e.find('\n') == e.size() - 1,
                    "a fault that is not one line naming the program");
            fuzz::check_safe(e.substr(0, e.size() - 1));
        }
        return 0;
    }

    const command_line::Options& o = parsed.options;
    require(o.whole_scale >= 0 && o.whole_scale <= command_line::MAX_WHOLE_SCALE,
            "a whole scale out of its range");
    require(o.whole_scale == 0 || o.scaling == window_layout::Scaling::integer,
            "a whole scale that is not integer scaling");
    for (const auto& [setting, value] : o.settings)
        require(accepted(setting, value), "a setting's value that no option of it accepts");

    // A later option beats an earlier one, and the state and settings take them.
    for (const char* last : {"--fullscreen", "--window"}) {
        std::vector<std::string> more = arguments;
        more.emplace_back(last);
        const command_line::Parsed p = command_line::parse(more);
        require(!p.exit && p.options.fullscreen == (last[2] == 'f'), "a later option lost");
        window_state::State remembered;
        remembered.width = 800;
        remembered.height = 600;
        remembered.maximised = d.ConsumeBool();
        const window_state::State s = command_line::starting_state(remembered, p.options);
        require(s.fullscreen == *p.options.fullscreen, "the state does not take --fullscreen");
        require(p.options.whole_scale == 0 ? s.width == 800 : s.width == 0 && !s.maximised,
                "a whole scale and a remembered size both kept");
    }
    window_state::Settings remembered = {{"lang", "xx"}, {"other", "kept"}};
    const window_state::Settings settings = command_line::starting_settings(remembered, o);
    require(settings.at("other") == "kept", "a remembered setting no option gave was lost");
    for (const auto& [setting, value] : o.settings)
        require(settings.at(setting) == value, "an option's setting not taken");
    return 0;
}
