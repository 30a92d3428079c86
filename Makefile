# The two everyday commands: `make play` and `make test`.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build play test format format-check clean web web-serve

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

# YARNE in the browser (needs emscripten): the page, the program and the demo
# game in one folder, $(BUILD)/site, that any static file server can serve.
WEB_PORT ?= 8000
web: build
	cmake --build $(BUILD) --target web_site
# Serves that folder on this machine only: open http://127.0.0.1:$(WEB_PORT)/
web-serve: web
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(BUILD)/site

# The C++ sources as .clang-format lays them out.
SOURCES = $(shell git ls-files '*.cpp' '*.h')
format:
	clang-format -i $(SOURCES)
format-check:
	clang-format --dry-run --Werror $(SOURCES)

clean:
	rm -rf $(BUILD)
