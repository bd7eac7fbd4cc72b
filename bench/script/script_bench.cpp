// The two start-up costs of the scripting side: the interpreter start with
// its six texts, and the landscape made from the generator at every start.
// Run from the build directory, which holds the Python home "pyt".
#include "script/pyfunctions.hpp"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace bp = boost::python;

namespace {

char program_name[] = "script_bench";
char* program_argv[] = {program_name, nullptr};

// The interpreter starts once per process, so each start runs in a child.
void interpreter_start(benchmark::State& state) {
    for (auto _ : state) {
        pid_t child = fork();
        if (child == 0) {
            pyf::init(1, program_argv);
            _exit(PyErr_Occurred() ? 1 : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the interpreter did not start");
            break;
        }
    }
}
BENCHMARK(interpreter_start)->Unit(benchmark::kMillisecond);

// The landscape constructor's work: one evaluation and the seven conversions.
void landscape_generation(benchmark::State& state) {
    static bool started = false;
    if (!started) {
        pyf::init(1, program_argv);
        started = true;
    }
    for (auto _ : state) {
        bp::str expression(bp::str("landscape_gen(%s,%s,%s,%s,%s)") %
                           bp::make_tuple(1.0, 50, 50, 100.0, 100.0));
        bp::tuple t(pyf::eval(expression));
        std::vector<std::vector<double>> heights;
        std::vector<double> coords, normals, texcoords;
        std::vector<int> triangles;
        pyf::to_vector(t[0], heights);
        pyf::to_vector(t[1], coords);
        pyf::to_vector(t[2], triangles);
        pyf::to_vector(t[3], normals);
        pyf::to_vector(t[4], texcoords);
        double tri_xsize = bp::extract<double>(t[5]);
        double tri_zsize = bp::extract<double>(t[6]);
        benchmark::DoNotOptimize(tri_xsize + tri_zsize);
        benchmark::DoNotOptimize(normals.data());
    }
}
BENCHMARK(landscape_generation)->Unit(benchmark::kMillisecond);

}  // namespace
