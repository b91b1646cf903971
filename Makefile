# Courtlark: `make run` serves the desk at http://127.0.0.1:8080,
# `make test` runs every test. Both set everything up first.

SHELL := /bin/bash
BUILD := build
NATIVE := $(BUILD)/native
WASM := $(BUILD)/wasm
WEB := dist/web
LISTEN ?= 127.0.0.1:8080
RESULTS := $(BUILD)/test-results
GENERATED := app/src/core/generated
export NODE_PATH := /usr/share/nodejs

.PHONY: run test desktop bench fuzz setup native wasm web clean format

setup:
	@scripts/bootstrap

# The native build embeds the web build in the desktop program, so the page
# is built first.
native: web
	@cmake -S . -B $(NATIVE) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@ninja -C $(NATIVE)

wasm: setup
	@emcmake cmake -S . -B $(WASM) -G Ninja -DCOURTLARK_WASM=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
	@ninja -C $(WASM)
	@mkdir -p $(GENERATED)
	@cp -u $(WASM)/core/courtlark-core.mjs $(WASM)/core/courtlark-core.wasm $(GENERATED)/

web: wasm
	@npx vite build --config app/vite.config.ts --logLevel warn

run: native
	$(NATIVE)/live-service/courtlark-live --listen $(LISTEN) --web $(WEB) --data $(BUILD)/live-data

test: native
	@rm -rf $(RESULTS) && mkdir -p $(RESULTS)
	@status=0; \
	(cd $(NATIVE) && ctest --output-on-failure -j2 --output-junit ../test-results/native.xml) || status=1; \
	node scripts/check-core-includes.mjs || status=1; \
	npx tsc --noEmit -p app/tsconfig.json || status=1; \
	npx eslint app/src app/tests app/e2e app/site || status=1; \
	npx vitest run --config app/vitest.config.ts --reporter=default --reporter=junit \
	  --outputFile.junit=$(CURDIR)/$(RESULTS)/node.xml || status=1; \
	node scripts/test-summary.mjs $(RESULTS); \
	exit $$status

desktop: native
	$(NATIVE)/desktop/courtlark

bench: native
	$(NATIVE)/core/core_bench
	@for script in app/bench/*.bench.mjs desktop/bench/*.bench.mjs; do echo "== $$script"; node $$script || exit 1; done
	live-service/bench/run-live-bench $(NATIVE)
	live-service/bench/run-slow-readers-bench $(NATIVE)

fuzz: setup
	@CC=clang CXX=clang++ cmake -S . -B $(BUILD)/fuzz -G Ninja -DCOURTLARK_FUZZ=ON \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" >/dev/null
	@ninja -C $(BUILD)/fuzz
	@scripts/run-fuzzers $(BUILD)/fuzz

# Formats the C++ sources in place with the root .clang-format.
format:
	@git ls-files -z '*.cpp' '*.hpp' | xargs -0 clang-format -i --style=file

clean:
	rm -rf $(BUILD) dist $(GENERATED)
