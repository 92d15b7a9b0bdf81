# Zelph: set-up, build, run and test. `make run` and `make test` are all a fresh
# Debian or Ubuntu machine needs; missing packages are installed first.

BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES = cmake g++ make pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev \
           fonts-dejavu-core libpng-dev libgif-dev libgtest-dev libgmock-dev libbenchmark-dev \
           libcairo2-dev xvfb xdotool x11-apps
SUDO = $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all setup configure build run test bench install clean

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

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b" $(BENCH_ARGS); done

install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

clean:
	rm -rf $(BUILD)
