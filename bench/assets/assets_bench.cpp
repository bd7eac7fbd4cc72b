// The ground query runs for every walker in every step; the models load once
// each at start-up. Run from the build directory (it needs pyt/ and data/).
#include "assets/frame_anim_geom.hpp"
#include "assets/landscape.hpp"
#include "assets/rwxgeom.hpp"
#include "script/pyfunctions.hpp"

#include <benchmark/benchmark.h>

namespace {

void start_python() {
    // The static initializer runs once, so pyf::init is called once per process however many
    // benchmarks call this.
    static bool started = [] {
        // The name and argv live in static storage, so they outlive the call to pyf::init.
        static char name[] = "assets_bench";
        static char* argv[] = {name, nullptr};
        pyf::init(1, argv);
        return true;
    }();
    (void)started;
}

landscape& terrain() {
    start_python();
    // This is built on first use, after Python has started, and every ground_point run shares it:
    // a 50 by 50 grid, 100 units wide and 100 deep.
    static landscape l(50, 50, 1.0, 100.0, 100.0);
    return l;
}

void BM_ground_point(benchmark::State& state) {
    landscape& l = terrain();
    // A spread of points over the whole terrain, as the walkers roam.
    std::vector<vec3> points;
    for (int i = 0; i < 64; ++i)
        points.emplace_back(-50 + (i * 37 % 100) + 0.31, 0, -50 + (i * 53 % 100) + 0.77);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(l.ground_point(points[i]));
        // Cycling through the 64 points means a single repeated input is not all that gets timed.
        i = (i + 1) % points.size();
    }
}
BENCHMARK(BM_ground_point);

void BM_landscape(benchmark::State& state) {
    start_python();
    for (auto _ : state) {
        // Each iteration runs the landscape script and builds all four buffers, so this times the
        // whole construction.
        landscape l(50, 50, 1.0, 100.0, 100.0);
        benchmark::DoNotOptimize(l.heights.data());
    }
}
BENCHMARK(BM_landscape)->Unit(benchmark::kMillisecond);

void BM_load_rwx(benchmark::State& state, char const* file, double scale) {
    start_python();
    for (auto _ : state) {
        rwxgeom g(file, scale);
        benchmark::DoNotOptimize(g.radius);
    }
}
BENCHMARK_CAPTURE(BM_load_rwx, L, "data/L.rwx", 1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_load_rwx, cube, "data/cube.rwx", 1.0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_load_rwx, playercube, "data/playercube.rwx", 4.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_load_rwx, smallcube, "data/smallcube.rwx", 3.0)->Unit(benchmark::kMicrosecond);

void BM_load_dwarf(benchmark::State& state) {
    start_python();
    for (auto _ : state) {
        // Each iteration reads the file through the script and builds its textures and buffers
        // again.
        frame_anim_geom g("data/dwarf/dwarfframes2.mm3d");
        benchmark::DoNotOptimize(g.radius);
    }
}
BENCHMARK(BM_load_dwarf)->Unit(benchmark::kMicrosecond);

} // namespace
