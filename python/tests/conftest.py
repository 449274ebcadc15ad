# SPDX-License-Identifier: MIT
"""What the tests of the module share: the command-line tool, a separate
program path over the same engine, as the reference."""

import os
import subprocess

import pytest


@pytest.fixture(scope="session")
def cli():
    path = os.environ.get("TSCSIM_CLI")
    if not path:
        pytest.fail("TSCSIM_CLI must name tscsim-cli (ctest sets it)")

    def run(*arguments):
        done = subprocess.run([path, *arguments], capture_output=True, check=False)
        return done.stdout.decode(), done.stderr.decode(), done.returncode

    return run


def table(text):
    """The tab-separated lines of a command's output as lists of fields."""
    return [line.split("\t") for line in text.splitlines() if line]
