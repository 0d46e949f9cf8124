# The two everyday commands: `make run` builds and starts the program, `make test` builds and runs
# every test. Each target first installs whatever Debian packages are missing (scripts/bootstrap).

BUILD_DIR    := build
TEST_DIR     := build/sanitize
FUZZ_DIR     := build/libfuzzer
FUZZ_SECONDS ?= 60
JOBS         ?= $(shell nproc)
CMAKE_FLAGS  ?=
PREFIX       ?= /usr/local
# Each benchmark runs three times and the goals use the medians.
BENCH_ARGS   ?= --benchmark_repetitions=3 --benchmark_report_aggregates_only=true

.PHONY: all build run test bench fuzz format clean bootstrap install

all: build

bootstrap:
	@scripts/bootstrap

# Optimised build of everything into build/ (the benchmark is build/zorven-bench).
build: bootstrap
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Builds the desktop program and starts it; without a display it says how to try it on a virtual one.
run: bootstrap
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target zorven
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "There is no display here (DISPLAY is not set), so ZORVEN cannot open its windows."; \
	  echo "Try it on a virtual display (package xvfb):"; \
	  echo "  xvfb-run -a -s '-screen 0 1024x768x24' $(BUILD_DIR)/zorven"; \
	  exit 1; \
	fi
	$(BUILD_DIR)/zorven

# Installs the programs, their man pages, the desktop entry, the icons and the AppStream metainfo
# under PREFIX; `make install PREFIX=$HOME/.local` needs no root. DESTDIR stages for packaging.
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Tests built with AddressSanitizer and UndefinedBehaviorSanitizer, run by CTest; a warning fails
# the build.
test: bootstrap
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DZORVEN_SANITIZE=ON -DZORVEN_BENCH=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON $(CMAKE_FLAGS)
	cmake --build $(TEST_DIR) -j $(JOBS)
	ctest --test-dir $(TEST_DIR) --output-on-failure -j $(JOBS)

# Benchmarks against OpenCV and plain memcpy/libjpeg; prints the goal ratios at the end. Then the
# soft cut-out's edge quality against OpenCV's information-flow matting.
bench:
	@scripts/bootstrap --bench
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target zorven-bench zorven-cutout-quality
	$(BUILD_DIR)/zorven-bench $(BENCH_ARGS)
	$(BUILD_DIR)/zorven-cutout-quality

# libFuzzer targets built with clang, each run for FUZZ_SECONDS (default 60); see scripts/run-fuzzers.
fuzz:
	@scripts/bootstrap --fuzz
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ -DZORVEN_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	scripts/run-fuzzers $(FUZZ_SECONDS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR)
