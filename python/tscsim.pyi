# SPDX-License-Identifier: MIT
"""Thermally stimulated current: the window's model (faithful), the textbook
kinetics (simulate), the analysis and fitting of measured curves
(analyze, fit) and the records of luminescence readers' files (read).
Temperatures in K, currents in A."""

import os
from typing import Callable, Literal, Mapping, Sequence, Union, overload

import numpy as np
import numpy.typing as npt

__version__: str
"""The project's version, as `tscsim-cli --version` shows it."""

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
    @property
    def time(self) -> npt.NDArray[np.float64] | None:
        """Time from the start, s, with heating or thermal_lag; else None."""
    @property
    def sample_temperature(self) -> npt.NDArray[np.float64] | None:
        """The sample's temperatures behind the heater's, K, with thermal_lag; else None."""

def simulate(
    traps: Sequence[Mapping[str, TrapValue]],
    start: float = 200.0,
    end: float = 500.0,
    step: float = 0.1,
    rate: float = 0.1,
    area: float = 1.0,
    *,
    heating: str | None = None,
    thermal_lag: float | None = None,
    dipoles: Sequence[Mapping[str, float]] = [],
    threads: int | None = None,
) -> SimulateResult:
    """The current of independent trap levels (dicts with the keys of --trap:
    E eV, nu 1/s, Nt cm-2, kinetics, b, alpha, R, N cm-2, and a spread depth's
    dist 'gauss' with sigma eV or 'exp' with width eV) heated from start to
    end (K) in steps of step (K) at rate (K/s), area in cm2. heating: a
    program instead of start, end and rate, "300:0.5:380,hold:200,380:-1:300"
    (rows every step K on ramps, step s on holds); thermal_lag: the sample's
    first-order lag, s. Either gives time, and the lag sample_temperature;
    temperature is then the heater's (not with dipoles yet). With dipoles
    (dicts with the keys of --dipole: E eV, tau0 s, P0 C/cm2 or the poling's
    N cm-3, mu debye, Ep V/cm, Tp K; sigma eV) their depolarisation currents
    too, after the traps' in components. threads: the rows computed in blocks
    on this many threads (None: the cores), the same numbers for any count;
    rows in time on one."""

class ModelResult:
    """The rows of simulate_model, one per temperature."""

    @property
    def temperature(self) -> npt.NDArray[np.float64]:
        """Temperatures, K: start + i * step; with a program, the heater's."""
    @property
    def sample_temperature(self) -> npt.NDArray[np.float64] | None:
        """The sample's temperatures behind the heater's, K; None without a lag."""
    @property
    def time(self) -> npt.NDArray[np.float64]:
        """Time from the start of the heating, s."""
    @property
    def tl(self) -> npt.NDArray[np.float64]:
        """The recombination rate (TL), photons cm-3 s-1."""
    @property
    def current(self) -> npt.NDArray[np.float64] | None:
        """The current of the free electrons, A; None without the electrical dict."""
    @property
    def free_electrons(self) -> npt.NDArray[np.float64]:
        """n_c, cm-3."""
    @property
    def traps(self) -> npt.NDArray[np.float64]:
        """Each trap's electrons, cm-3: one column per trap."""
    @property
    def centres(self) -> npt.NDArray[np.float64]:
        """Each centre's holes, cm-3: one column per centre."""
    @property
    def neutrality_deviation(self) -> npt.NDArray[np.float64]:
        """(n_c + sum n - sum m) less its start, over the centres' holes at the start: the
        solver's error (n_c left out in quasi-equilibrium); a row beyond 1e-6 raises ValueError."""

def simulate_model(model: Mapping[str, object]) -> ModelResult:
    """Interacting traps and recombination centres, as `tscsim-cli simulate
    --model`: the model file's tables as dicts (trap and centre lists,
    heating, optional electrical and solver). heating holds start, end,
    rate and step, or a program such as "300:0.5:500,hold:60" and step;
    lag (s) in either. solver's atol is of the charge put in (sum m0);
    "quasi-equilibrium" refuses band electrons at the start (sum m0 above
    sum n0) and a model where nothing captures. At most 1000 levels."""

