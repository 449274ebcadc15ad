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
        SetDecimalSeparator('.');
        SetThousandsSeparator(',');
        Boxes().Shown.clear();
        Boxes().WhileOpen = nullptr;
        form = std::make_unique<TForm1>(picker);
    }
    void TearDown() override { Boxes().WhileOpen = nullptr; }

    void Calculate() { form->Button1->click(); }
    void Clear() { form->Button2->click(); }
    void Save() { form->N1->trigger(); }
    void Load() { form->N2->trigger(); }

    QString MemoText() const { return form->Memo1->Text(); }
    std::size_t PointCount() const { return form->Series1->Points().Count(); }

    TFakeFilePicker picker;
    std::unique_ptr<TForm1> form;
};

}  // namespace tsc::test
