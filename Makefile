# The two everyday commands: `make play` and `make test`.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all build player play test install package bench format format-check node-tools clean web web-serve \
	fuzz fuzz-build

all: build

# Everything, the tests included.
build:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DYARNE_TESTS=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# A fresh build folder for playing or installing leaves the tests out, so
# that neither needs GoogleTest; one that has the tests keeps them.
PLAYER_FLAGS = $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DYARNE_TESTS=OFF)
PLAYER_TARGETS = yarne yarne-build yarne-test lantern_game
PREFIX ?= /usr/local

player:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(PLAYER_FLAGS) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS) --target $(PLAYER_TARGETS)

# Builds the player and the demo game (no tests) and plays it in this
# terminal. Saves and the printer file go in PLAY_DIR, outside the build
# folder, so that `make clean` leaves them.
PLAY_DIR ?= $(HOME)/adventures/lantern
play: player
	mkdir -p "$(PLAY_DIR)"
	cd "$(PLAY_DIR)" && "$(abspath $(BUILD))/yarne" "$(abspath $(BUILD))/games/lantern/LANTERN"

# Installs yarne, yarne-build, the demo game, the manual pages and the
# authors' guide under PREFIX, the programs stripped (DESTDIR=... is
# honoured too).
install: player
	cmake --install $(BUILD) --prefix $(PREFIX) --strip

# The same as a Debian package for /usr, made by CPack (needs dpkg-dev):
# $(BUILD)/yarne_VERSION_ARCH.deb.
package: player
	cd $(BUILD) && cpack

# Builds everything, the tests included, runs every test, and ends by
# listing the tests that were skipped, each with its reason.
test: build
	@status=0; ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) \
	  --output-junit "$(abspath $(BUILD))/Testing/results.xml" || status=$$?; \
	python3 tests/skipped/list_skipped.py "$(abspath $(BUILD))/Testing/results.xml"; \
	exit $$status

# YARNE in the browser (needs emscripten): the page, the program and the demo
# game in one folder, $(BUILD)/site, that any static file server can serve.
WEB_PORT ?= 8000
web: player
	cmake --build $(BUILD) --target web_site
# Serves that folder on this machine only: open http://127.0.0.1:$(WEB_PORT)/
web-serve: web
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(BUILD)/site

# Builds a Release tree in build-release and prints every benchmark figure
# (bench/README.md).
bench:
	$(MAKE) build BUILD=build-release BUILD_TYPE=Release
	python3 bench/run_bench.py --build build-release

# The C++ sources as .clang-format lays them out; the page's scripts, the
# browser test and measures as prettier lays them out (.prettierrc.json) and
# eslint checks them (tests/web/eslint.config.mjs), both installed by
# `npm ci --prefix tests/web`; the Python tools as black lays them out
# (pyproject.toml) and flake8 checks them (.flake8). Files not yet committed
# are laid out too.
SOURCES = $(shell git ls-files '*.cpp' '*.h')
JS_SOURCES = $(shell git ls-files --cached --others --exclude-standard '*.js' '*.mjs')
PY_SOURCES = $(shell git ls-files --cached --others --exclude-standard '*.py')
NODE_TOOLS = tests/web/node_modules/.bin
ESLINT = $(NODE_TOOLS)/eslint --config tests/web/eslint.config.mjs
format: node-tools
	clang-format -i $(SOURCES)
	$(NODE_TOOLS)/prettier --log-level warn --write $(JS_SOURCES)
	black --quiet $(PY_SOURCES)
format-check: node-tools
	clang-format --dry-run --Werror $(SOURCES)
	$(NODE_TOOLS)/prettier --log-level warn --check $(JS_SOURCES)
	$(ESLINT) $(JS_SOURCES)
	black --quiet --check $(PY_SOURCES)
	flake8 $(PY_SOURCES)
node-tools:
	@test -x $(NODE_TOOLS)/prettier -a -x $(NODE_TOOLS)/eslint || \
	  { echo "prettier and eslint are not installed: run npm ci --prefix tests/web"; exit 1; }

# The fuzz targets (tests/fuzz): built with clang, libFuzzer, AddressSanitizer
# and UBSan in their own build folder, then each run for FUZZ_SECONDS on its
# seed corpus. New inputs go to $(FUZZ_BUILD)/corpus, not into the tree.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
# One seed corpus folder for each target of tests/fuzz/CMakeLists.txt.
FUZZ_TARGETS = $(notdir $(wildcard tests/fuzz/corpus/*))
FUZZ_FLAGS ?=
fuzz-build:
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DYARNE_SANITIZE=ON -DYARNE_FUZZ=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
fuzz: fuzz-build
	@set -e; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
	  echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  $(FUZZ_BUILD)/tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/ $(FUZZ_FLAGS) \
	    $(FUZZ_BUILD)/corpus/$$t tests/fuzz/corpus/$$t; \
	done

clean:
	rm -rf $(BUILD) $(FUZZ_BUILD)
