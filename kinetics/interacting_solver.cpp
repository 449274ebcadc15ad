// SPDX-License-Identifier: MIT
#include "kinetics/interacting_solver.h"

#include <cvode/cvode.h>
#include <cvode/cvode_ls.h>
#include <nvector/nvector_serial.h>
#include <sundials/sundials_context.h>
#include <sunlinsol/sunlinsol_dense.h>
#include <sunmatrix/sunmatrix_dense.h>

#include <charconv>
#include <cmath>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tsc::kinetics {
namespace {

// The band's absolute tolerance over the levels': TL is proportional to n_c,
// which fast capture may hold at 1e-20 of the charge and below.
constexpr double kBandTolerance = 1e-20;

// What the right-hand side and the Jacobian read, and CVODE's last message
// (its own printing is replaced by this, so that the failure says why).
struct Problem {
    // References, not copies: both objects must outlive the integration. CVODE holds the address
    // of this struct as its user data and for its error handler, so the struct must not move
    // either.
    const InteractingRates& rates;
    const HeatingProgram& heating;
    RateEquationForm form;
    std::string message;
};

// CVODE calls this with its own time and trial state. The temperature is looked up from the
// heating program at that time, so the rates follow the heating within a step and not just at the
// rows.
int rightHandSide(sunrealtype t, N_Vector y, N_Vector ydot, void* data)
{
    const auto& p = *static_cast<Problem*>(data);
    const std::size_t size = p.rates.stateSize(p.form);
    p.rates.derivative(p.form, p.heating.temperature(t), {N_VGetArrayPointer(y), size},
                       {N_VGetArrayPointer(ydot), size});
    // 0 means success to CVODE; a positive value would make it retry with a smaller step, a
    // negative one would stop the integration.
    return 0;
}

int jacobian(sunrealtype t, N_Vector y, N_Vector, SUNMatrix j, void* data, N_Vector, N_Vector, N_Vector)
{
    const auto& p = *static_cast<Problem*>(data);
    const std::size_t size = p.rates.stateSize(p.form);
    // A SUNDIALS dense matrix keeps its entries contiguous and column by column, the layout the
    // rates write, so they fill it in place.
    p.rates.jacobian(p.form, p.heating.temperature(t), {N_VGetArrayPointer(y), size},
                     {SUNDenseMatrix_Data(j), size * size});
    return 0;
}

void keepMessage(int, const char*, const char* function, char* message, void* data)
{
    // Overwrites the message before it, so a failure is reported with the latest one.
    static_cast<Problem*>(data)->message = std::string(function) + ": " + message;
}

// SUNContext_Free takes the handle's address in order to null it. Here that is the address of the
// by-value copy, which is enough since the unique_ptr gives up its own. CVodeFree below works the
// same way.
struct ContextFree {
    void operator()(SUNContext c) const { SUNContext_Free(&c); }
};
struct VectorFree {
    void operator()(N_Vector v) const { N_VDestroy(v); }
};
struct MatrixFree {
    void operator()(SUNMatrix m) const { SUNMatDestroy(m); }
};
struct SolverFree {
    void operator()(SUNLinearSolver s) const { SUNLinSolFree(s); }
};
struct MemoryFree {
    void operator()(void* m) const { CVodeFree(&m); }
};

// Only negative flags are errors. CVODE's positive ones, such as the return at a stop time, count
// as success.
void require(int flag, const Problem& problem, const char* what)
{
    if (flag < 0)
        throw std::runtime_error(std::string("CVODE failed to ") + what +
                                 (problem.message.empty() ? "" : " (" + problem.message + ")"));
}

// CVodeReInit starts CVODE's counters afresh: add them up before each.
void addStatistics(void* cvode, const Problem& problem, InteractingSolverStatistics& total)
{
    // The getters overwrite their argument instead of adding to it, hence the locals between them
    // and the totals.
    long steps = 0, rightHandSides = 0, jacobians = 0, factorisations = 0, newton = 0, failures = 0;
    require(CVodeGetNumSteps(cvode, &steps), problem, "count");
    require(CVodeGetNumRhsEvals(cvode, &rightHandSides), problem, "count");
    require(CVodeGetNumJacEvals(cvode, &jacobians), problem, "count");
    require(CVodeGetNumLinSolvSetups(cvode, &factorisations), problem, "count");
    require(CVodeGetNumNonlinSolvIters(cvode, &newton), problem, "count");
    require(CVodeGetNumErrTestFails(cvode, &failures), problem, "count");
    total.steps += steps;
    total.rightHandSides += rightHandSides;
    total.jacobians += jacobians;
    total.factorisations += factorisations;
    total.newtonIterations += newton;
    total.errorTestFailures += failures;
}

std::string numberText(double value)
{
    char text[32];
    return {text, std::to_chars(text, text + sizeof text, value).ptr};
}

}  // namespace

