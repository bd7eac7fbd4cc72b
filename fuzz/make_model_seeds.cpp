// Writes the model fuzz target's own seeds into a directory: the test
// builder's small Misfit model, which loads, and variants of it that each
// stop at another of the geometry's limits.
#include "script/pyfunctions.hpp"
#include "tests/script/mm3d_builder.hpp"

#include <iostream>
#include <string>

namespace {

char const seeds[] = R"(
import os

def write_seeds(directory):
    anim = lambda frames: frame_anim(b'walk', 12.0, [walk_frame(k) for k in range(frames)])
    seeds = {
        'small.mm3d': mm3d(),
        'no-groups.mm3d': mm3d(over={'Groups': None}),
        'one-animation.mm3d': mm3d(over={'Frame Animations': var([anim(13)])}),
        'twelve-frames.mm3d': mm3d(over={'Frame Animations': var([anim(13), anim(12)])}),
        'texture-index.mm3d': mm3d(over={'Materials': var([material_record(b'skin', 0, 2)])}),
        'group-range.mm3d': mm3d(over={'Groups': var([group_record(b'body', [1, 2], 0, 0)])}),
        'vertex-index.mm3d': mm3d(over={'Triangles': fixed([triangle(0, 1, 3)], 14)}),
    }
    for name, data in seeds.items():
        write_model(os.path.join(directory, name), data)
    return len(seeds)
)";

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_model_seeds DIRECTORY (run where pyt/ is)\n";
        return 2;
    }
    pyf::init(1, argv);
    pyf::exec(test_support::mm3d_builder);
    pyf::exec(seeds);
    // None after a failure, which pyf has reported.
    boost::python::object written =
        pyf::eval("write_seeds('" + std::string(argv[1]) + "')");
    return written.is_none() ? 1 : 0;
}
