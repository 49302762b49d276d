# make play   - install what is missing, build everything and start the game
# make test   - install what is missing, build everything and run the tests
# make sanitize-test, make gallery, make bench
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps build play test sanitize-test gallery bench clean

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

clean:
	rm -rf build build-debug build-sanitize build-bench
