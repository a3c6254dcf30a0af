# Pellorin: `make run` builds and starts it; `make test` builds and runs every test:
# the normal build's tests, then the unit and end-to-end tests of a build with
# AddressSanitizer and UBSan, then the libFuzzer targets for a bounded time. Each
# stage has a build folder of its own, and each runs even when an earlier one
# failed, so that one run shows every failure.
BUILD_DIR ?= build
SANITIZE_BUILD_DIR ?= build-sanitize
FUZZ_BUILD_DIR ?= build-fuzz
JOBS ?= $(shell nproc)

.PHONY: run test build bench test-normal test-sanitize test-fuzz

build:
	scripts/install-deps run
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/pellorin

# The stages run one after another: the end-to-end tests of two build folders
# would contend for the same loopback port.
test:
	scripts/install-deps test
	@status=0; \
	for stage in test-normal test-sanitize test-fuzz; do \
	  start=$$(date +%s); \
	  $(MAKE) --no-print-directory $$stage || { status=1; echo "make test: $$stage FAILED"; }; \
	  echo "make test: $$stage took $$(( $$(date +%s) - start )) s"; \
	done; \
	exit $$status

test-normal:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLORIN_BUILD_TESTS=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-sanitize:
	cmake -S . -B $(SANITIZE_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELLORIN_BUILD_TESTS=ON \
	  -DPELLORIN_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD_DIR) -j $(JOBS)
	ctest --test-dir $(SANITIZE_BUILD_DIR) --output-on-failure -j $(JOBS)

# Only the fuzz targets are built here, and only they are run.
test-fuzz:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPELLORIN_BUILD_TESTS=ON -DPELLORIN_FUZZ=ON
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS) --target fuzz_targets
	ctest --test-dir $(FUZZ_BUILD_DIR) --output-on-failure -j $(JOBS) -L fuzz

bench:
	scripts/install-deps test
	bench/run
