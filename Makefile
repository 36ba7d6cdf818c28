# The commands of the README: `make run`, `make test` and `make test-asan`.
BUILD   ?= build
# Where `make test-asan` builds the suite with the sanitizers.
ASAN_BUILD ?= build-asan
JOBS    ?= $(shell nproc)
# Where `make run` keeps the book and its settings (the program's working directory).
BOOKDIR ?= $(HOME)/VELLBOOK
# Where `make dist` puts the distribution folder (the installer and its files).
DIST    ?= dist

.PHONY: all deps configure build run test test-asan bench dist deb fuzz clean

all: build

deps:
	@sh scripts/deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@mkdir -p "$(BOOKDIR)"
	cd "$(BOOKDIR)" && exec "$(CURDIR)/$(BUILD)/bin/vellbook"

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same suite built a second time with AddressSanitizer and UBSan.
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVB_SANITIZE=ON $(CMAKE_ARGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target benches
	@status=0; for b in $(BUILD)/bench/bench_*; do \
		if [ -f "$$b" ] && [ -x "$$b" ]; then "$$b" || status=1; fi; done; exit $$status

dist: build
	@sh install/disttools/make-dist.sh "$(BUILD)" "$(DIST)"

# The Debian package, vellumark-book_<version>_<arch>.deb, into the checkout.
deb: build
	@cpack -G DEB --config $(BUILD)/CPackConfig.cmake -B $(BUILD)/deb
	@cd $(BUILD)/deb && for f in vellumark-book_*.deb; do \
		mv "$$f" "$(CURDIR)/" && echo "make deb: $(CURDIR)/$$f"; done

fuzz:
	@sh scripts/deps.sh clang libclang-rt-14-dev
	@sh scripts/fuzz.sh $(or $(FUZZ_SECONDS),60) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
