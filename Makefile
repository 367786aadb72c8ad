# Thin wrapper around CMake: `make`, `make test`, `make demo`, `make bench`.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all configure test demo bench format clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

configure:
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD)

test: all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

demo: all
	@test -d $(BUILD)/demo || { cp -r demo $(BUILD)/demo && rm -f $(BUILD)/demo/make_demo.cpp; }
	cd $(BUILD)/demo && PATH="$(CURDIR)/$(BUILD)/bin:$$PATH" ../bin/rux

bench: all
	cmake --build $(BUILD) --target bench_all -j $(JOBS)
	$(BUILD)/bin/rux_bench
	$(BUILD)/bin/ui_bench
	@if [ -x $(BUILD)/bin/ruxsort_bench ]; then $(BUILD)/bin/ruxsort_bench; fi
	@if [ -x $(BUILD)/bin/valve_bench ]; then $(BUILD)/bin/valve_bench; fi
	$(BUILD)/bin/lock_bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD)
