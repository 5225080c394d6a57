#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

// Wall time from starting a helper process to its window being painted, and
// to the process having ended, for the program's login window, for a bare Qt
// window and for a plain window with a caption, a box and two buttons. Runs
// take turns so that all meet the same machine load.

namespace {

constexpr int kRuns = 20;

struct Sample {
    double shownMs;
    double exitMs;
};

struct Helper {
    const char *name;
    const char *path;
    const char *line;
    std::vector<Sample> samples;
};

bool runOnce(Helper &helper)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.setStandardErrorFile(QProcess::nullDevice());

    QElapsedTimer clock;
    clock.start();
    process.start(QString::fromLocal8Bit(helper.path), {});
    if (!process.waitForStarted(10000))
        return false;
    QByteArray out;
    double shownMs = -1;
    while (!out.contains('\n') && process.waitForReadyRead(30000))
        out += process.readAllStandardOutput();
    if (out.contains('\n'))
        shownMs = double(clock.nsecsElapsed()) / 1e6;
    if (!process.waitForFinished(30000))
        return false;
    const double exitMs = double(clock.nsecsElapsed()) / 1e6;
    out += process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0
        || out.trimmed() != QByteArray(helper.line) || shownMs < 0)
        return false;
    helper.samples.push_back({shownMs, exitMs});
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double medianOf(const Helper &helper, double Sample::*field)
{
    std::vector<double> values;
    for (const Sample &s : helper.samples)
        values.push_back(s.*field);
    return median(values);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Helper login{"login window", STARTUP_LOGIN, "login window shown", {}};
    Helper bare{"bare window", STARTUP_BARE, "bare window shown", {}};
    Helper text{"text window", STARTUP_TEXT, "text window shown", {}};

    // One untimed run each, so both start with the libraries in the page cache.
    for (Helper *h : {&login, &bare, &text}) {
        if (!runOnce(*h)) {
            std::fprintf(stderr, "%s: helper %s failed\n", h->name, h->path);
            return 1;
        }
        h->samples.clear();
    }
    for (int i = 0; i < kRuns; ++i) {
        Helper *order[] = {&login, &bare, &text};
        std::rotate(order, order + i % 3, order + 3);
        for (Helper *h : order) {
            if (!runOnce(*h)) {
                std::fprintf(stderr, "%s: helper %s failed on run %d\n", h->name, h->path, i + 1);
                return 1;
            }
        }
    }

    for (const Helper *h : {&login, &bare, &text}) {
        std::vector<double> exits;
        for (const Sample &s : h->samples)
            exits.push_back(s.exitMs);
        std::printf("%-13s %d runs: median %.1f ms to shown, %.1f ms to exit (exit min %.1f, max %.1f)\n", h->name,
            int(h->samples.size()), medianOf(*h, &Sample::shownMs), medianOf(*h, &Sample::exitMs),
            *std::min_element(exits.begin(), exits.end()), *std::max_element(exits.begin(), exits.end()));
    }
    // "Exit" includes building the other windows, which happens after the login window is shown.
    std::printf("login/bare ratio to exit: %.2f\n", medianOf(login, &Sample::exitMs) / medianOf(bare, &Sample::exitMs));
    std::printf("login/bare ratio to shown: %.2f (target <= 1.5)\n",
        medianOf(login, &Sample::shownMs) / medianOf(bare, &Sample::shownMs));
    std::printf("text/bare ratio to shown: %.2f; login/text ratio to shown: %.2f\n",
        medianOf(text, &Sample::shownMs) / medianOf(bare, &Sample::shownMs),
        medianOf(login, &Sample::shownMs) / medianOf(text, &Sample::shownMs));
    return 0;
}
