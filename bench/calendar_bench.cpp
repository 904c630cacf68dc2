// Speed of the lunar calendar over its whole range: conversions, month builds and the CSV that
// morvane-cal writes.
#include "CalTextRender.h"
#include "calendar/CalendarMonth.h"

#include <benchmark/benchmark.h>

using namespace calendar;

namespace {

// Every benchmark walks this range with both ends included: 1901-01-01 to 2100-12-31 is 73049
// days.
const QDate First(1901, 1, 1);
const QDate Last(2100, 12, 31);

void SolarToLunarEveryDay(benchmark::State& state) {
    for (auto _ : state) {
        for (QDate d = First; d <= Last; d = d.addDays(1)) {
            benchmark::DoNotOptimize(SolarToLunar(d));
        }
    }
    // Items are days converted: iterations times the inclusive day count, where daysTo gives 73048
    // and the +1 adds the last day.
    state.SetItemsProcessed(state.iterations() * (First.daysTo(Last) + 1));
}
BENCHMARK(SolarToLunarEveryDay)->Unit(benchmark::kMillisecond);

void RoundTripEveryDay(benchmark::State& state) {
    for (auto _ : state) {
        for (QDate d = First; d <= Last; d = d.addDays(1)) {
            benchmark::DoNotOptimize(LunarToSolar(*SolarToLunar(d)));
        }
    }
    state.SetItemsProcessed(state.iterations() * (First.daysTo(Last) + 1));
}
BENCHMARK(RoundTripEveryDay)->Unit(benchmark::kMillisecond);

// Every Gregorian month (arg 1) or every lunar month (arg 0) of the range.
void BuildEveryMonth(benchmark::State& state) {
    // Arg(1) walks the Gregorian months from First with addMonths, and Arg(0) walks lunar months
    // from a fixed start date.
    const bool gregorian = state.range(0) != 0;
    CalendarMonth month;
    int64_t builds = 0;
    for (auto _ : state) {
        if (gregorian) {
            for (QDate d = First; d <= Last; d = d.addMonths(1)) {
                // A bool adds 1 or 0, so builds counts only the SetMonth calls that succeeded,
                // summed over all iterations.
                builds += month.SetMonth(true, d);
            }
        } else {
            // Each step moves d on by the length of the lunar month just built. The walk stops at
            // the first date SetMonth refuses, which leaves the previous build in place.
            for (QDate d(1901, 2, 19); month.SetMonth(false, d); d = d.addDays(month.DayCount())) {
                ++builds;
            }
        }
    }
    state.SetItemsProcessed(builds);
}
BENCHMARK(BuildEveryMonth)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The whole job of the issue: every day converted, every month built in both modes.
void WholeRange(benchmark::State& state) {
    CalendarMonth month;
    for (auto _ : state) {
        for (QDate d = First; d <= Last; d = d.addDays(1)) {
            benchmark::DoNotOptimize(SolarToLunar(d));
        }
        for (QDate d = First; d <= Last; d = d.addMonths(1))
            month.SetMonth(true, d);
        for (QDate d(1901, 2, 19); month.SetMonth(false, d); d = d.addDays(month.DayCount())) {
        }
    }
}
BENCHMARK(WholeRange)->Unit(benchmark::kMillisecond);

void CsvWholeRange(benchmark::State& state) {
    int64_t bytes = 0;
    for (auto _ : state) {
        // The callback sees each piece of output once, and bytes sums them over every iteration,
        // as the total that SetBytesProcessed expects.
        cli::WriteCsv(First, Last, [&](const QByteArray& b) { bytes += b.size(); });
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(CsvWholeRange)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