Column = Union[npt.ArrayLike, Sequence[float]]

def analyze(
    temperature: Column,
    current: Column,
    rate: float | None = None,
    background: str = "none",
    *,
    smooth: float = 2.0,
    min_height: float = 0.05,
    prominence: float = 0.25,
    initial_rise: tuple[float, float] = (0.01, 0.1),
    area: float = 1.0,
    sort: bool = False,
    celsius: bool = False,
    signal: Literal["current", "counts"] = "current",
    bucci_fieschi: bool | tuple[float, float] = False,
) -> list[dict[str, float | str | bool]]:
    """The peaks of a measured curve, maxima and shoulders (temperature K,
    current A; rate K/s, smooth K, min_height of the largest, prominence of a
    maximum's height, initial_rise (low, high) of the peak's height with
    0 < low < high <= 1, area cm2), one dict per peak keyed by analyze's
    columns: kind ("maximum" or "shoulder"), Tm_K, Im_A, T1_K, T2_K, fwhm_K,
    symmetry, E_initial_rise_eV, E_initial_rise_sd_eV, E_peak_shape_eV,
    E_peak_shape_sd_eV, order_estimate, charge_C, composite (bool),
    E_tau_eV, E_delta_eV, n0_per_cm2 (a shoulder's NaN from T1_K on). sort:
    points in any order, sorted by temperature and equal ones averaged
    (summed for counts: one channel counted in parts).
    celsius: temperatures in degrees Celsius, each taken as t + 273.15 K; the
    results stay in K. signal="counts": counts per channel; Im_counts and
    area_counts for Im_A and charge_C, no n0_per_cm2; the area is the sum of
    the counts less the background over the channels of the peak's span,
    the photons on any grid, and needs no rate. bucci_fieschi: True adds
    E_bucci_fieschi_eV, E_bucci_fieschi_sd_eV and tau0_s from the low side's
    points from 5 % of the peak's height to the top; (low, high) from low to
    high of it, 0 < low < high <= 1 (ValueError otherwise)."""

