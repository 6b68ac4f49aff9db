# make test: build and run every test, then again under AddressSanitizer and UBSan.
# make demo: build the suite and open it on a demo data directory.
# make bench: build and run the benchmarks.
# make install PREFIX=DIR: install the programs and tools into DIR/bin, their manual pages
# into DIR/share/man/man1.
# make fuzz: build the libFuzzer targets with clang and run each for FUZZ_SECONDS; inputs that
#   crash land in $(FUZZ_BUILD)/findings (copy them into tests/fuzz/corpus/CASE as tests).
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
DEMO_DATA ?= demo-data
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_CASES := handover key_script record_walks qkcheck replacement_journal redo_log \
  pending_booking general_ledger report_name
PREFIX ?= /usr/local
CTEST_FLAGS ?= --output-on-failure -j $(JOBS) --timeout 1200
# Warnings are errors in these targets (and so in CI); a plain cmake build only shows them.
WERROR ?= ON

.PHONY: all build build-asan test test-plain test-asan demo bench install fuzz format clean

all: build

build:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=$(WERROR)
	cmake --build $(BUILD) -j $(JOBS)

build-asan:
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DWARNINGS_AS_ERRORS=$(WERROR)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-plain: build
	cd $(BUILD) && ctest $(CTEST_FLAGS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest $(CTEST_FLAGS) -LE heavy

test: test-plain test-asan

demo: build
	@test -d $(DEMO_DATA) || $(BUILD)/bin/qkseed --out $(DEMO_DATA) --demo
	$(BUILD)/bin/QXSUB --data $(DEMO_DATA)/

bench: build
	@for b in $(BUILD)/test-bin/bench_*; do echo "== $$b"; $$b || exit 1; done

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

fuzz:
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DFUZZ=ON -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer"
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_CASES))
	@mkdir -p $(FUZZ_BUILD)/findings
	@for c in $(FUZZ_CASES); do \
	  echo "== fuzz_$$c, $(FUZZ_SECONDS) s"; mkdir -p $(FUZZ_BUILD)/corpus/$$c; \
	  $(FUZZ_BUILD)/test-bin/fuzz_$$c -max_total_time=$(FUZZ_SECONDS) -max_len=65536 -timeout=10 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/findings/$$c- \
	    $(FUZZ_BUILD)/corpus/$$c tests/fuzz/corpus/$$c || exit 1; \
	done

format:
	clang-format -i $$(git ls-files '*.cc' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
