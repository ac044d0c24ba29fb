# make run   - install what the program needs, build it, the files beside it
#              and the device simulator, start the program (make program: the
#              same without the start)
# make test  - install everything, build everything (tests and benchmarks too),
#              run all tests
# make bench - build and run the benchmarks
# make fuzz  - build the fuzz targets (clang) and run each FUZZ_SECONDS seconds
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 4
CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

.PHONY: deps deps-program configure configure-program build program run test test-asan fuzz bench clean

deps:
	@bash scripts/install-deps

deps-program:
	@bash scripts/install-deps --program

configure: deps
	@$(CONFIGURE)

configure-program: deps-program
	@$(CONFIGURE)

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what the program loads and the README's tools: no tests, no benchmarks.
program: configure-program
	@cmake --build $(BUILD) -j $(JOBS) --target program

run: program
	./$(BUILD)/bin/trevik-ap

# ctest does not build: the whole build first, so that no test runs a program
# that an earlier `make run` left out or left stale.
test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The code and its windows once more under AddressSanitizer, LeakSanitizer and
# UBSan (the tests set the sanitizers' options: tests/CMakeLists.txt).
test-asan: deps
	@cmake -S . -B $(BUILD)-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTREVIK_SANITIZE=ON -DTREVIK_WITH_UI=ON >/dev/null
	@cmake --build $(BUILD)-asan -j $(JOBS)
	@cd $(BUILD)-asan && ctest --output-on-failure -j $(JOBS) -L 'platform|core|device|formats|fuzz|ui'

# libFuzzer with AddressSanitizer and UBSan; findings land in $(BUILD)-fuzz/fuzz-findings.
fuzz: deps
	@cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DTREVIK_FUZZ=ON -DTREVIK_WITH_UI=OFF -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz_all
	@bash tests/fuzz/run $(BUILD)-fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

bench: build
	@cmake --build $(BUILD) --target bench

clean:
	rm -rf $(BUILD) $(BUILD)-asan $(BUILD)-fuzz
