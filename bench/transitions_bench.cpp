// The cost of one step of every transition style at 1920x1080, as the slideshow pays it: a
// transition of 100 steps (the default step of 1 per cent) between two fitted pictures, each
// step timed alone, with one transition object serving all of them as in the slideshow. The
// preparation of a transition (its masks) is timed apart, once per transition.
//
// The machine may be shared, so each step is timed twice: by the clock on the wall, and by the
// processor time of this thread, which leaves out the time other programs took from it. The
// benchmark's time is the mean step in processor time; the counters give the mean on the wall,
// the slowest step and the preparation. At the end: the slowest style. Goal: every style's mean
// step under 8 ms.
#include "screensaver/transitions/SamplePictures.h"
#include "screensaver/transitions/Transition.h"
#include "screensaver/transitions/TransitionStyles.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <string>

using namespace transitions;

namespace {

constexpr int kSteps = 100;

struct Times {
    double cpu, wall; // milliseconds
};
Times Now() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    const double wall = std::chrono::duration<double, std::milli>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    return {t.tv_sec * 1e3 + t.tv_nsec / 1e6, wall};
}

struct Figures {
    double cpu = 0, wall = 0, worst = 0, prepare = 0; // milliseconds
};
std::map<int, Figures>& Results() {
    static std::map<int, Figures> results;
    return results;
}

Transition& Shared() {
    static Transition t;
    return t;
}

void RunStyle(benchmark::State& state, int number) {
    static const QImage from = SamplePicture(QSize(1920, 1080), false);
    static const QImage to = SamplePicture(QSize(1920, 1080), true);
    Transition& t = Shared();
    Figures f;
    std::int64_t runs = 0;
    for (auto _ : state) {
        const Times t0 = Now();
        t.Begin(number, from, to);
        f.prepare += Now().cpu - t0.cpu;
        double cpu = 0, wall = 0;
        for (int i = 1; i <= kSteps; ++i) {
            const Times s0 = Now();
            t.Step(double(i) / kSteps);
            const Times s1 = Now();
            cpu += s1.cpu - s0.cpu;
            wall += s1.wall - s0.wall;
            f.worst = std::max(f.worst, s1.cpu - s0.cpu);
        }
        benchmark::DoNotOptimize(t.Frame().constBits());
        state.SetIterationTime(cpu / kSteps / 1000);
        f.cpu += cpu / kSteps;
        f.wall += wall / kSteps;
        ++runs;
    }
    f.cpu /= double(runs);
    f.wall /= double(runs);
    f.prepare /= double(runs);
    Results()[number] = f;
    state.counters["wall_ms"] = f.wall;
    state.counters["max_step_ms"] = f.worst;
    state.counters["prepare_ms"] = f.prepare;
    state.SetLabel(StyleNumber(number).name);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv); // the sample pictures draw text
    for (int n = 1; n <= kStyleCount; ++n)
        benchmark::RegisterBenchmark(("Step/" + std::to_string(n)).c_str(), RunStyle, n)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (Results().empty()) return 0;
    auto slowest = Results().begin(), worstStep = slowest, worstPrepare = slowest,
         worstWall = slowest;
    for (auto it = Results().begin(); it != Results().end(); ++it) {
        if (it->second.cpu > slowest->second.cpu) slowest = it;
        if (it->second.wall > worstWall->second.wall) worstWall = it;
        if (it->second.worst > worstStep->second.worst) worstStep = it;
        if (it->second.prepare > worstPrepare->second.prepare) worstPrepare = it;
    }
    auto name = [](auto it) { return StyleNumber(it->first).name; };
    std::printf("slowest mean step (processor time): style %d (%s) %.2f ms; goal < 8 ms: %s\n",
                slowest->first, name(slowest), slowest->second.cpu,
                slowest->second.cpu < 8 ? "met" : "NOT met");
    std::printf("slowest mean step (wall time): style %d (%s) %.2f ms\n", worstWall->first,
                name(worstWall), worstWall->second.wall);
    std::printf("slowest single step (processor time): style %d (%s) %.2f ms\n", worstStep->first,
                name(worstStep), worstStep->second.worst);
    std::printf("slowest preparation (processor time): style %d (%s) %.2f ms\n",
                worstPrepare->first, name(worstPrepare), worstPrepare->second.prepare);
    return 0;
}
