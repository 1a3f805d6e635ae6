#pragma once
// The games won, drawn and lost against the computer, counted for each setting (rows,
// columns, symbols to align, depth), and their text: one line a setting where they are
// kept between runs, and the score the window's title shows.
#include <string>
#include <vector>

namespace scores {

struct Setting {
    int lo = 0, la = 0, nb = 0, deg = 0;
    bool operator==(const Setting& o) const {
        return lo == o.lo && la == o.la && nb == o.nb && deg == o.deg;
    }
};

struct Tally {
    int won = 0, drawn = 0, lost = 0;
    bool empty() const { return won == 0 && drawn == 0 && lost == 0; }
};

enum class Outcome { won, drawn, lost };

// A count stops here rather than overflow.
inline constexpr int MAX_COUNT = 999999999;

// A setting's line: "lo la nb deg won drawn lost", seven whole numbers.
std::string format_line(const Setting& setting, const Tally& tally);
// False, with `problem` saying why, unless the line is seven numbers in range: a setting
// the menu or the dialog can make, and counts from 0 to MAX_COUNT.
bool parse_line(const std::string& line, Setting& setting, Tally& tally, std::string& problem);

class Table {
  public:
    Tally tally(const Setting& setting) const;
    void count(const Setting& setting, Outcome outcome);
    void clear() { rows_.clear(); }

    // One line a setting, in the order they were first counted.
    std::string text() const;
    // The lines of `text` that parse; each other non-blank line is passed over and named
    // in `problems` ("line 3: ..."). A setting given twice keeps its last line.
    static Table from_text(const std::string& text, std::vector<std::string>& problems);

  private:
    struct Row {
        Setting setting;
        Tally tally;
    };
    std::vector<Row> rows_;
    Tally& row(const Setting& setting);
};

} // namespace scores