// The limits are spelled out in the text, so it has to be changed together with
// kLeastAbsoluteTolerance and kMostAbsoluteTolerance.
std::string atolRangeText() { return "atol must be from 1e-30 to 0.001 (of the charge put in)"; }

namespace {

// The range tests are negated so that a NaN fails them. Infinity needs its own test for the times,
// as it is not below the time before it. Equal neighbouring times pass: the later row then repeats
// the state of the earlier one.
void checkSettings(const InteractingSolverSettings& s, std::span<const double> times)
{
    if (!(s.relativeTolerance >= 1e-15 && s.relativeTolerance <= 1e-2))
        throw std::invalid_argument("rtol must be from 1e-15 to 0.01, not " + numberText(s.relativeTolerance));
    if (!(s.absoluteTolerance >= kLeastAbsoluteTolerance && s.absoluteTolerance <= kMostAbsoluteTolerance))
        throw std::invalid_argument(atolRangeText() + ", not " + numberText(s.absoluteTolerance));
    for (std::size_t i = 0; i < times.size(); ++i)
        if (!(times[i] >= (i == 0 ? 0.0 : times[i - 1])) || !std::isfinite(times[i]))
            throw std::invalid_argument("the rows' times must be 0 or more, finite and rising");
}

// The row of the scaled state `y` at `time`, in cm^-3.
class RowMaker {
public:
    RowMaker(const InteractingRates& rates, RateEquationForm form) : rates_(rates), form_(form)
    {
        // The full form's start is read for either form, because its last entry holds the initial
        // free electrons, which the quasi-equilibrium's state lacks.
        const std::vector<double> start = rates.initialState(RateEquationForm::Full);
        const std::size_t levels = rates.traps() + rates.centres();
        holes_ = std::accumulate(start.begin() + static_cast<long>(rates.traps()),
                                 start.begin() + static_cast<long>(levels), 0.0);
        balance_ = start.back() +
                   std::accumulate(start.begin(), start.begin() + static_cast<long>(rates.traps()), 0.0) - holes_;
        scaled_.resize(levels);
    }

    // The row's spans point into scaled_, which the next call overwrites, so a row must be used or
    // copied before another is made.
    InteractingRow make(double time, double temperature, const double* y)
    {
        const double scale = rates_.scale();
        const std::span<const double> state(y, rates_.stateSize(form_));
        const double nc = rates_.freeElectrons(form_, temperature, state);
        // The quasi-equilibrium's n_c is no charge of its own: the traps' and
        // centres' balance is what its integration keeps.
        double charge = (form_ == RateEquationForm::Full ? nc : 0) - balance_;
        // Electrons count as plus and holes as minus. Example in the full form, scaled: from n = m
        // = 0.5 and an empty band to n = 0.2, m = 0.3 and n_c = 0.1000001 leaves a charge of 1e-7,
        // a deviation of 2e-7 after division by the 0.5 put in.
        for (std::size_t k = 0; k < scaled_.size(); ++k) {
            charge += k < rates_.traps() ? y[k] : -y[k];
            scaled_[k] = y[k] * scale;
        }
        InteractingRow row;
        row.time = time;
        row.temperature = temperature;
        // Multiplied by the scale once only: the coefficients already carry it, and just the
        // rate's density is still a fraction.
        row.recombinationRate = rates_.recombinationRate(state, nc) * scale;
        row.freeElectrons = nc * scale;
        row.traps = std::span<const double>(scaled_).first(rates_.traps());
        row.centres = std::span<const double>(scaled_).subspan(rates_.traps());
        row.neutralityDeviation = charge / holes_;
        return row;
    }

