# SPDX-License-Identifier: MIT
# Shorthands for the scripts; each does everything itself, dependencies included.
.PHONY: run test build bench
run:
	bash scripts/run.sh
test:
	bash scripts/test.sh
build:
	bash scripts/build.sh
bench:
	bash scripts/bench.sh
