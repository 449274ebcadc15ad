#pragma once
// A fresh window per test, with fake file dialogs and the fake boxes emptied.

#include <memory>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "ui/Unit1.h"
#include "model/decimal_separator.h"
#include "tests/gui/fakes.h"
#include "chart/line_series.h"
#include "ui/memo.h"
#include "chart/thousands_separator.h"

namespace tsc::test {

class FormTest : public testing::Test {
protected:
    void SetUp() override
    {
        setDecimalSeparator('.');
        setThousandsSeparator(',');
        boxes().shown.clear();
        boxes().whileOpen = nullptr;
        form = std::make_unique<MainWindow>(picker);
    }
    void TearDown() override { boxes().whileOpen = nullptr; }

    void calculate() { form->Button1->click(); }
    void clear() { form->Button2->click(); }
    void save() { form->N1->trigger(); }
    void load() { form->N2->trigger(); }

    QString memoText() const { return form->Memo1->text(); }
    std::size_t pointCount() const { return form->Series1->points().count(); }

    FakeFilePicker picker;
    std::unique_ptr<MainWindow> form;
};

}  // namespace tsc::test
