// alignix-compare: the game's search against the literal one on the corpus. For
// every position it checks that both build the same list, node for node, and
// times both: the game's search by its fastest of five runs, the literal one by
// a single run in a child process stopped after --limit seconds (60 by default).
// In each group the positions after the first the literal search did not finish
// are not tried with it. "ratio" is the literal time over the fast time summed on
// the positions where both ran, "least" the smallest ratio of one position.
//   alignix-compare [--corpus FILE] [--limit SECONDS] [--only TEXT]
#include "corpus.h"
#include "liste.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Nodes = std::vector<std::pair<int, float>>;

Nodes BuildList(const Position& p, bool use_literal, double& seconds) {
    auto start_time = std::chrono::steady_clock::now();
    liste* L;
    InitListe(&L);
    ListMoves(p, use_literal, &L);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_time).count();
    Nodes n;
    for (const liste* q = L; q != nullptr; q = q->frere)
        n.emplace_back(q->position, q->valeur);
    TuerListe(&L);
    return n;
}

// The literal list and its time, computed in a child that the alarm stops; false
// when it did not finish in time.
bool Literal(const Position& p, int limit, Nodes& nodes, double& seconds) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return false;
    pid_t child = fork();
    if (child == 0) {
        close(pipe_fds[0]);
        alarm(static_cast<unsigned>(limit));
        double s = 0;
        Nodes n = BuildList(p, true, s);
        std::string text = std::to_string(s);
        for (const auto& e : n)
            text += " " + std::to_string(e.first) + " " + std::to_string(e.second);
        text += "\n";
        ssize_t written = write(pipe_fds[1], text.data(), text.size());
        _exit(written == static_cast<ssize_t>(text.size()) ? 0 : 1);
    }
    close(pipe_fds[1]);
    std::string received;
    char buffer[4096];
    ssize_t kind;
    while ((kind = read(pipe_fds[0], buffer, sizeof buffer)) > 0)
        received.append(buffer, static_cast<std::size_t>(kind));
    close(pipe_fds[0]);
    int statut = 0;
    if (child < 0 || waitpid(child, &statut, 0) != child || !WIFEXITED(statut) ||
        WEXITSTATUS(statut) != 0)
        return false;
    const char* c = received.c_str();
    char* end_time = nullptr;
    seconds = std::strtod(c, &end_time);
    nodes.clear();
    for (c = end_time; *c != '\n' && *c != '\0'; c = end_time) {
        long position = std::strtol(c, &end_time, 10);
        float valeur = std::strtof(end_time, &end_time);
        nodes.emplace_back(static_cast<int>(position), valeur);
    }
    return true;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

double Worst(const std::vector<double>& v) {
    return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char** argv) {
    std::string path = ALIGNIX_CORPUS;
    int limit = 60;
    std::string only;
    for (int k = 1; k < argc; k++) {
        if (std::strcmp(argv[k], "--corpus") == 0 && k + 1 < argc)
            path = argv[++k];
        else if (std::strcmp(argv[k], "--limit") == 0 && k + 1 < argc)
            limit = std::atoi(argv[++k]);
        else if (std::strcmp(argv[k], "--only") == 0 && k + 1 < argc)
            only = argv[++k];
        else {
            std::fprintf(stderr, "usage: alignix-compare [--corpus FILE] [--limit SECONDS] "
                                 "[--only TEXT]\n");
            return 2;
        }
    }
    std::vector<Group> groups;
    std::string error;
    if (!ReadCorpus(path, groups, error)) {
        std::fprintf(stderr, "alignix-compare: %s\n", error.c_str());
        return 2;
    }
    double nothing = 0;
    BuildList(groups.front().positions.front(), false, nothing);

    std::printf("%-16s %4s | %10s %10s | %9s %12s %12s | %9s %9s\n", "setting stage", "n",
                "median ms", "worst ms", "literal", "median ms", "worst ms", "ratio", "least");
    int differences = 0;
    for (const Group& g : groups) {
        if (g.name.find(only) == std::string::npos) continue;
        std::vector<double> fast_times, literal_times;
        double total_fast = 0, total_literal = 0, least = 0;
        bool stopped = false;
        for (const Position& p : g.positions) {
            double best = 1e300;
            Nodes fast;
            for (int k = 0; k < 5; k++) {
                double s = 0;
                fast = BuildList(p, false, s);
                best = std::min(best, s);
            }
            fast_times.push_back(best);
            Nodes reference;
            double s = 0;
            if (stopped || !Literal(p, limit, reference, s)) {
                stopped = true;
                continue;
            }
            if (reference != fast) {
                differences++;
                std::printf("DIFFERENT LISTS: %s %d %d %d %d ...\n", g.name.c_str(), p.lo, p.la,
                            p.nb, p.deg);
            }
            literal_times.push_back(s);
            total_fast += best;
            total_literal += s;
            double r = s / best;
            least = literal_times.size() == 1 ? r : std::min(least, r);
        }
        std::string done =
            std::to_string(literal_times.size()) + "/" + std::to_string(fast_times.size());
        if (literal_times.empty())
            std::printf("%-16s %4zu | %10.3f %10.3f | %9s %12s %12s | %9s %9s\n", g.name.c_str(),
                        fast_times.size(), Median(fast_times) * 1e3, Worst(fast_times) * 1e3,
                        done.c_str(), "-", "-", "-", "-");
        else
            std::printf("%-16s %4zu | %10.3f %10.3f | %9s %12.3f %12.3f | %9.0f %9.0f\n",
                        g.name.c_str(), fast_times.size(), Median(fast_times) * 1e3,
                        Worst(fast_times) * 1e3, done.c_str(), Median(literal_times) * 1e3,
                        Worst(literal_times) * 1e3, total_literal / total_fast, least);
        std::fflush(stdout);
    }
    return differences == 0 ? 0 : 1;
}
