// SPDX-License-Identifier: MIT
#pragma once
// A fresh window per test, with fake file dialogs and progress display and
// the fake boxes emptied.

#include <memory>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "app/application.h"
#include "app/main_routine.h"
#include "chart/line_series.h"
#include "model/curve_input_fields.h"
#include "tests/gui/fakes.h"
#include "ui/main_window.h"
#include "ui/result_list.h"

namespace tsc::test {

class FormTest : public testing::Test {
protected:
    void SetUp() override
    {
        boxes().shown.clear();
        boxes().whileOpen = nullptr;
        progress = FakeProgressDisplay();
        form = newMainWindow(testApplication(), picker, progress);
        form->setNumberFormat(NumberFormat{});  // whatever the machine's regional setting
    }
    void TearDown() override { boxes().whileOpen = nullptr; }

    void calculate() { form->calculateButton().click(); }
    void clear() { form->clearButton().click(); }
    void save() { form->saveAction().trigger(); }
    void load() { form->loadAction().trigger(); }

    QString memoText() const { return form->resultList().text(); }
    std::size_t pointCount() const { return form->series().points().count(); }

    FakeFilePicker picker;
    FakeProgressDisplay progress;
    std::unique_ptr<MainWindow> form;
};

}  // namespace tsc::test
