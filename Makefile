# Zelph: set-up, build, run and test. `make run` and `make test` are all a fresh
# Debian or Ubuntu machine needs; missing packages are installed first.

SHELL = /bin/bash
MAKEFLAGS += --no-print-directory
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Debian packages by the command that needs them; each command installs what it lacks.
RUN_PACKAGES = cmake g++ make pkg-config libsdl2-dev libx11-dev libfreetype-dev \
               fonts-dejavu-core libpng-dev libgif-dev
# The test suite: GoogleTest, a private X server with a window manager and the tools that
# drive it, and the packaging and validating tools of the installation tests.
TEST_PACKAGES = libgtest-dev libgmock-dev xvfb xdotool x11-apps openbox xdg-user-dirs dpkg-dev file \
                desktop-file-utils appstream man-db lintian
BENCH_PACKAGES = libbenchmark-dev libcairo2-dev libxext-dev
FUZZ_PACKAGES = clang libclang-rt-14-dev
VALGRIND_PACKAGES = valgrind
PACKAGE_PACKAGES = dpkg-dev file desktop-file-utils appstream lintian
RECORD_PACKAGES = gifsicle
# The page (make web) and its tests in two real browsers; node and npm come with the machine.
WEB_PACKAGES = emscripten chromium firefox-esr
# The page as assistive technology reads it: a private D-Bus and X server, the AT-SPI bus
# and its Python client; and for `make orca-test` the screen reader, its speech service, a
# window manager and the key typist.
ACCESS_PACKAGES = dbus-daemon xvfb at-spi2-core python3-pyatspi gir1.2-atspi-2.0 libglib2.0-bin \
                  dconf-gsettings-backend
ORCA_PACKAGES = $(ACCESS_PACKAGES) orca speech-dispatcher openbox xdotool
ALL_PACKAGES = $(RUN_PACKAGES) $(TEST_PACKAGES) $(BENCH_PACKAGES) $(FUZZ_PACKAGES) \
               $(VALGRIND_PACKAGES) $(PACKAGE_PACKAGES) $(RECORD_PACKAGES) $(WEB_PACKAGES) $(ORCA_PACKAGES)
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# The sanitizer and fuzzer trees: light optimisation and line tables keep their builds
# quick and their reports readable.
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
VALGRIND_BUILD ?= build-valgrind
CHECK_FLAGS = "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1"
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = user_actions script_parser help_file

.PHONY: all setup setup-run setup-test setup-bench setup-fuzz setup-valgrind setup-package setup-record setup-web \
        setup-access setup-orca orca-test \
        configure configure-test build run test web web-bench serve web-test web-test-runs web-test-ready sanitize fuzz soak valgrind bench package tour \
        install clean references mutants

all: build

