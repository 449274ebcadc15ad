// SPDX-License-Identifier: MIT
#pragma once
// The workbench's session: its state and every edit of it as an undoable
// command on one QUndoStack. Each command keeps the state before and after
// (the curves' points shared), so undo and redo give back exactly what was.
// Qt Core and Gui (QUndoStack lives there in Qt 6): no widgets.

#include <QObject>
#include <QUndoStack>

#include "lab/session_state.h"

namespace tsc::lab {

class Session : public QObject {
    Q_OBJECT

public:
    explicit Session(QObject* parent = nullptr);

    const SessionState& state() const { return state_; }
    QUndoStack* undoStack() { return &undoStack_; }

    void addCurves(const std::vector<LabCurve>& curves);
    void setCurveIncluded(int curve, bool included);
    void setCurveRate(int curve, double rate);
    // The curve read again from its file (as °C or K, sorted or not, with
    // its sigma column): its rate and place in the fit kept.
    void replaceCurvePoints(int curve, const LabCurve& read);
    void setSettings(const LabSettings& settings);
    // Analyze's peaks and the unaided fit's starts for settings.peaks peaks.
    // Throws as foundPeaks does, leaving the session as it was.
    void findPeaks();
    void addPeakAt(double temperature);
    void deletePeak(int peak);
    void movePeak(int peak, double temperature);
    void setFixed(int peak, fit::Parameter parameter, bool fixed);
    // A peak's own ranges of its values (none: the fit's whole range), in
    // the fit's units, as one edit; throws std::invalid_argument with the
    // fit's reason for a range it refuses (least not below most, beyond its
    // bounds, of a parameter the order has not).
    void setBounds(int peak, const PeakRanges& ranges);
    // A peak's value in the fit's units (log10 nu for the frequency);
    // throws std::invalid_argument, with the reason, for one outside the
    // fit's bounds or a parameter the order has not.
    void setPeakValue(int peak, fit::Parameter parameter, double value);
    // The fit's values become the peaks' (their fixed marks kept), the
    // result the last one.
    void applyFit(const LabResult& result);
    // A reopened workspace: no undo past it.
    void replaceState(const SessionState& state);

    // Used by the undo commands.
    void assign(const SessionState& state);

signals:
    void changed();

private:
    void push(const QString& text, SessionState after);

    SessionState state_;
    QUndoStack undoStack_;
};

}  // namespace tsc::lab
