/*
 * Plugs Qt implementations into the core's shared Hooks table: message boxes, wait cursor, a
 * reusable busy dialog, a sleep that keeps painting, status texts and program exit.
 * OberflaecheInstallieren must run first. It stores the owner widget that later boxes and the busy
 * dialog are parented to. Both globals are QPointers, so they drop to null by themselves once
 * their widget is deleted.
 */
#include "base/ui/oberflaeche.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "base/hooks.h"
#include "base/meldung.h"
#include "base/programm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <cstdlib>

namespace lumora {

namespace {

QPointer<QWidget> gBesitzer;
QPointer<QDialog> gWarteFenster;

void warteFensterZeigen(bool offen) {
    if (!offen) {
        // The dialog deletes itself when closed, and the QPointer becomes null, so the next call
        // builds a new one.
        if (gWarteFenster)
            gWarteFenster->close();
        return;
    }
    if (!gWarteFenster) {
        auto* dlg = new QDialog(gBesitzer);
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->setWindowTitle(U(MyProg.Prog_Name));
        auto* layout = new QVBoxLayout(dlg);
        layout->addWidget(new QLabel(QStringLiteral("Der Datenbankserver ist momentan beschäftigt.\nBitte warten Sie!!!\n\n"), dlg));
        auto* abbrechen = new QPushButton(QStringLiteral("Abbrechen"), dlg);
        QObject::connect(abbrechen, &QPushButton::clicked, dlg, &QDialog::close);
        layout->addWidget(abbrechen);
        gWarteFenster = dlg;
    }
    gWarteFenster->show();
    // Processing events right away paints the dialog, while user input is still held back.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The busy pause keeps the windows painted but takes no input, as the statement waits.
void pause(int ms) {
    QElapsedTimer uhr;
    uhr.start();
    // The loop sleeps in steps of at most 50 ms and keeps repainting between them. A value of ms
    // at or below 0 returns at once.
    while (uhr.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
        QThread::msleep(static_cast<unsigned long>(std::min<qint64>(50, ms - uhr.elapsed() > 0 ? ms - uhr.elapsed() : 0)));
    }
}

} // namespace

int QtMeldung(QWidget* besitzer, const QString& text, int art) {
    QMessageBox box(besitzer);
    // The built-in program name is used when the configured name is empty.
    box.setWindowTitle(U(MyProg.Prog_Name.empty() ? std::string(PROGRAMMNAME) : MyProg.Prog_Name));
    box.setText(text);
    if (!MeldungsDatensatz().empty())
        box.setInformativeText(QStringLiteral("„") + U(MeldungsDatensatz()) + QStringLiteral("“"));
    switch (art) {
    case MB_FEHLER:
        box.setIcon(QMessageBox::Critical);
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
        return IDOK_;
    case MB_INFO:
        box.setIcon(QMessageBox::Information);
        box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        box.exec();
        return IDOK_;
    case MB_JANEIN:
    case MB_JANEIN_VORSICHT:
    case MB_JANEINABB: {
        box.setIcon(QMessageBox::Question);
        auto* ja = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
        auto* nein = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
        QAbstractButton* abbrechen = nullptr;
        if (art == MB_JANEINABB)
            abbrechen = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
        // The cautious kind makes "Nein" the default, so pressing Enter does not confirm by
        // accident.
        box.setDefaultButton(art == MB_JANEIN_VORSICHT ? nein : ja);
        box.setEscapeButton(abbrechen ? abbrechen : nein);
        box.exec();
        if (box.clickedButton() == ja)
            return IDJA;
        // Without an "Abbrechen" button, any answer other than "Ja", including Escape, counts as
        // "Nein".
        if (box.clickedButton() == nein || !abbrechen)
            return IDNEIN;
        return IDABBRECHEN;
    }
    default:
        // An unknown kind shows no box at all and returns -1.
        return -1;
    }
}

void OberflaecheInstallieren(QWidget* besitzer, std::function<void(int, const QString&)> statusAnzeige) {
    gBesitzer = besitzer;
    auto& h = Hooks();
    h.meldung = [](const std::string& text, int art) { return QtMeldung(gBesitzer, U(text), art); };
    h.warteAn = [] {
        // The cursor is set only when none is set yet. Qt stacks override cursors, and warteAus
        // removes them all anyway.
        if (!QApplication::overrideCursor())
            QApplication::setOverrideCursor(Qt::WaitCursor);
    };
    h.warteAus = [] {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    };
    h.warteFenster = warteFensterZeigen;
    h.schlafen = pause;
    if (statusAnzeige)
        h.status = [statusAnzeige](const std::string& text, int teil) { statusAnzeige(teil, U(text)); };
    h.beenden = [](int code) {
        QApplication::closeAllWindows();
        // All windows are closed first so they can react to closing, then the process exits with
        // the given code.
        std::exit(code);
    };
}

bool DeutscheQtTexteLaden() {
    // Parented to the application, so it lives until the end. On failure it is deleted at once.
    auto* uebersetzung = new QTranslator(QCoreApplication::instance());
    if (!uebersetzung->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete uebersetzung;
        return false;
    }
    QCoreApplication::installTranslator(uebersetzung);
    return true;
}

} // namespace lumora
