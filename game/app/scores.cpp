#include "scores.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace scores {

namespace {

bool in_range(long v, long low, long high) { return v >= low && v <= high; }

} // namespace

std::string format_line(const Setting& s, const Tally& t) {
    std::ostringstream out;
    out << s.lo << ' ' << s.la << ' ' << s.nb << ' ' << s.deg << ' ' << t.won << ' ' << t.drawn
        << ' ' << t.lost;
    return out.str();
}

bool parse_line(const std::string& line, Setting& setting, Tally& tally, std::string& problem) {
    long v[7];
    const char* p = line.c_str();
    for (long& value : v) {
        while (*p == ' ' || *p == '\t')
            p++;
        if (*p < '0' || *p > '9') {
            problem = "expected seven whole numbers";
            return false;
        }
        char* end = nullptr;
        errno = 0;
        value = std::strtol(p, &end, 10);
        if (errno == ERANGE) value = -1;
        p = end;
    }
    while (*p == ' ' || *p == '\t' || *p == '\r')
        p++;
    if (*p != '\0') {
        problem = "expected seven whole numbers";
        return false;
    }
    if (!in_range(v[0], 3, 8) || !in_range(v[1], 3, 8) || !in_range(v[2], 3, 5) ||
        !in_range(v[3], 2, 8)) {
        problem = "no such setting";
        return false;
    }
    if (!in_range(v[4], 0, MAX_COUNT) || !in_range(v[5], 0, MAX_COUNT) ||
        !in_range(v[6], 0, MAX_COUNT)) {
        problem = "a count out of range";
        return false;
    }
    setting = {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
               static_cast<int>(v[3])};
    tally = {static_cast<int>(v[4]), static_cast<int>(v[5]), static_cast<int>(v[6])};
    return true;
}

Tally Table::tally(const Setting& setting) const {
    for (const Row& r : rows_)
        if (r.setting == setting) return r.tally;
    return {};
}

Tally& Table::row(const Setting& setting) {
    for (Row& r : rows_)
        if (r.setting == setting) return r.tally;
    rows_.push_back({setting, {}});
    return rows_.back().tally;
}

void Table::count(const Setting& setting, Outcome outcome) {
    Tally& t = row(setting);
    int& n = outcome == Outcome::won ? t.won : outcome == Outcome::drawn ? t.drawn : t.lost;
    if (n < MAX_COUNT) n++;
}

std::string Table::text() const {
    std::string out;
    for (const Row& r : rows_)
        out += format_line(r.setting, r.tally) + "\n";
    return out;
}

Table Table::from_text(const std::string& text, std::vector<std::string>& problems) {
    Table table;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); number++) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        Setting s;
        Tally t;
        std::string problem;
        if (parse_line(line, s, t, problem))
            table.row(s) = t;
        else
            problems.push_back("line " + std::to_string(number) + ": " + problem);
    }
    return table;
}

} // namespace scores
