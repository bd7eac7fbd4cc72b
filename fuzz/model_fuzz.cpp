// Feeds arbitrary bytes to the model readers the way start-up reads a model:
// from a file, through the embedded scripts, into the geometry with its limit
// checks; each input is read once as a Misfit model and once as a RenderWare
// one, and the loaded geometry is drawn in every frame it can show. A read
// must end in a model, in a Python error that the scripts raised (reported,
// then cleared here), or in a model_error refusal.
#include "assets/frame_anim_geom.hpp"
#include "assets/model_error.hpp"
#include "assets/rwxgeom.hpp"
#include "script/pyfunctions.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

std::string input_file;

void remove_input_file() { std::remove(input_file.c_str()); }

void make_input_file() {
    std::string pattern = (std::filesystem::temp_directory_path() / "model_fuzz-XXXXXX").string();
    int const fd = mkstemp(pattern.data());
    if (fd < 0) {
        std::perror("model_fuzz: no temporary file");
        std::exit(1);
    }
    close(fd);
    input_file = pattern;
    std::atexit(remove_input_file);
}

template <class Load> void refused_or_loaded(Load const& load) {
    try {
        load();
    } catch (boost::python::error_already_set const&) {
        // The program would end here; the next input starts clean.
        PyErr_Clear();
    } catch (model_error const&) {
    }
}

} // namespace

// The interpreter is never shut down and geometry buffers live to the end by
// design, so what they hold would show as leaked at exit and after inputs.
extern "C" char const* __asan_default_options() { return "detect_leaks=0"; }

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
    // The interpreter takes its home from pyt/ in the working directory, as
    // the program does.
    if (!std::filesystem::is_directory("pyt")) {
        std::fprintf(stderr, "model_fuzz: run it where pyt/ is (the repository root)\n");
        std::exit(1);
    }
    pyf::init(1, *argv);
    make_input_file();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
    std::ofstream(input_file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<char const*>(data), static_cast<std::streamsize>(size));
    refused_or_loaded([] {
        frame_anim_geom g(input_file);
        for (int f = 0; f <= frame_anim_geom::walk_frames; ++f) {
            g.draw(false);
            g.next_frame();
        }
    });
    refused_or_loaded([] { rwxgeom(input_file, 1.0).draw(false); });
    return 0;
}
