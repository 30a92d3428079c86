# The two everyday commands: `make play` and `make test`.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build play test bench format format-check clean

all: build

build:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# Builds everything and plays the bundled demo game in this terminal.
play: build
	cd $(BUILD)/games/lantern && ../../yarne LANTERN

# Builds everything and runs every test.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# Builds a Release tree in build-release and prints every benchmark figure
# (bench/README.md).
bench:
	$(MAKE) build BUILD=build-release BUILD_TYPE=Release
	python3 bench/run_bench.py --build build-release

# The C++ sources as .clang-format lays them out.
SOURCES = $(shell git ls-files '*.cpp' '*.h')
format:
	clang-format -i $(SOURCES)
format-check:
	clang-format --dry-run --Werror $(SOURCES)

clean:
	rm -rf $(BUILD)
