# Two commands matter: `make run` and `make test`. Both install what is missing first.
BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)

.PHONY: all deps configure build run test bench install deb soak sanitize fuzz startup sheet clean

all: build

# `make run` and `make install` need only the game: no tests, benchmarks or authoring tools, and
# only the packages that building and running it needs. Everything else asks for the whole set.
DEPS    ?= all
TESTING ?= ON
# WERROR=ON turns the compiler's warnings into errors (CI runs so: .ci/run).
WERROR  ?= OFF
run install: DEPS = game
run install: TESTING = OFF

deps:
	@bash scripts/setup-deps.sh $(DEPS)

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DBUILD_TESTING=$(TESTING) -DMOXBEL_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The player's files go where an installed game keeps them, not into build/, which `make clean`
# removes.
run: build
	@MOXBEL_DATA_DIR="$${XDG_DATA_HOME:-$$HOME/.local/share}/moxbel" $(BUILD)/moxbel

# The suite runs in a new random order each time; a failing order comes back with its seed:
# `make test TEST_SEED=n` (or `make sanitize TEST_SEED=n`) runs the same order again.
ifndef TEST_SEED
TEST_SEED := $(shell shuf -i 1-99999 -n 1)
endif
SHUFFLED = GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$(TEST_SEED)
SEED_NOTE = { echo "Tests failed in the order of seed $(TEST_SEED): make $@ TEST_SEED=$(TEST_SEED) repeats it." >&2; exit 1; }

# LABEL=unit (or integration, e2e) runs one part of the suite; a test added without a timeout of
# its own gets CTEST_TIMEOUT seconds, so that nothing hangs the run.
CTEST_TIMEOUT ?= 300
CTEST_ARGS = --output-on-failure --timeout $(CTEST_TIMEOUT) -j $(JOBS) $(if $(LABEL),-L '^$(LABEL)$$')

test: build
	@cd $(BUILD) && $(SHUFFLED) QT_QPA_PLATFORM=offscreen ctest $(CTEST_ARGS) || $(SEED_NOTE)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# A million ticks of random play through the real window procedure.
SOAK_TICKS ?= 1000000
soak: build
	@$(BUILD)/soak $(SOAK_TICKS)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMOXBEL_SANITIZE=ON -DMOXBEL_WERROR=$(WERROR) >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 $(SHUFFLED) ctest $(CTEST_ARGS) -E e2e \
	  || $(SEED_NOTE)

# Each fuzz harness for FUZZ_SECONDS under libFuzzer (clang), from its committed seeds.
FUZZ_SECONDS ?= 60
FUZZERS = picture character map settings extras progress media_list media_check soundfont non pbn
fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DMOXBEL_FUZZ=ON -DMOXBEL_SANITIZE=ON >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZERS))
	@for h in $(FUZZERS); do \
	  mkdir -p build-fuzz/corpus/$$h; \
	  echo "== $$h"; \
	  QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp:print_suppressions=0 \
	  build-fuzz/fuzz/fuzz_$$h -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    build-fuzz/corpus/$$h tests/fuzz/corpus/$$h 2>&1 | grep -E "stat::number_of_executed_units|ERROR|SUMMARY|Done"; \
	done

# Start-up time, memory at the title menu and idle CPU, in a real X server.
startup: build
	@bash bench/startup/measure.sh $(BUILD)

# The twenty stage pictures as the clear scene reveals them, enlarged on one contact sheet.
sheet: build
	@cmake --build $(BUILD) --target picture_sheet >/dev/null
	@echo "$(BUILD)/pictures.png"

PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package, built in its own tree with the distribution's compiler flags (hardening
# included) and packed by CPack from the install rules; lintian checks it when it is installed.
DEB_BUILD ?= build-deb
deb: DEPS = deb
deb: deps
	@eval "$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)" && \
	  CFLAGS="$$CPPFLAGS $$CFLAGS" CXXFLAGS="$$CPPFLAGS $$CXXFLAGS" \
	  cmake -S . -B $(DEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
	    -DCMAKE_INSTALL_PREFIX=/usr -DMOXBEL_WERROR=$(WERROR) >/dev/null
	@cmake --build $(DEB_BUILD) -j $(JOBS)
	@cd $(DEB_BUILD) && cpack -G DEB -B $(CURDIR)/$(DEB_BUILD)/package >/dev/null
	@deb=$$(ls $(DEB_BUILD)/package/moxbel_*.deb) && echo "$$deb" && \
	  if command -v lintian >/dev/null; then lintian --fail-on error "$$deb"; fi

clean:
	rm -rf $(BUILD) build-asan build-fuzz $(DEB_BUILD)
