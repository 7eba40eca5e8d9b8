# Two commands do everything: `make play` and `make test`.
JOBS     ?= $(shell nproc)
RELEASE  := build/release
DEBUG    := build/debug-sanitize
CMAKE    := cmake -G Ninja -Wno-dev

.PHONY: play test check check-format setup build build-debug clean bench fuzz soak

setup:
	@./scripts/setup

$(RELEASE)/build.ninja:
	@$(CMAKE) -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release >/dev/null

$(DEBUG)/build.ninja:
	@$(CMAKE) -S . -B $(DEBUG) -DCMAKE_BUILD_TYPE=Debug -DKLONKEROO_SANITIZE=ON -DKLONKEROO_BENCH=OFF >/dev/null

build: setup $(RELEASE)/build.ninja
	@cmake --build $(RELEASE) -j $(JOBS)

build-debug: setup $(DEBUG)/build.ninja
	@cmake --build $(DEBUG) -j $(JOBS)

play: build
	@$(RELEASE)/app/klonkeroo play $(ARGS)

# Every C++ file of the tree against .clang-format (FILES=... checks only those).
check-format: setup
	@./scripts/check-format $(FILES)

# What CI checks: the format, then the tests.
check: check-format test

# Release tests, then the same tests under ASan and UBSan. A failed test runs once more: the
# window tests play in real time on a shared machine; a test that fails twice fails.
test: build build-debug
	@cd $(RELEASE) && ctest --output-on-failure -j $(JOBS) --repeat until-pass:2
	@cd $(DEBUG) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) --repeat until-pass:2

# Many more damaged scenes and prefabs than the suite's few hundred, in Release and under ASan and
# UBSan; MUTANTS sets how many (the sanitizer run takes a tenth of them).
MUTANTS ?= 20000
fuzz: build build-debug
	@KLONKEROO_MUTANTS=$(MUTANTS) $(RELEASE)/tests/game/game_tests --gtest_filter='SceneMutants.*'
	@KLONKEROO_MUTANTS=$$(( $(MUTANTS) / 10 )) ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 $(DEBUG)/tests/game/game_tests --gtest_filter='SceneMutants.*'

# The autoplay bot through SOAK_LEVELS levels from a fresh install under ASan and UBSan: every
# level won, no engine error, money that adds up (the suite plays the level list once).
SOAK_LEVELS ?= 300
soak: build-debug
	@KLONKEROO_SOAK_LEVELS=$(SOAK_LEVELS) ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 $(DEBUG)/tests/autoplay/autoplay_tests \
		--gtest_filter='CampaignSoak.*'

# The frame loop's benchmark, then each comparison against its baseline, printed with its goal.
bench: build
	@$(RELEASE)/bench/frame_loop_bench
	@$(RELEASE)/bench/physics/physics_bench --ratio
	@$(RELEASE)/bench/render/render_bench --ratio
	@$(RELEASE)/bench/level/level_bench --ratio
	@python3 bench/render/render_memory.py $(RELEASE)/app/klonkeroo Dominoes
	@xvfb-run -a -s "-screen 0 1280x1024x24" $(RELEASE)/bench/startup/startup_bench $(RELEASE)/app/klonkeroo \
		$(RELEASE)/bench/startup/libstartup_probe.so $(RELEASE)/bench/startup/bare_window

clean:
	rm -rf build
