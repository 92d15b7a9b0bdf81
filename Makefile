# Zelph: set-up, build, run and test. `make run` and `make test` are all a fresh
# Debian or Ubuntu machine needs; missing packages are installed first.

BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES = cmake g++ make pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev \
           fonts-dejavu-core libpng-dev libgif-dev libgtest-dev libgmock-dev libbenchmark-dev \
           libcairo2-dev xvfb xdotool x11-apps clang libclang-rt-14-dev valgrind
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)
# The sanitizer and fuzzer trees: light optimisation and line tables keep their builds
# quick and their reports readable.
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
VALGRIND_BUILD ?= build-valgrind
CHECK_FLAGS = "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1"
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = user_actions script_parser help_file

.PHONY: all setup configure build run test sanitize fuzz soak valgrind bench install clean references

all: build

# Installs only what is missing; quiet and quick when everything is there.
setup:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; \
	  done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

configure: setup
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/quorvex $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory sanitize

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer: any report
# fails its test (docs/reliability.md).
sanitize: setup
	@[ -f $(SANITIZE_BUILD)/CMakeCache.txt ] || cmake -S . -B $(SANITIZE_BUILD) -DZELPH_SANITIZE=ON \
	    -DCMAKE_BUILD_TYPE=Debug $(CHECK_FLAGS)
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

# Writes the reference pictures of tests/reference/ anew from the headless program; look
# at what changed (git diff, an image viewer) before committing them (docs/testing.md).
references: build
	@cd $(BUILD) && ZELPH_UPDATE_REFERENCES=1 ctest -R Reference -j $(JOBS) --output-on-failure
	@git status --short tests/reference

# A short run of every fuzzer (FUZZ_SECONDS each). New inputs go to $(FUZZ_BUILD)/corpus;
# a failing input is written to $(FUZZ_BUILD)/artifacts/TARGET/ and belongs, once fixed,
# in fuzz/regressions/TARGET/.
fuzz: setup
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
valgrind: setup
	@[ -f $(VALGRIND_BUILD)/CMakeCache.txt ] || cmake -S . -B $(VALGRIND_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	@cmake --build $(VALGRIND_BUILD) -j $(JOBS) --target quorvex
	@valgrind --tool=memcheck --error-exitcode=1 --leak-check=full --show-leak-kinds=definite \
	    --errors-for-leak-kinds=definite --track-origins=yes \
	    ./$(VALGRIND_BUILD)/quorvex --headless --script tools/valgrind/session.txt

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b" $(BENCH_ARGS); done

install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(VALGRIND_BUILD)
