#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

// Prints the usual table and keeps each benchmark's wall time per iteration
// (milliseconds), so that a benchmark can print its ratios afterwards.
class TimingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_ms[run.run_name.function_name] = run.real_accumulated_time * 1000 / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // 0 when the benchmark did not run.
    double ms(const std::string &name) const
    {
        const auto it = m_ms.find(name);
        return it == m_ms.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_ms;
};
