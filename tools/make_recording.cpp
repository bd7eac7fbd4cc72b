// Writes the pad recording of tools/pad_recording.hpp to a file.
//
//   make_recording FILE STEPS [SHOT_EVERY]
//
// SHOT_EVERY (10 when not given) 0 writes move events alone, whose bytes do
// not depend on the build's size type.
#include "tools/pad_recording.hpp"

#include <cstdlib>
#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: make_recording FILE STEPS [SHOT_EVERY]\n";
        return 2;
    }
    long const steps = std::atol(argv[2]);
    long const shot_every = argc == 4 ? std::atol(argv[3]) : 10;
    std::ofstream file(argv[1], std::ios::out | std::ios::binary | std::ios::trunc);
    if (!file.good()) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    write_pad_recording(*file.rdbuf(), steps, shot_every);
    file.close();
    return file.fail() ? 1 : 0;
}
