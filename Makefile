# The front door. Every target installs what is missing first (scripts/setup.sh).
#   make test    the layers' include check, native tests (plain, ASan/UBSan, TSan), a short fuzz run,
#                Windows tests under Wine
#   make bench   benchmarks: engine scaling on the fake desktop, press latency and the journal kill soak under Wine
#   make fuzz    every fuzz target for 10 minutes and at least a million runs
#   make run     builds and starts Hidora under Wine (a scripted demo when there is no display)
#   make dist    dist/Hidora-2.00-win32.zip, what a user downloads
#   make screenshots  the skinned dialogs photographed under Wine into docs/
#   make artwork      regenerate the pictures and icons in resources/artwork/
SHELL := /bin/bash
JOBS ?= 2
FUZZ_SECONDS ?= 10
LONG_FUZZ_SECONDS ?= 600
LONG_FUZZ_RUNS ?= 1000000

.PHONY: all check-layers setup native native-asan native-tsan test-tsan fuzz-build fuzz-smoke fuzz win32 test-native test-asan test-win32 test-artwork test-dist test run dist bench artwork screenshots clean

all: native win32

setup:
	@bash scripts/setup.sh build

native: setup
	@cmake --preset native >/dev/null
	@cmake --build --preset native -j $(JOBS)

native-asan: setup
	@cmake --preset native-asan >/dev/null
	@cmake --build --preset native-asan -j $(JOBS)

native-tsan: setup
	@cmake --preset native-tsan >/dev/null
	@cmake --build --preset native-tsan -j $(JOBS)

fuzz-build: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

win32: setup
	@cmake --preset win32 >/dev/null
	@cmake --build --preset win32 -j $(JOBS)

test-native: native
	@ctest --preset native

test-asan: native-asan
	@ctest --preset native-asan

# The online worker's lifetime and hand-over under ThreadSanitizer.
test-tsan: native-tsan
	@ctest --preset native-tsan

fuzz-smoke: fuzz-build
	@bash scripts/run-fuzz.sh $(FUZZ_SECONDS)

fuzz: fuzz-build
	@bash scripts/run-fuzz.sh $(LONG_FUZZ_SECONDS) $(LONG_FUZZ_RUNS)

test-win32: win32
	@bash scripts/run-win-tests.sh

# The committed pictures are exactly what their description renders.
test-artwork: setup
	@bash scripts/artwork/check.sh

run: win32
	@bash scripts/run.sh

dist: win32
	@bash scripts/dist.sh

test-dist: dist
	@bash scripts/test-dist.sh

# Every include points down the layers (scripts/check-layers.sh draws them).
check-layers:
	@bash scripts/check-layers.sh

test: check-layers test-native test-asan test-tsan fuzz-smoke test-artwork test-dist test-win32

screenshots: win32
	@bash scripts/screenshots.sh

bench: native win32
	@bash scripts/run-bench.sh

artwork:
	@bash scripts/setup.sh build
	@/usr/bin/python3 scripts/artwork/render.py

clean:
	rm -rf build dist