# Installs only what is missing of the packages given; quiet and quick when all are there.
define install_missing
@missing=$$(for p in $(sort $(1)); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing:" $$missing; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi
endef

setup:
	$(call install_missing,$(ALL_PACKAGES))
setup-run:
	$(call install_missing,$(RUN_PACKAGES))
setup-test:
	$(call install_missing,$(RUN_PACKAGES) $(TEST_PACKAGES))
setup-bench:
	$(call install_missing,$(RUN_PACKAGES) $(BENCH_PACKAGES))
setup-fuzz:
	$(call install_missing,$(RUN_PACKAGES) $(FUZZ_PACKAGES))
setup-valgrind:
	$(call install_missing,$(RUN_PACKAGES) $(VALGRIND_PACKAGES))
setup-package:
	$(call install_missing,$(RUN_PACKAGES) $(PACKAGE_PACKAGES))
setup-record:
	$(call install_missing,$(RUN_PACKAGES) $(RECORD_PACKAGES))
setup-web:
	$(call install_missing,$(WEB_PACKAGES))
setup-access:
	$(call install_missing,$(WEB_PACKAGES) $(ACCESS_PACKAGES))
setup-orca:
	$(call install_missing,$(WEB_PACKAGES) $(ORCA_PACKAGES))

configure: setup-run
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

# The test suite is built once GoogleTest is there; `make run` alone leaves it out.
configure-test: setup-test configure
	@grep -q '^ZELPH_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt || cmake $(BUILD) -DZELPH_TESTS=ON > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Builds the program; a build with nothing to do says nothing, so that only the program's
# own output follows.
run: configure
	@set -o pipefail; cmake --build $(BUILD) -j $(JOBS) --target quorvex | sed -u -E '/\] Built target /d'
	@./$(BUILD)/quorvex $(ARGS)

test: configure-test
	@cmake --build $(BUILD) -j $(JOBS)
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize
	@$(MAKE) --no-print-directory web-test

# The page: build-web/ is a static folder (index.html, quorvex.js, quorvex.wasm, the help
# file) for any static web server; its emscripten tree is $(WEB_TREE). Debian's emcc
# finds its acorn through NODE_PATH.
WEB_TREE ?= build-web-tree
WEB_ENV = NODE_PATH=/usr/share/nodejs
WEB_TESTS = tests/platform/page
web: setup-web
	@[ -f $(WEB_TREE)/CMakeCache.txt ] || $(WEB_ENV) emcmake cmake -S . -B $(WEB_TREE) -DCMAKE_BUILD_TYPE=Release \
	    -DWEB_OUTPUT=$(CURDIR)/build-web > /dev/null
	@$(WEB_ENV) cmake --build $(WEB_TREE) -j $(JOBS)

# The page's benchmark twin for bench/web_figures.mjs: the same program, which also runs
# headless, in $(WEB_TREE)/headless-page; then the page's whole cost against the bare
# canvas in both engines, and the native window's (bench/page_cost.mjs; COST_ARGS).
web-bench: web configure
	@$(WEB_ENV) cmake --build $(WEB_TREE) -j $(JOBS) --target quorvex_headless headless_page
	@cmake --build $(BUILD) -j $(JOBS) --target quorvex
	$(call npm_ci,$(WEB_TESTS))
	@node bench/page_cost.mjs $(or $(COST_ARGS),--seconds 10 --rounds 3) $(BUILD)

SERVE_WEB = tools/serve_web
# Installs a folder's npm packages exactly as its lock file pins them, when they are not.
define npm_ci
@[ $(1)/node_modules/.package-lock.json -nt $(1)/package-lock.json ] || \
	  (cd $(1) && npm ci --no-audit --no-fund --loglevel=error)
endef

# Serves build-web/ on 127.0.0.1 (PORT, default 8080) and prints the address.
serve: web
	$(call npm_ci,$(SERVE_WEB))
	@node $(SERVE_WEB)/serve.mjs build-web $(or $(PORT),8080)

# The page's server against hostile requests; then the page in Debian's chromium and
# firefox-esr (WEB_ENGINES), driven by puppeteer-core (no browser download), against the
# native headless build's pictures, and the backend contract test built for the page; and
# the page's controls as AT-SPI gives them to a screen reader (atspi.test.mjs).
WEB_ENGINES ?= chromium firefox
web-test: web-test-ready
	@node --test $(SERVE_WEB)/
	@ZELPH_BUILD=$(CURDIR)/$(BUILD) node $(WEB_TESTS)/engines.mjs $(WEB_ENGINES)

# The page's tests RUNS times in a row (default 3), with a busy loop on every core
# throughout when LOAD=1: a line a run, passed or failed, its time and the load average.
web-test-runs: web-test-ready
	@ZELPH_BUILD=$(CURDIR)/$(BUILD) RUNS=$(or $(RUNS),3) LOAD=$(or $(LOAD),0) $(WEB_TESTS)/runs.sh $(WEB_ENGINES)

# What the page's tests use: the native program, the contract test built for the page,
# the AT-SPI tools and the test folders' npm packages.
web-test-ready: web configure-test setup-access
	@cmake --build $(BUILD) -j $(JOBS) --target quorvex
	@$(WEB_ENV) cmake --build $(WEB_TREE) -j $(JOBS) --target contract_test
	$(call npm_ci,$(SERVE_WEB))
	$(call npm_ci,$(WEB_TESTS))

# What the Orca screen reader says on the built page's Display dialog in each of
# WEB_ENGINES; its debug logs go to $(BUILD)/orca (docs/testing.md).
orca-test: web setup-orca
	$(call npm_ci,$(SERVE_WEB))
	@ZELPH_ENGINES="$(WEB_ENGINES)" ZELPH_ORCA_LOGS=$(CURDIR)/$(BUILD)/orca node --test $(WEB_TESTS)/atspi/orca.mjs

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer: any report
# fails its test (docs/reliability.md).
sanitize: setup-test
	@[ -f $(SANITIZE_BUILD)/CMakeCache.txt ] || cmake -S . -B $(SANITIZE_BUILD) -DZELPH_SANITIZE=ON -DZELPH_TESTS=ON \
	    -DCMAKE_BUILD_TYPE=Debug $(CHECK_FLAGS)
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

# Writes the reference pictures of tests/reference/ anew from the headless program; look
# at what changed (git diff, an image viewer) before committing them (docs/testing.md).
references: configure-test
	@cmake --build $(BUILD) -j $(JOBS)
	@cd $(BUILD) && ZELPH_UPDATE_REFERENCES=1 ctest -R Reference -j $(JOBS) --output-on-failure
	@git status --short tests/reference

# Plants each fault of tools/mutants/faults.txt (or DRAW faults drawn at random with SEED)
# in turn, rebuilds copies of the tree in build-mutants and runs the suite; prints the
# faults no test notices (docs/testing.md). Not part of `make test`.
MUTANT_WORKERS ?= 1
MUTANT_JOBS ?= $(JOBS)
mutants: setup-test
	@JOBS=$(MUTANT_JOBS) WORKERS=$(MUTANT_WORKERS) DRAW=$(DRAW) SEED=$(SEED) tools/mutants/mutants.sh $(MUTANTS)

# A short run of every fuzzer (FUZZ_SECONDS each). New inputs go to $(FUZZ_BUILD)/corpus;
# a failing input is written to $(FUZZ_BUILD)/artifacts/TARGET/ and belongs, once fixed,
# in fuzz/regressions/TARGET/.
fuzz: setup-fuzz
	@[ -f $(FUZZ_BUILD)/CMakeCache.txt ] || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DZELPH_FUZZ=ON \
	    -DCMAKE_BUILD_TYPE=Debug $(CHECK_FLAGS)
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/artifacts/$$t; \
	  dict=fuzz/dictionaries/$$t.dict; len=$$( [ $$t = user_actions ] && echo 512 || echo 16384 ); \
	  echo "== fuzz_$$t for $(FUZZ_SECONDS) s"; \
	  env $$( [ $$t = user_actions ] && echo ASAN_OPTIONS=detect_leaks=0 ) ./$(FUZZ_BUILD)/fuzz_$$t \
	    -max_total_time=$(FUZZ_SECONDS) -max_len=$$len -timeout=20 -rss_limit_mb=0 -malloc_limit_mb=2048 \
	    -print_final_stats=1 \
	    $$( [ -f $$dict ] && echo -dict=$$dict ) -artifact_prefix=$(FUZZ_BUILD)/artifacts/$$t/ \
	    $(FUZZ_BUILD)/corpus/$$t fuzz/corpus/$$t $$(ls -d fuzz/regressions/$$t 2>/dev/null) 2>$(FUZZ_BUILD)/fuzz_$$t.log \
	    || { tail -40 $(FUZZ_BUILD)/fuzz_$$t.log; exit 1; }; \
	  grep -E "stat::number_of_executed_units|stat::peak_rss_mb|cov: " $(FUZZ_BUILD)/fuzz_$$t.log | tail -3; \
	done

# A million headless frames with changes; a table of segments (docs/reliability.md).
soak: configure
	@cmake --build $(BUILD) -j $(JOBS) --target soak
	@./$(BUILD)/soak $(SOAK_FRAMES)

# Memcheck over a scripted session through every dialog; any error or definite leak fails.
valgrind: setup-valgrind
	@[ -f $(VALGRIND_BUILD)/CMakeCache.txt ] || cmake -S . -B $(VALGRIND_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	@cmake --build $(VALGRIND_BUILD) -j $(JOBS) --target quorvex
	@valgrind --tool=memcheck --error-exitcode=1 --leak-check=full --show-leak-kinds=definite \
	    --errors-for-leak-kinds=definite --track-origins=yes \
	    ./$(VALGRIND_BUILD)/quorvex --headless --script tools/valgrind/session.txt

# Every native benchmark, then a frame in WebAssembly against the native one (the page's
# benchmark twin and the native program on the same headless scripts, in chromium).
bench: setup-bench configure web-bench
	@cmake $(BUILD) > /dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks quorvex
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b" $(BENCH_ARGS); done
	$(call npm_ci,$(SERVE_WEB))
	$(call npm_ci,$(WEB_TESTS))
	@node bench/web_figures.mjs $(BUILD) --ratio $(WEB_TREE)/headless-page

# The Debian package in $(BUILD)/package, checked as a distribution would check it.
package: setup-package configure
	@cmake --build $(BUILD) -j $(JOBS) --target quorvex compressed_docs
	@cd $(BUILD) && cpack > /dev/null
	@deb=$$(ls $(BUILD)/package/quorvex_*.deb) && echo "$$deb" && \
	  lintian --fail-on error "$$deb" && \
	  tmp=$$(mktemp -d) && dpkg -x "$$deb" $$tmp && \
	  desktop-file-validate $$tmp/usr/share/applications/*.desktop && \
	  appstreamcli validate --no-net $$tmp/usr/share/metainfo/*.metainfo.xml && rm -rf $$tmp

# The README's tour recorded anew, with its size beside gifsicle's best and the check that
# both show the same frames (docs/performance.md).
tour: setup-record configure
	@cmake --build $(BUILD) -j $(JOBS) --target quorvex
	@./$(BUILD)/quorvex --headless --script examples/tour.txt --record docs/images/tour.gif
	@tmp=$$(mktemp --suffix=.gif); gifsicle -O3 docs/images/tour.gif -o $$tmp && \
	  echo "docs/images/tour.gif: $$(stat -c %s docs/images/tour.gif) bytes; after gifsicle -O3: $$(stat -c %s $$tmp) bytes" && \
	  gifdiff docs/images/tour.gif $$tmp && echo "the same decoded frames"; status=$$?; rm -f $$tmp; exit $$status

install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-web $(WEB_TREE) $(FUZZ_BUILD) $(VALGRIND_BUILD)
