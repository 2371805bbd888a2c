#pragma once
// Benchmark main helpers: keeps each benchmark's CPU time as it is reported, so a program can print a ratio or a
// budget line after the table.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

namespace bench {

class TimesReporter : public benchmark::ConsoleReporter {
  public:
    // CPU time per benchmark name, in the benchmark's own unit; the median when repetitions ran.
    std::map<std::string, double> cpu;

    TimesReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            const std::string name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") cpu[name] = r.GetAdjustedCPUTime();
            } else if (!medians_.count(name)) {
                cpu[name] = r.GetAdjustedCPUTime();
            }
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") medians_[name] = true;
        }
    }
    bool Has(const std::string& name) const { return cpu.count(name) > 0; }

  private:
    std::map<std::string, bool> medians_;
};

// Also keeps wall time: work in another process or thread is not this thread's CPU time.
class RealTimesReporter : public TimesReporter {
  public:
    std::map<std::string, double> real;
    void ReportRuns(const std::vector<Run>& runs) override {
        TimesReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type != Run::RT_Aggregate)
                real[r.run_name.function_name] = r.GetAdjustedRealTime();
    }
};

// The benchmark program's main: runs what the command line selects, then `after(reporter)` prints the lines that
// follow the table.
template <typename After>
int RunAndReport(int argc, char** argv, After after) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    after(reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