class FitResult:
    """The result of fit."""

    @property
    def peaks(self) -> list[dict[str, float | list[str]]]:
        """Per peak: E (eV), E_sd, nu (1/s), log10_nu_sd, n0 (cm-2), n0_sd, and
        b, alpha or R with its _sd where the kinetics has one, N (cm-2) and
        N_sd where N is held or free; Tm (K) and Im
        (A) of its maximum on the first curve, area (C) over that curve, and
        at_bound, the names of its free parameters at a bound; sigma (eV)
        and sigma_sd with distribution="gauss", width and width_sd with
        "exp". With signal="counts" Im in counts per channel, area the photons the peak
        gives over the first curve's range, n0 the photons it gives in
        full, per cm2 of area."""
    @property
    def fom_percent(self) -> float:
        """Figure of merit, %."""
    @property
    def reduced_chi2(self) -> float:
        """sum ((y - f)/sigma)^2 / (points - free_parameters): A^2 unweighted,
        else without a unit."""
    @property
    def r2(self) -> float:
        """1 - sum w (y - f)^2 / sum w (y - ybar_w)^2, w = 1/sigma^2, ybar_w
        each curve's weighted mean; NaN without spread."""
    @property
    def aic(self) -> float:
        """sum over the curves of n ln(RSS/n), plus 2k; chi^2 + 2k where sigma
        is trusted."""
    @property
    def bic(self) -> float:
        """sum over the curves of n ln(RSS/n), plus k ln n; chi^2 + k ln n
        where sigma is trusted."""
    @property
    def covariance(self) -> npt.NDArray[np.float64]:
        """The free parameters' covariance as the fit moves them (sigma or
        width per peak with distribution), square, in
        the order of parameter_names (fixed ones left out; the backgrounds'
        in background_parameters' units); NaN where not known."""
    @property
    def correlation(self) -> npt.NDArray[np.float64]:
        """covariance normalised, c_ij / sqrt(c_ii c_jj); NaN where not
        known."""
    @property
    def parameter_names(self) -> list[str]:
        """E_1, log10_nu_1, log10_n0_1, b_1 (alpha_1, R_1), log10_N_over_n0_1
        (free N), sigma_1 or width_1 (distribution), ..., peaks from 1,
        fixed ones left out; then
        background_intercept_1 and background_slope_1, or background_A_1,
        background_B_1 and background_C_1, ..., curves from 1."""
    @property
    def points(self) -> int:
        """The points reduced_chi2 is over: all, or with relative weights
        those above their floor."""
    @property
    def free_parameters(self) -> int:
        """The free parameters, the backgrounds' among them."""
    @property
    def iterations(self) -> int:
        """The solver's steps."""
    @property
    def converged(self) -> bool:
        """Whether the result can be trusted: the solver converged, nothing at
        a bound, the deviations known, the fit plausible (with sigma trusted,
        reduced_chi2 no larger than noise gives)."""
    @property
    def reason(self) -> str:
        """Why not converged, in plain words; empty when converged."""
    @property
    def message(self) -> str:
        """Why the solver stopped, in its own words."""
    @property
    def temperature(self) -> npt.NDArray[np.float64]:
        """The temperature of each row, K: all curves' points in order, as
        fitted (with sort=True sorted and equal temperatures merged)."""
    @property
    def components(self) -> npt.NDArray[np.float64]:
        """Each peak's current, A: a row per point of all curves (as
        temperature), a column per peak."""
    @property
    def background(self) -> npt.NDArray[np.float64]:
        """The fitted background on the same rows, A."""
    @property
    def best_fit(self) -> npt.NDArray[np.float64]:
        """The fitted total on the same rows, A: components.sum(axis=1) +
        background."""
    @property
    def residual(self) -> npt.NDArray[np.float64]:
        """measured - best_fit on the same rows, A."""
    def fit_report(self) -> str:
        """The fit as lmfit's fit_report() lays it out: [[Fit Statistics]],
        [[Variables]] (E, nu, n0, b/alpha/R, N, sigma/width per peak, each curve's
        background_..., +/- deviation and
        relative %, or (fixed)) and [[Correlations]] (|r| > 0.1, largest
        first, of the coordinates the fit moves: log10_nu, log10_n0 and
        log10_N_over_n0 as parameter_names). ASCII, "+/-" for the deviation."""
    @property
    def background_parameters(self) -> list[dict[str, float | list[str]]]:
        """Per curve: {} without a background; intercept (A) and slope (A/K)
        for "linear"; A, B (A), C (K) and T_ref (K, the curve's last
        temperature) for "exponential", A + B exp((T - T_ref) / C); each
        value with its _sd (C_sd nan where B is 0), and for "exponential"
        at_bound: ["B"] where B ended at 0, ["C"] at 1 or 1000 K."""
    @property
    def peak_count_choice(self) -> list[dict[str, float | int | bool]]:
        """With peaks=(MIN, MAX) or "auto": per number of peaks tried, peaks,
        fom_percent, bic and pinned (a peak's E or nu on a bound); the lowest
        bic of the unpinned chosen. Empty for one number of peaks."""

FixKey = Union[str, tuple[int, str]]

