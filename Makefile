# SPDX-License-Identifier: GPL-2.0-or-later
# make play   - install what is missing, build everything and start the game
# make test   - install what is missing, build everything and run the tests
# make sanitize-test, make gallery, make bench
# make fuzz     - build the fuzz targets (clang) and run each for FUZZ_SECONDS
# make install PREFIX=DIR - install the game below DIR (default /usr/local)
# make package  - build the Debian package build/vantorix_*.deb
JOBS ?= $(shell nproc)
ARGS ?=
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local

.PHONY: deps build play test sanitize-test gallery bench fuzz install package clean

deps:
	@tools/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

play: build
	cd build/game && ./vantorix $(ARGS)

test: build
	ctest --preset default -j $(JOBS)

sanitize-test: deps
	cmake --preset sanitize
	cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

gallery: build
	cmake --build --preset default --target gallery

bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	bench/idle_cpu.sh build-bench/game/vantorix
	build-bench/bench/vantorix_opl_compare build-bench/game/VTXM.DAT
	bench/chip_check.sh build-bench
	bench/window_cpu.sh build-bench/game/vantorix

fuzz:
	@tools/install-deps.sh fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run.sh build-fuzz

install: build
	cmake --install build --prefix $(PREFIX)

package: build
	cd build && cpack -G DEB
	@ls build/vantorix_*.deb

clean:
	rm -rf build build-debug build-sanitize build-bench build-fuzz
