"""Thermally stimulated current: the window's model (faithful), the textbook
kinetics (simulate), and the analysis and fitting of measured curves
(analyze, fit). Temperatures in K, currents in A."""

from typing import Callable, Mapping, Sequence, Union

import numpy as np
import numpy.typing as npt

class Error(Exception):
    """A failure of faithful: the window's message, and the rows before it."""

    partial: FaithfulResult | None

class ConvertError(Error):
    """An input text that is not a number."""

class ZeroDivide(Error):
    """A floating-point division by zero."""

class Overflow(Error):
    """A floating-point overflow."""

class InvalidOp(Error):
    """An invalid floating-point operation."""

class FaithfulResult:
    """The rows of faithful: one per whole kelvin from the truncated start."""

    @property
    def temperature(self) -> npt.NDArray[np.int32]:
        """Temperatures, K."""
    @property
    def current(self) -> npt.NDArray[np.float64]:
        """Currents, A."""
    @property
    def peak(self) -> npt.NDArray[np.float64]:
        """The running maximum of the current up to each row, A."""
    @property
    def reports(self) -> int:
        """Exponential-overflow reports counted (0 when on_report took them)."""

def faithful(
    start: str = "200",
    end: str = "400",
    energy: str = "0.8",
    frequency: str = "1e8",
    rate: str = "2",
    density: str = "1e13",
    divisions: str = "50",
    area: str = "1",
    decimal: str = ".",
    on_report: Callable[[], object] | None = None,
) -> FaithfulResult:
    """The window's model on its texts: start, end (K), energy (eV), frequency
    (Hz), rate (K/min), density (cm-2), divisions, area (mm); bit for bit as
    `tscsim-cli --precise`. Raises ConvertError, ZeroDivide, Overflow or
    InvalidOp with the rows before the failure in `partial`."""

TrapValue = Union[float, int, str]

class SimulateResult:
    """The currents of simulate, one row per temperature."""

    @property
    def temperature(self) -> npt.NDArray[np.float64]:
        """Temperatures, K: start + i * step."""
    @property
    def current(self) -> npt.NDArray[np.float64]:
        """The total current, A."""
    @property
    def components(self) -> npt.NDArray[np.float64]:
        """Each trap's current, A: rows of temperatures, a column per trap."""

def simulate(
    traps: Sequence[Mapping[str, TrapValue]],
    start: float = 200.0,
    end: float = 500.0,
    step: float = 0.1,
    rate: float = 0.1,
    area: float = 1.0,
) -> SimulateResult:
    """The current of independent trap levels (dicts with the keys of --trap:
    E eV, nu 1/s, Nt cm-2, kinetics, b, alpha, R, N cm-2) heated from start
    to end (K) in steps of step (K) at rate (K/s), area in cm2."""