@overload
def fit(
    data: Sequence[tuple[Column, Column, float]],
    peaks: int | tuple[int, int] | Literal["auto"],
    kinetics: str = "first",
    *,
    area: float = 1.0,
    background: str = "none",
    start: Sequence[Mapping[str, float]] | None = None,
    fix: Mapping[FixKey, float] | None = None,
    free: Sequence[Literal["N"]] | None = None,
    max_iterations: int = 200,
    smooth: float = 2.0,
    prominence: float = 0.25,
    sort: bool = False,
    starts: int = 6,
    weights: Literal["none", "poisson", "poisson-ml", "relative", "sigma"] = "none",
    sigma: Sequence[Column] | None = None,
    celsius: bool = False,
    signal: Literal["current", "counts"] = "current",
    distribution: Literal["gauss", "exp"] | None = None,
) -> FitResult:
    """Deconvolves (temperature K, current A, rate K/s) curves into `peaks`
    peaks of one kinetic order (first, second, general, mixed, otor), or the
    number of (MIN, MAX) or "auto" of lowest BIC; area in cm2; background:
    "none", "linear" or "exponential" (A + B exp((T - T_ref)/C) per curve,
    T_ref its last temperature); start: a dict
    per peak (E eV, nu 1/s, n0 cm-2, b/alpha/R), else from analyze's maxima
    and shoulders with its smooth K and prominence and each missing one where
    the residual is highest; starts: fits from the start and seeded nudges of
    it, the best kept; fix: {"E": 0.8} for every peak or {(2, "b"): 2.0} for
    peak 2, "N" (cm-2, >= n0) for second, general, otor; free: ["N"] fits
    N >= n0 too (found only with nu held); else N = n0 and nu the effective
    s (n0/N)^(b-1); sort: points in any order, sorted by temperature and equal ones
    averaged; weights: residuals (y - f)/sigma, "poisson" sigma^2 = max(y, 1)
    (signal="counts" only), "poisson-ml" Poisson maximum likelihood
    (signal="counts" only), sigma^2 = max(f, 1) of the model reweighted
    until settled (unbiased at low counts, where poisson's fall about one
    count low), "relative" sigma = max(|y|,
    1e-3 of the largest |y|); sigma: one array per curve (weights then
    "sigma"; not with sort). Deviations unscaled where sigma is trusted
    (poisson, poisson-ml, sigma), else times
    reduced_chi2. celsius: every curve's temperatures in degrees Celsius,
    each taken as t + 273.15 K; the result stays in K. signal="counts":
    counts per channel, one per carrier released, I(T) w / (q rate) with w
    the channel's width in K; n0: the photons the peak gives in full, per
    cm2 of area; Im in counts per channel, area the photons over the first
    curve's range. distribution: "gauss" (sigma about E) or "exp" (width w
    above E) spreads each peak's depth (first and general kinetics), the
    spread fitted within 1e-4 to 0.5 eV, held by fix={"sigma": V} (or
    "width"), given in start and the peaks as sigma/width with its _sd."""
@overload
def fit(
    temperature: Column,
    y: Column,
    *,
    rate: float,
    peaks: int | tuple[int, int] | Literal["auto"],
    kinetics: str = "first",
    area: float = 1.0,
    background: str = "none",
    start: Sequence[Mapping[str, float]] | None = None,
    fix: Mapping[FixKey, float] | None = None,
    free: Sequence[Literal["N"]] | None = None,
    max_iterations: int = 200,
    smooth: float = 2.0,
    prominence: float = 0.25,
    sort: bool = False,
    starts: int = 6,
    weights: Literal["none", "poisson", "poisson-ml", "relative", "sigma"] = "none",
    sigma: Column | None = None,
    celsius: bool = False,
    signal: Literal["current", "counts"] = "current",
    distribution: Literal["gauss", "exp"] | None = None,
) -> FitResult:
    """One curve as scipy's fits take it: fit([(temperature, y, rate)],
    peaks, ...) to the bit, sigma one array; rate (K/s) and peaks are
    required keywords."""

class BatchError(Exception):
    """A curve of analyze_many or fit_many that failed, in its place of the
    results: index, its place in the list, and message, why (as the
    one-curve function would raise it)."""

    index: int
    message: str

