// Qt's own dialogs speak German: the standard buttons of questions and dialog boxes, the file
// dialog and the colour dialog.
#include "base/ui/oberflaeche.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

using namespace lumora;

namespace {

// Collects the visible text of every button and label anywhere under the widget, with the '&'
// mnemonic marker removed so "&Abbrechen" compares as "Abbrechen"; labels count too, because words
// such as "Look in:" and "Basic colors" sit on labels, not buttons.
QStringList texte(const QWidget& w) {
    QStringList t;
    for (const auto* k : w.findChildren<QAbstractButton*>())
        t << k->text().remove(QLatin1Char('&'));
    for (const auto* l : w.findChildren<QLabel*>())
        t << l->text().remove(QLatin1Char('&'));
    return t;
}

} // namespace

TEST(Uebersetzung, StandarddialogeSindDeutsch) {
    // The translations must be in place before any dialog below is built; if loading fails the
    // test stops here instead of reporting every English text one by one.
    ASSERT_TRUE(DeutscheQtTexteLaden());
    QMessageBox frage(QMessageBox::Question, QStringLiteral("Lumora"), QStringLiteral("Wirklich?"),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // remove('&') drops the accelerator marker, which a translation may place at any letter of the
    // word.
    EXPECT_EQ(frage.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')), QStringLiteral("Ja"));
    EXPECT_EQ(frage.button(QMessageBox::No)->text().remove(QLatin1Char('&')), QStringLiteral("Nein"));
    EXPECT_EQ(frage.button(QMessageBox::Cancel)->text().remove(QLatin1Char('&')), QStringLiteral("Abbrechen"));

    // QDialogButtonBox builds its own standard buttons apart from QMessageBox; Save and Open cover
    // texts the question above does not use.
    QDialogButtonBox knoepfe(QDialogButtonBox::Save | QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')), QStringLiteral("Speichern"));
    EXPECT_EQ(knoepfe.button(QDialogButtonBox::Open)->text().remove(QLatin1Char('&')), QStringLiteral("Öffnen"));

    // The dialogs Qt draws itself (not the desktop's): no English word of their usual set.
    QFileDialog datei(nullptr, QStringLiteral("Datensicherung"));
    // Set before the children are walked, so texte() sees the widgets Qt itself creates;
    // AcceptSave gives the dialog a Save button, which the English list below looks for.
    datei.setOption(QFileDialog::DontUseNativeDialog);
    datei.setAcceptMode(QFileDialog::AcceptSave);
    QColorDialog farbe;
    farbe.setOption(QColorDialog::DontUseNativeDialog);
    // The cast gives the initializer list a single element type so both dialogs go through the
    // same check.
    for (const QWidget* dialog : {static_cast<const QWidget*>(&datei), static_cast<const QWidget*>(&farbe)}) {
        const QStringList alle = texte(*dialog);
        // An empty list would let every contains() below pass without checking anything, so the
        // dialog must really have built its widgets.
        ASSERT_FALSE(alle.isEmpty());
        for (const QString& englisch : {QStringLiteral("Cancel"), QStringLiteral("Save"), QStringLiteral("Look in:"),
                                       QStringLiteral("File name:"), QStringLiteral("Basic colors"),
                                       QStringLiteral("Custom colors"), QStringLiteral("Files of type:")})
            EXPECT_FALSE(alle.contains(englisch)) << englisch.toStdString();
    }
}
