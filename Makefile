# Entry points for a new user; each one installs what is missing first.
BUILD      ?= build
SAN_BUILD  ?= build-sanitize
JOBS       ?= $(shell nproc)

.PHONY: deps build test build-sanitize test-sanitize clean

deps:
	./tools/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j$(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

build-sanitize: deps
	cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DGAME_SANITIZE=ON
	cmake --build $(SAN_BUILD) -j$(JOBS)

test-sanitize: build-sanitize
	cd $(SAN_BUILD) && ctest --output-on-failure -j$(JOBS)

clean:
	rm -rf $(BUILD) $(SAN_BUILD)

# The replay reader's fuzz target (clang's libFuzzer), in a build of its own.
FUZZ_BUILD ?= build-fuzz

.PHONY: fuzz fuzz-run

fuzz: deps
	cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j$(JOBS)

# Under a minute, seeded with the recordings that `make test` leaves behind.
# A single allocation above 64 MB counts as a failure: no valid input needs one.
fuzz-run: fuzz
	mkdir -p $(FUZZ_BUILD)/corpus
	$(FUZZ_BUILD)/replay_fuzz -max_total_time=45 -close_fd_mask=1 -malloc_limit_mb=64 \
	    $(FUZZ_BUILD)/corpus $(wildcard $(BUILD)/fuzz-seeds)

# The program's main job from the source root, where it reads data/ and pyt/:
# record in the default mode, which nothing ends from inside, so it is stopped
# after 25 s (a shorter run leaves its steps in the recording stream's 8 KB
# buffer), then replay that recording at the real rate to its end.
.PHONY: run

run: build
	mkdir -p record
	timeout -s TERM 25 ./$(BUILD)/loop/game; test $$? -eq 124
	./$(BUILD)/loop/game --playbackmode=replay --playbackfile="record/$$(ls -t record | head -n 1)"

# The 32-bit x86 build and its suite in build-i386/, made and run in an i386
# Debian root that tools/test-i386 makes once (as root, with debootstrap), then
# the recordings checked across the two builds; it brings the 64-bit build up
# to date itself, once it knows the root can be made.
.PHONY: test-i386

test-i386:
	BUILD=$(BUILD) JOBS=$(JOBS) ./tools/test-i386
