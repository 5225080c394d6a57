#pragma once

#include "TimingReporter.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <functional>

// The main() of a Qt benchmark program: headless, Google Benchmark's own
// arguments, the wall times kept for the ratios printed afterwards.
namespace BenchMain {

// Runs every benchmark asked for under an App (QApplication or
// QGuiApplication); before runs first (printing the archive, say), after gets
// the times.
template <typename App>
int run(int argc, char **argv, const std::function<void()> &before,
    const std::function<void(const TimingReporter &)> &after)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (before)
        before();
    TimingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    after(reporter);
    return 0;
}

// "archive: 100000 customers, 315.1 MB"
inline void printArchive(int records, const char *what, const QString &path)
{
    std::printf("archive: %d %s, %.1f MB\n", records, what, double(QFile(path).size()) / 1e6);
}

// "what: 12.3 ms, grep -c -i 15.0 ms, ratio 1.22 (target >= 1.0)", when both ran.
inline void printAgainstGrep(
    const TimingReporter &reporter, const char *grepName, const char *name, const char *what, double target)
{
    const double grep = reporter.ms(grepName);
    const double ms = reporter.ms(name);
    if (grep > 0 && ms > 0)
        std::printf(
            "%s: %.1f ms, grep -c -i %.1f ms, ratio %.2f (target >= %.1f)\n", what, ms, grep, grep / ms, target);
}

// "what: 850 ms (target <= 1000 ms)", when it ran.
inline void printWithin(const TimingReporter &reporter, const char *name, const char *what, double targetMs)
{
    if (const double ms = reporter.ms(name); ms > 0)
        std::printf("%s: %.0f ms (target <= %.0f ms)\n", what, ms, targetMs);
}

} // namespace BenchMain
