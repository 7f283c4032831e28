// Start of Lumora Office: data directory, single instance, hooks, start-up, main window.
#include "base/befehle.h"
#include "customers/plz.h"
#include "data/datenbank.h"
#include "shell/anmeldung.h"
#include "base/programm.h"
#include "shell/start.h"
#include "settings/einstellungen.h"
#include "shell/ui/einzelinstanz.h"
#include "shell/ui/hauptfenster.h"
#include "shell/ui/kennwortdialog.h"
#include "app/module.h"
#include "base/ui/oberflaeche.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QScreen>
#include <QStyleFactory>

#include <clocale>

#ifdef __GLIBC__
#include <malloc.h>
#endif

using namespace lumora;

int main(int argc, char* argv[]) {
#ifdef __GLIBC__
    // Long lists grow and give back buffers of many megabytes. With fixed thresholds the C
    // library hands such buffers straight back to the system instead of keeping them for later
    // (its adaptive thresholds otherwise keep up to 32 MiB per list fill resident).
    mallopt(M_TRIM_THRESHOLD, 128 * 1024);
#endif
    QApplication app(argc, argv);
    // Qt takes the user's locale for the C library; every number the program writes and reads
    // uses the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Lumora Office"));
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    DeutscheQtTexteLaden();

    // "--erstes-bild" ends the program right after the main window's first paint (for measuring
    // the start); the data directory is the other argument, or "daten" beside the start.
    bool nurErstesBild = false;
    // "--alle-listen" opens the customer, article and cash-book lists and ends (for measuring
    // the memory a desk with those lists open needs).
    bool alleListen = false;
    QString daten = QStringLiteral("daten");
    for (int i = 1; i < argc; ++i) {
        if (QString::fromLocal8Bit(argv[i]) == QStringLiteral("--erstes-bild"))
            nurErstesBild = true;
        else if (QString::fromLocal8Bit(argv[i]) == QStringLiteral("--alle-listen"))
            alleListen = true;
        else
            daten = QString::fromLocal8Bit(argv[i]);
    }
    if (!DatenverzeichnisAnlegen(daten.toStdString()) || !QDir::setCurrent(daten)) {
        QtMeldung(nullptr, QStringLiteral("Das Datenverzeichnis %1 kann nicht geöffnet werden.").arg(daten), 711);
        return 1;
    }

    EinzelInstanz instanz(QDir::currentPath());
    if (instanz.LaeuftSchon())
        return 0;

    OberflaecheInstallieren(nullptr);
    switch (QLocale::system().territory()) {
    case QLocale::Austria: iLand = 43; break;
    case QLocale::Switzerland: iLand = 41; break;
    default: iLand = 49; break;
    }
    // "plz.db" is looked for in the data directory, then beside the program (where the build puts it).
    PLZProgrammOrdnerSetzen(QCoreApplication::applicationDirPath().toStdString());
    InitApplication();
    BenutzerAnmelden([] { return ZeigeLoginDialog(nullptr); });

    HauptFenster fenster;
    OberflaecheInstallieren(&fenster, [&fenster](int teil, const QString& text) { fenster.StatusSetzen(teil, text); });
    ModuleAnlegen(fenster);
    fenster.RechteAnwenden();
    instanz.Lauschen();
    QObject::connect(&instanz, &EinzelInstanz::NachVorne, &fenster, [&fenster] {
        fenster.showMaximized();
        fenster.raise();
        fenster.activateWindow();
    });
    // Without a window manager a maximised request is not honoured; start at the screen's size.
    if (auto* bildschirm = QApplication::primaryScreen())
        fenster.resize(bildschirm->availableGeometry().size());
    // The lists of the start page fill after the window's first paint.
    NachErstemBild(&fenster, [&fenster, nurErstesBild, alleListen] {
        if (nurErstesBild) {
            QCoreApplication::exit(0);
            return;
        }
        fenster.ErsteSeiteZeigen();
        if (alleListen) {
            for (int modul : {CMD_ARTIKEL, CMD_KASSENBUCH, CMD_KUNDEN})
                fenster.Befehl(modul);
            QCoreApplication::processEvents();
            QCoreApplication::exit(0);
        }
    });
    fenster.showMaximized();
    return app.exec();
}
