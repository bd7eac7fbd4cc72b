# Entry points for a new user; each one installs what is missing first. A
# plain make builds the program.
.DEFAULT_GOAL := build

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

# The same suite under ThreadSanitizer, in a build of its own; the first race
# report fails its test.
TSAN_BUILD ?= build-tsan

.PHONY: build-tsan test-tsan clean-tsan

build-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGAME_TSAN=ON
	cmake --build $(TSAN_BUILD) -j$(JOBS)

test-tsan: build-tsan
	cd $(TSAN_BUILD) && ctest --output-on-failure -j$(JOBS)

clean: clean-tsan
clean-tsan:
	rm -rf $(TSAN_BUILD)

# The fuzz targets of the replay reader and of the model readers (clang's
# libFuzzer), in a build of their own.
FUZZ_BUILD ?= build-fuzz

.PHONY: fuzz fuzz-run

fuzz: deps
	cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_BUILD) -j$(JOBS)

# 45 s each. The replay target is seeded with the recordings that `make test`
# leaves behind; a single allocation above 64 MB counts as a finding, as no
# valid input needs one. The model target is seeded with data/ and the small
# models its build writes, and runs where pyt/ is; an input that takes over
# 1 s or a single allocation above 256 MB is a finding (leaks are not: the
# interpreter and the geometry live to the end by design). Findings are kept
# in $(FUZZ_BUILD)/findings.
FUZZ_SECONDS ?= 45

fuzz-run: fuzz
	mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/model-corpus $(FUZZ_BUILD)/findings
	fuzz/run_target.sh $(FUZZ_BUILD)/replay_fuzz $(FUZZ_SECONDS) -close_fd_mask=1 \
	    -malloc_limit_mb=64 -artifact_prefix=$(FUZZ_BUILD)/findings/replay- \
	    $(FUZZ_BUILD)/corpus $(wildcard $(BUILD)/fuzz-seeds)
	fuzz/run_target.sh $(FUZZ_BUILD)/model_fuzz $(FUZZ_SECONDS) -close_fd_mask=3 \
	    -timeout=1 -malloc_limit_mb=256 -dict=fuzz/model.dict \
	    -artifact_prefix=$(FUZZ_BUILD)/findings/model- \
	    $(FUZZ_BUILD)/model-corpus data $(FUZZ_BUILD)/model-seeds

# The program's main job from the source root, where it reads data/ and pyt/:
# record in the default mode, which nothing ends from inside, so it is stopped
# with SIGINT after 5 s and ends as a quit does, with status 0; then replay
# that recording at the real rate to its end.
.PHONY: run

run: build
	mkdir -p record
	timeout --preserve-status -s INT 5 ./$(BUILD)/loop/game
	./$(BUILD)/loop/game --playbackmode=replay --playbackfile="record/$$(ls -t record | head -n 1)"

# The 32-bit x86 build and its suite in build-i386/, made and run in an i386
# Debian root that tools/test-i386 makes once (as root, with debootstrap), then
# the recordings checked across the two builds; it brings the 64-bit build up
# to date itself, once it knows the root can be made.
.PHONY: test-i386

test-i386:
	BUILD=$(BUILD) JOBS=$(JOBS) ./tools/test-i386