BatchCurve = Union[tuple[Column, Column], tuple[Column, Column, float | None]]

def analyze_many(
    curves: Sequence[BatchCurve],
    rate: float | None = None,
    background: str = "none",
    *,
    smooth: float = 2.0,
    min_height: float = 0.05,
    prominence: float = 0.25,
    initial_rise: tuple[float, float] = (0.01, 0.1),
    area: float = 1.0,
    sort: bool = False,
    celsius: bool = False,
    signal: Literal["current", "counts"] = "current",
    bucci_fieschi: bool | tuple[float, float] = False,
    threads: int | None = None,
) -> list[list[dict[str, float | str | bool]] | BatchError]:
    """Each curve, (temperature, current[, rate]) with rate the common one
    where it has none, analysed on its own as analyze does, on threads
    (None: the machine's cores) without the GIL; analyze's list of peak
    dicts per curve in order, or a BatchError in a failed curve's place
    (values analyze refuses). TypeError, before any curve is analysed, for
    a list of the wrong shape and values of the wrong type."""

def fit_many(
    curves: Sequence[BatchCurve],
    peaks: int | tuple[int, int] | Literal["auto"],
    kinetics: str = "first",
    *,
    rate: float | None = None,
    area: float = 1.0,
    background: str = "none",
    start: Sequence[Mapping[str, float]] | None = None,
    fix: Mapping[FixKey, float] | None = None,
    free: Sequence[Literal["N"]] | None = None,
    max_iterations: int = 200,
    smooth: float = 2.0,
    prominence: float = 0.25,
    sort: bool = False,
    starts: int = 6,
    weights: Literal["none", "poisson", "poisson-ml", "relative"] = "none",
    celsius: bool = False,
    signal: Literal["current", "counts"] = "current",
    threads: int | None = None,
    distribution: Literal["gauss", "exp"] | None = None,
) -> list[FitResult | BatchError]:
    """Each curve, (temperature, y[, rate]) with rate the common one where
    it has none, fitted on its own as fit(temperature, y, rate=..., peaks=...)
    fits it, on threads (None: the machine's cores) without the GIL; its
    FitResult per curve in order, or a BatchError in a failed curve's place
    (values fit refuses). TypeError, before any curve is fitted, for a list
    of the wrong shape and values of the wrong type."""

class Record:
    """One record of a luminescence reader's file."""

    @property
    def index(self) -> int:
        """Its number from 1 in the file, as FILE#N names it."""
    @property
    def type(self) -> str:
        """TL, OSL, IRSL, ..., as the file names it."""
    @property
    def position(self) -> int | None:
        """The sample's position, or None."""
    @property
    def run(self) -> int | None:
        """The run, or None."""
    @property
    def set(self) -> int | None:
        """The set, or None."""
    @property
    def sample(self) -> str:
        """The sample's name; empty where the file gives none."""
    @property
    def temperature(self) -> npt.NDArray[np.float64]:
        """The channels' temperatures, K; empty for a record with no
        temperature axis (OSL)."""
    @property
    def signal(self) -> npt.NDArray[np.float64]:
        """The counts of each channel."""
    @property
    def heating_rate(self) -> float | None:
        """K/s, or None where the record states none."""
    @property
    def metadata(self) -> dict[str, str]:
        """Every field of the record by the format's name, as text."""

def read(path: str | bytes | os.PathLike[str] | os.PathLike[bytes]) -> list[Record]:
    """The records of a luminescence reader's file (Risø BIN/BINX, XLUM, XSYG), in the
    file's order. OSError where it cannot be read (also a FIFO, a device or
    a folder); ValueError for a name holding a NUL, an empty or a text file,
    one larger than 256 MiB, or one that is no valid file of its format (the reader's message: the record
    and the byte offset). A TL record goes to analyze and fit as
    fit(r.temperature, r.signal, rate=r.heating_rate, peaks=2,
    signal="counts")."""
