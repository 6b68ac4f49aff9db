# make test: build and run every test, then again under AddressSanitizer and UBSan.
# make demo: build the programs and open the menu on a demo data directory with its hand-over.
# make bench: build and run the benchmarks.
# make install PREFIX=DIR: install the programs and tools into DIR/bin, their manual pages
# into DIR/share/man/man1.
# make tsan: the tests of the record layer's flush threads and qkcheck's parallel walks, built
#   with ThreadSanitizer.
# make test-asan-heavy: the heavy station, kill and reorganization tests under AddressSanitizer.
# make format-check: fails when a tracked source file differs from what clang-format makes of it.
# make fuzz: build the libFuzzer targets with clang and run each for FUZZ_SECONDS; inputs that
#   crash land in $(FUZZ_BUILD)/findings (copy them into tests/fuzz/corpus/CASE as tests).
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
# The test binaries that run the flush threads (saves, reorganization, append stops) and
# qkcheck's parallel walks.
TSAN_TESTS := records_test transactions_test clients_test fee_test reorg_test
DEMO_DATA ?= demo-data
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_CASES := handover key_script record_walks qkcheck
PREFIX ?= /usr/local
CTEST_FLAGS ?= --output-on-failure -j $(JOBS) --timeout 1200
# Warnings are errors in these targets (and so in CI); a plain cmake build only shows them.
WERROR ?= ON

.PHONY: all build build-asan test test-plain test-asan test-asan-heavy tsan format-check demo bench \
  install fuzz format clean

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

test-asan-heavy: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest $(CTEST_FLAGS) -L heavy \
	  -R 'Station|Kill|Acknowledged'

tsan:
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DSANITIZE_THREAD=ON -DWARNINGS_AS_ERRORS=$(WERROR)
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TESTS)
	@for t in $(TSAN_TESTS); do echo "== $$t (ThreadSanitizer)"; \
	  TSAN_OPTIONS=halt_on_error=1 $(TSAN_BUILD)/test-bin/$$t --gtest_brief=1 || exit 1; done

format-check:
	@bad=$$(for f in $$(git ls-files '*.cc' '*.h'); do clang-format "$$f" | cmp -s - "$$f" || echo "$$f"; done); \
	  if [ -n "$$bad" ]; then echo "not formatted (make format):"; echo "$$bad"; exit 1; fi; \
	  echo "every source file formatted"

# The demo builds the programs and tools only (no test or benchmark) and opens the menu with
# the demo office's own hand-over values (its firm name, date and general-ledger journal);
# DEMO_ARGS are added to the menu's command line (--headless --keys FILE for a run unattended).
demo:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=$(WERROR)
	cmake --build $(BUILD) -j $(JOBS) --target programs
	@test -d $(DEMO_DATA) || $(BUILD)/bin/qkseed --out $(DEMO_DATA) --demo
	$(BUILD)/bin/QXSUB --handover $(DEMO_DATA)/handover.txt $(DEMO_ARGS)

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
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