    // The charge put in, scaled: every electron has its hole.
    double holes() const { return holes_; }

private:
    // Must outlive the maker; each row reads the scale and the coefficients through it.
    const InteractingRates& rates_;
    RateEquationForm form_;
    double holes_ = 0;
    // Net charge at the start, scaled: free electrons plus trapped ones minus holes. Deviations
    // are measured from it, so a start that is not exactly neutral is not taken for solver error.
    double balance_ = 0;
    std::vector<double> scaled_;
};

}  // namespace

void checkNeutrality(const InteractingRow& row)
{
    // Negated so that a NaN fails. The magnitude is tested but the message keeps the sign: a
    // positive value means electrons gained on holes.
    if (!(std::fabs(row.neutralityDeviation) <= kNeutralityLimit))
        throw std::runtime_error("charge neutrality lost at " + numberText(row.temperature) + " K (" +
                                 numberText(row.time) + " s): the charge moved by " +
                                 numberText(row.neutralityDeviation) + " of the charge put in, beyond " +
                                 numberText(kNeutralityLimit) + "; tighten the solver's rtol or atol");
}

void checkQuasiEquilibrium(const InteractingRow& row, double chargePutIn)
{
    // The band cannot hold more electrons than the model has: past that the
    // capture is too slow for n_c to follow the traps, and the form's n_c
    // (release over capture) means nothing.
    if (!(row.freeElectrons <= chargePutIn))
        throw std::runtime_error("the quasi-equilibrium fails at " + numberText(row.temperature) +
                                 " K: it puts more electrons in the band (" + numberText(row.freeElectrons) +
                                 " cm-3) than the model has (" + numberText(chargePutIn) +
                                 " cm-3), since capture is too slow; use form = \"full\"");
}

