# SPDX-FileCopyrightText: Rivurido developers
# SPDX-License-Identifier: MIT

# The two everyday commands: `make run` and `make test`. Both install what is
# missing first, so they work on a fresh Debian 12 machine.
PRESET := default
BUILD_DIR := build/$(PRESET)
FUZZ_DIR := build/fuzz
FUZZ_SECONDS := 60
FUZZ_TARGETS := doorway_page batch_list description_file
FUZZ_SECONDS_EACH = $(shell expr $(FUZZ_SECONDS) / $(words $(FUZZ_TARGETS)))
# Installing and packaging take the programs alone, built as distributions
# build them.
PACKAGE_DIR := build/package
PREFIX := /usr/local
DESTDIR :=
# The commit that `make test` last passed on, for scripts/release.
TESTED := build/tested-commit

.PHONY: run test deps configure build bench format sanitize fuzz screenshots
.PHONY: programs install uninstall package dist

run: build
	$(BUILD_DIR)/app/rivurido

# A short fuzz run of each target, then the whole suite in the normal
# build and again under the sanitizers. Only a tree that Git holds unchanged
# marks its commit as tested, since the tests ran on the files.
test: build
	rm -f $(TESTED) $(TESTED).pending
	git status --porcelain 2>&1 | grep -q . || git rev-parse HEAD >$(TESTED).pending
	$(MAKE) --no-print-directory fuzz
	ctest --preset $(PRESET)
	$(MAKE) --no-print-directory sanitize
	if [ -f $(TESTED).pending ]; then mv $(TESTED).pending $(TESTED); fi

deps:
	scripts/install-deps

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

# Benchmarks build in release mode and never run as part of the tests.
bench: deps
	cmake --preset release
	cmake --build --preset release
	bench/run-benchmarks build/release

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# The programs alone, with only what building needs installed (preset
# package), for install, uninstall and package.
programs:
	scripts/install-deps --build
	cmake --preset package
	cmake --build --preset package

# Installs into $(DESTDIR)$(PREFIX), stripped; uninstall removes what install
# puts there with the same PREFIX and DESTDIR.
install: programs
	DESTDIR="$(DESTDIR)" cmake --install $(PACKAGE_DIR) --prefix "$(PREFIX)" --strip

uninstall: programs
	DESTDIR="$(DESTDIR)" scripts/uninstall $(PACKAGE_DIR) "$(PREFIX)"

# A Debian package of the programs, in $(PACKAGE_DIR).
package: programs
	scripts/install-deps --package
	cd $(PACKAGE_DIR) && cpack -G DEB

# The source tarball of the commit checked out, and its SHA-256, in build/:
# rivurido-VERSION.tar.gz at a release tag, named after the commit between
# releases.
dist:
	scripts/dist

# Remakes the README's pictures in docs/screenshots from the program just built.
screenshots: build
	scripts/screenshots $(BUILD_DIR)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	cmake --preset sanitize
	cmake --build --preset sanitize
	ctest --preset sanitize

# Fuzzes each target in turn, sharing FUZZ_SECONDS among them (make fuzz
# FUZZ_SECONDS=600): the page engine, a --batch list and a description file.
# The inputs they find go to build/fuzz; the seeds in fuzz/corpus stay as
# they are.
fuzz: deps
	cmake -S fuzz -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(FUZZ_DIR)
	for target in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$target && \
	  $(FUZZ_DIR)/$${target}_fuzz -max_total_time=$(FUZZ_SECONDS_EACH) -timeout=10 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_DIR)/$$target- \
	    $(FUZZ_DIR)/corpus/$$target fuzz/corpus/$$target || exit 1; \
	done
