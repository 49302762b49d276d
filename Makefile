# SPDX-License-Identifier: GPL-2.0-or-later
# make play   - install what is missing, build everything and start the game
# make test   - install what is missing, build everything and run the tests
# make sanitize-test, make gallery, make bench
# make fuzz     - build the fuzz targets (clang) and run each for FUZZ_SECONDS
# make install PREFIX=DIR - install the game below DIR (default /usr/local)
# make package  - build the Debian package build/vantorix_*.deb
# make web      - the browser build: a static site folder in build-web/site
# make web-play - serve that folder on 127.0.0.1 (WEB_PORT, default 8024)
# make web-test - the browser build against the native one, under node and
#                 in headless chromium
# make web-bench - the browser build's download, first frame and CPU against
#                 the native game's
JOBS ?= $(shell nproc)
ARGS ?=
FUZZ_SECONDS ?= 60
PREFIX ?= /usr/local
WEB_PORT ?= 8024
# Debian's emscripten finds its own node modules there.
export NODE_PATH ?= /usr/share/nodejs

.PHONY: deps build play test sanitize-test gallery bench fuzz install package web web-play web-test web-bench clean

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

# The site ships the data files the native build's packer wrote.
web: deps
	@tools/install-deps.sh web
	cmake --preset default
	cmake --build --preset default --target vantorix_data vantorix_order_form -j $(JOBS)
	cmake --preset web
	cmake --build --preset web -j $(JOBS)
	@echo "The site: build-web/site (any static host serves it as it is)"

web-play: web
	node tools/web/serve-site.js build-web/site $(WEB_PORT)

web-test: web
	cmake --build --preset default --target vantorix -j $(JOBS)
	tests/web/node_matches_native.sh build/game/vantorix build-web/node/vantorix_node.js build-web/test-node
	cd tests/web/browser && npm ci --no-audit --no-fund --silent
	cd tests/web/browser && SITE=../../../build-web/site NATIVE=../../../build/game/vantorix node --test

web-bench: web
	cmake --build --preset default --target vantorix -j $(JOBS)
	cd tests/web/browser && npm ci --no-audit --no-fund --silent
	cd tests/web/browser && SITE=../../../build-web/site NATIVE=../../../build/game/vantorix node budgets.js

clean:
	rm -rf build build-debug build-sanitize build-bench build-fuzz build-web