// Checks the model, the form and the settings before any CVODE object exists, then integrates from
// time 0 and hands over each row as soon as it is made. If a later row fails, the receiver has
// already had the earlier ones. With no times nothing is integrated and the statistics stay 0.
InteractingSolverStatistics simulateInteracting(const InteractingModel& model, const HeatingProgram& heating,
                                                std::span<const double> times,
                                                const InteractingSolverSettings& settings, InteractingRows& rows,
                                                Interruption* interruption)
{
    // The constructor checks the model first, which findFormFault counts on.
    const InteractingRates rates(model);
    if (const std::optional<ModelValueFault> fault = findFormFault(model, settings.form))
        throw std::invalid_argument(fault->reason);
    checkSettings(settings, times);
    Problem problem{rates, heating, settings.form, {}};
    const auto size = static_cast<sunindextype>(rates.stateSize(settings.form));

    SUNContext rawContext = nullptr;
    if (SUNContext_Create(nullptr, &rawContext) != 0)
        throw std::runtime_error("CVODE failed to start");
    // The context is owned first and thus destroyed last, after the vectors, matrix and solvers
    // that were created with it. The other handles are likewise owned at once, so that a throw
    // further down frees them.
    const std::unique_ptr<std::remove_pointer_t<SUNContext>, ContextFree> context(rawContext);
    const std::unique_ptr<std::remove_pointer_t<N_Vector>, VectorFree> y(N_VNew_Serial(size, rawContext));
    const std::unique_ptr<std::remove_pointer_t<N_Vector>, VectorFree> tolerances(N_VNew_Serial(size, rawContext));
    // BDF is CVODE's method for stiff systems: capture from the band can be many orders of
    // magnitude faster than the release from the traps.
    const std::unique_ptr<void, MemoryFree> memory(CVodeCreate(CV_BDF, rawContext));
    const std::unique_ptr<std::remove_pointer_t<SUNMatrix>, MatrixFree> matrix(SUNDenseMatrix(size, size, rawContext));
    if (!y || !tolerances || !memory || !matrix)
        throw std::bad_alloc();
    const std::unique_ptr<std::remove_pointer_t<SUNLinearSolver>, SolverFree> linear(
        SUNLinSol_Dense(y.get(), matrix.get(), rawContext));
    if (!linear)
        throw std::bad_alloc();
    void* cvode = memory.get();
    // Installed before CVodeInit, so that a failure during the set-up also leaves its message.
    require(CVodeSetErrHandlerFn(cvode, keepMessage, &problem), problem, "start");

    const std::vector<double> start = rates.initialState(settings.form);
    std::copy(start.begin(), start.end(), N_VGetArrayPointer(y.get()));
    require(CVodeInit(cvode, rightHandSide, 0.0, y.get()), problem, "start");
    require(CVodeSetUserData(cvode, &problem), problem, "start");
    RowMaker maker(rates, settings.form);
    // atol is of the charge put in, whatever the levels' capacities.
    N_VConst(settings.absoluteTolerance * maker.holes(), tolerances.get());
    // Only the full form ends in the band; the last entry of the quasi-equilibrium is a level and
    // keeps the common tolerance. With atol 1e-20 and a scaled charge of 0.5, the levels get 5e-21
    // and the band 5e-41.
    if (settings.form == RateEquationForm::Full)
        N_VGetArrayPointer(tolerances.get())[size - 1] *= kBandTolerance;
    require(CVodeSVtolerances(cvode, settings.relativeTolerance, tolerances.get()), problem, "start");
    require(CVodeSetLinearSolver(cvode, linear.get(), matrix.get()), problem, "start");
    // CVODE requires the linear solver to be attached before a Jacobian function can be set.
    require(CVodeSetJacFn(cvode, jacobian), problem, "start");
    // The limit holds for each CVode call, not for the whole run; CVODE's default of 500 is small
    // for a long gap between rows.
    require(CVodeSetMaxNumSteps(cvode, 1000000), problem, "start");

    InteractingSolverStatistics statistics;
    // The time y stands for, which is not always where CVODE's steps have got to: in CV_NORMAL
    // mode it may step past the requested time and interpolate back.
    double reached = 0;
    const std::span<const double> joins = heating.joinTimes();
    std::size_t nextJoin = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        stopIfRequestedAt(i, interruption);
        // dT/dt jumps at a join: stop there exactly and start afresh, so that
        // no step straddles it and the step size is found again.
        for (; nextJoin < joins.size() && joins[nextJoin] <= times[i]; ++nextJoin) {
            // A join at the start or at a time already reached needs no restart, and CVODE refuses
            // to integrate over an interval of no length.
            if (joins[nextJoin] <= reached)
                continue;
            require(CVodeSetStopTime(cvode, joins[nextJoin]), problem, "integrate");
            require(CVode(cvode, joins[nextJoin], y.get(), &reached, CV_NORMAL), problem, "integrate");
            addStatistics(cvode, problem, statistics);
            // Drops the step history but keeps the tolerances, linear solver, Jacobian and user
            // data set above.
            require(CVodeReInit(cvode, reached, y.get()), problem, "integrate");
            // The stop stays set: move it past the join.
            require(CVodeSetStopTime(cvode, nextJoin + 1 < joins.size() ? joins[nextJoin + 1] : times.back()), problem,
                    "integrate");
        }
        // Skipped for a row at time 0, at a join just reached or at a repeated time: y already
        // holds that state.
        if (times[i] > reached)
            require(CVode(cvode, times[i], y.get(), &reached, CV_NORMAL), problem, "integrate");
        const InteractingRow row = maker.make(times[i], heating.temperature(times[i]), N_VGetArrayPointer(y.get()));
        // Checked before delivery, so a row beyond the limits never reaches the receiver.
        checkNeutrality(row);
        if (settings.form == RateEquationForm::QuasiEquilibrium)
            checkQuasiEquilibrium(row, maker.holes() * rates.scale());
        rows.row(i, row);
    }
    // The counts since the last restart, or of the whole run if there was none.
    addStatistics(cvode, problem, statistics);
    return statistics;
}

}  // namespace tsc::kinetics
