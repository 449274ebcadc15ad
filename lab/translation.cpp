// SPDX-License-Identifier: MIT
#include "lab/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace tsc::lab {

bool installTranslations(QCoreApplication& application, const QLocale& locale)
{
    // lrelease's files are built into the program (qt_add_translations).
    auto* own = new QTranslator(&application);
    if (!own->load(locale, QStringLiteral("tscsim-lab"), QStringLiteral("_"), QStringLiteral(":/i18n"))) {
        delete own;
        return false;
    }
    QCoreApplication::installTranslator(own);
    // Qt's texts in the same language, from qt6-translations-l10n, as the
    // faithful window loads them.
    auto* toolkit = new QTranslator(&application);
    const QString language = own->language();
    if (toolkit->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(toolkit);
    } else {
        qWarning("tscsim-lab: the toolkit's texts in %s (qtbase_%s.qm, package qt6-translations-l10n) are missing",
                 qPrintable(language), qPrintable(language));
        delete toolkit;
    }
    return true;
}

}  // namespace tsc::lab
