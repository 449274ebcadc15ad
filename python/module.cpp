// SPDX-License-Identifier: MIT
// The module `tscsim`: the engine with numpy arrays in and out.

#include "fit/solver_logging.h"
#include "python/bindings.h"
#include "python/curve_batch.h"

PYBIND11_MODULE(tscsim, module)
{
    module.doc() = "Thermally stimulated current: the window's model (faithful), the textbook\n"
                   "kinetics (simulate), the analysis and fitting of measured curves\n"
                   "(analyze, fit; analyze_many and fit_many for many curves at once, on\n"
                   "threads) and the records of luminescence readers' files (read).\n"
                   "Temperatures in K, currents in A. Each call leaves the\n"
                   "caller's floating-point environment as it found it and releases the GIL\n"
                   "while it computes.";
    // The project's one version, from CMake.
    module.attr("__version__") = TSCSIM_VERSION;
    // Nothing but Python's own exceptions and warnings speaks for the module.
    tsc::fit::silenceSolverLogging();
    tsc::python::bindFaithful(module);
    tsc::python::bindSimulate(module);
    tsc::python::bindBatchError(module);
    tsc::python::bindModel(module);
    tsc::python::bindMeasured(module);
    tsc::python::bindFit(module);
    tsc::python::bindRecords(module);
}
