#pragma once
// A fresh window per test, with fake file dialogs and the fake boxes emptied.

#include <memory>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLineSeries>
#include <QPushButton>
#include <QString>
#include <QStringList>

#include "Unit1.h"
#include "decimal_separator.h"
#include "fakes.h"
#include "line_series.h"
#include "memo.h"
#include "thousands_separator.h"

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
