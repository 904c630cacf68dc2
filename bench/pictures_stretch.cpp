// Resamples camera-sized pictures to screen sizes with SmoothStretch and, in the same run, with
// OpenCV's default resize (INTER_LINEAR, its own threads and vector code), then prints the ratio
// of the two times for every case. Goal: a ratio of at most 1.0.
#include "shared/Stretch.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>

#ifdef MORVANE_BENCH_OPENCV
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#endif

namespace {

struct Case {
    int W, H, w, h;
};
constexpr Case kCases[] = {
    {4000, 3000, 1920, 1080},
    {4000, 3000, 2560, 1440},
    {6000, 4000, 1920, 1080},
    {6000, 4000, 2560, 1440},
};

const Bitmap24& Source(int W, int H) {
    static std::map<std::pair<int, int>, Bitmap24> cache;
    Bitmap24& b = cache[{W, H}];
    if (b.IsEmpty()) {
        b.Allocate(W, H);
        std::mt19937 random(W ^ H);
        for (int y = 0; y < H; ++y)
            for (int i = 0; i < b.Stride(); ++i)
                b.Row(y)[i] = std::uint8_t(random());
    }
    return b;
}

std::string Name(const char* what, const Case& c) {
    return std::string(what) + "/" + std::to_string(c.W) + "x" + std::to_string(c.H) + "->" +
           std::to_string(c.w) + "x" + std::to_string(c.h);
}

void RunSmoothStretch(benchmark::State& state, Case c) {
    const Bitmap24& src = Source(c.W, c.H);
    Bitmap24 dest;
    dest.Allocate(c.w, c.h);
    for (auto _ : state) {
        SmoothStretch(dest, 0, 0, c.w, c.h, src, 0, 0, c.W, c.H);
        benchmark::DoNotOptimize(dest.Bits());
    }
}

#ifdef MORVANE_BENCH_OPENCV
void RunOpenCv(benchmark::State& state, Case c) {
    Bitmap24& src = const_cast<Bitmap24&>(Source(c.W, c.H));
    const cv::Mat in(c.H, c.W, CV_8UC3, src.Bits(), std::size_t(src.Stride()));
    cv::Mat out(c.h, c.w, CV_8UC3);
    for (auto _ : state) {
        cv::resize(in, out, cv::Size(c.w, c.h), 0, 0, cv::INTER_LINEAR);
        benchmark::DoNotOptimize(out.data);
    }
}
#endif

// Collects the times to print the ratios after the usual report.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // One time per benchmark: its median over repetitions when there are some.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Iteration && !medians_.count(name))
                times_[name] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[name] = run.GetAdjustedRealTime();
                medians_.insert(name);
            }
        }
    }
    void PrintRatios() const {
        for (const Case& c : kCases) {
            const auto ours = times_.find(Name("SmoothStretch", c) + "/real_time");
            const auto theirs = times_.find(Name("OpenCvResize", c) + "/real_time");
            if (ours == times_.end() || theirs == times_.end()) continue;
            std::printf("ratio SmoothStretch / OpenCV %s: %.2f\n", Name("", c).c_str() + 1,
                        ours->second / theirs->second);
        }
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> medians_;
};

} // namespace

int main(int argc, char** argv) {
    for (const Case& c : kCases) {
        // Interleaved, so a machine that gets busier hurts both sides alike.
        benchmark::RegisterBenchmark(Name("SmoothStretch", c).c_str(), RunSmoothStretch, c)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
#ifdef MORVANE_BENCH_OPENCV
        benchmark::RegisterBenchmark(Name("OpenCvResize", c).c_str(), RunOpenCv, c)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
#endif
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
